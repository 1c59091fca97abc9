#pragma once
#include "consultation/classConsultar.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zv::consultation {

enum class Alinhamento { Padrao, Esquerda, Centro, Direita };

// One column of the consultation grid: caption, the table column it shows,
// its default width in twips and its alignments.
struct ColunaGrade {
    QString titulo;
    int origem;
    int larguraPadrao;
    Alinhamento alinhamento;
    Alinhamento cabecalho;
};

inline constexpr int kColunasGrade = 18;
// Grid columns read by more than the fill.
namespace ColunaGradeN {
inline constexpr int Vencimento = 6, Valor = 7, Arquivo = 9, Tamanho = 10, Status = 12, Id = 16, Local = 17;
}

const QList<ColunaGrade>& colunasGrade();

// What a cell of the grid shows of its text: at most kMaiorCelula
// characters, then "…". The table keeps the whole text; a description of
// megabytes would keep the grid painting for minutes.
inline constexpr qsizetype kMaiorCelula = 1000;
QString textoDaCelula(const QString& texto);

// Kilobytes of a size in bytes, rounded to one decimal (halves to the even
// digit), with a decimal comma, no thousands grouping and no needless ",0":
// 1536 -> "1,5", 3072 -> "3", 1536000 -> "1500".
QString kilobytes(double bytes);

// The dates of the grid: the regional general date of a date text, or
// nothing when the text is no date.
std::optional<QString> dataGeral(const QString& texto);

// One table row made ready for the grid, rewritten in place ("Todos" for
// no client, the activation date, "-*-" for no date, 0 for an amount that
// is no number, the size in kilobytes). falhas counts the date texts that
// did not convert, the two dates the grid shows among them.
void preparaLinha(QStringList& linha, int* falhas = nullptr);
// The grid text of one column of a prepared row: the dates in their
// general form, the amount in currency, the size with its unit.
QString textoDaGrade(const QStringList& linha, int coluna);
// A prepared row's 18 grid texts, after preparing it.
QStringList linhaDaGrade(QStringList& linha, int* falhas = nullptr);

} // namespace zv::consultation
