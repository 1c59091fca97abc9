/*
 * Builds the texts of a failure report and writes them: record and shortLine make the two kinds of
 * ERRO.LOG entry, boxText makes the error box, and append picks an entry by the file's length
 * before writing it. TrataErro joins them: it shows the box unless NoMessage is set, then, when
 * IsExe() holds, creates the report folder and appends to ERRO.LOG. Any failure inside TrataErro
 * is swallowed.
 */
#include "core/ErrorLog.h"

#include "core/Folders.h"
#include "core/ModFuncs.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DialogService.h"
#include "platform/ErrorNumbers.h"
#include "platform/FileNames.h"
#include "platform/Regional.h"
#include "transport/RespostaPortal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zv::core {

namespace {


QString label(const QString& name)
{
    // Pads the name on the left to 13 characters, so "ErroN" becomes "*", eight spaces, "ErroN"
    // and "|"; a longer name is kept whole and widens its line.
    return QLatin1Char('*') + name.rightJustified(13, QLatin1Char(' ')) + QLatin1Char('|');
}

QString booleanWord(bool value)
{
    return value ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
}

QString executableBaseName()
{
    const QString path = QCoreApplication::applicationFilePath();
    // Falls back to the fixed name when the application path comes back empty.
    return path.isEmpty() ? QStringLiteral("ZuVA") : QFileInfo(path).completeBaseName();
}

} // namespace

QString ErrorLog::record(const QString& descricao, qint32 numero, const QString& objeto, const QString& procedimento,
                         const QDateTime& when)
{
    using platform::Regional;
    // Two empty lines open each record, setting it off from the entry before it; the procedure
    // name is cut to 200 characters.
    const QStringList lines = {
        QString(),
        QString(),
        QStringLiteral("*Begin Error"),
        label(QStringLiteral("Descricao")) + descricao,
        label(QStringLiteral("ErroN")) + QString::number(numero),
        label(QStringLiteral("AppEXENome")) + executableBaseName(),
        label(QStringLiteral("Modulo")) + objeto,
        label(QStringLiteral("Procedure")) + procedimento.left(200),
        label(QStringLiteral("Data")) + Regional::shortDate(when.date()),
        label(QStringLiteral("Hora")) + Regional::longTime(when.time()),
        QStringLiteral("*End Error"),
    };
    // Joining leaves the last line unterminated, so one more CR LF is added and the next append
    // starts on a fresh line.
    return lines.join(transport::Delimitador::CrLf) + transport::Delimitador::CrLf;
}

QString ErrorLog::shortLine(const QString& objeto, const QDateTime& when)
{
    // Twelve digits (day, month, two-digit year, hours, minutes, seconds), a space and the module
    // name.
    return when.toString(QStringLiteral("ddMMyyHHmmss")) + QLatin1Char(' ') + objeto + transport::Delimitador::CrLf;
}

bool ErrorLog::append(const QString& path, qint32 numero, const QString& objeto, const QString& procedimento,
                      const QDateTime& when)
{
    QFile file(path);
    // A file already over kShortLineLimit (809600 bytes) gets nothing.
    if (file.exists() && file.size() > kShortLineLimit)
        return false;
    // Unbuffered, so that what the write call reports is what reached the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const qint64 before = file.size();
    // Only a file whose name, upper-cased, is ERRO.LOG is written to.
    if (platform::fileNameOf(path).toUpper() != Folders::kErrorLog)
        return false;
    // At 409600 bytes or fewer the full record goes in; a file of 500000 bytes gets only the short
    // line.
    const QString text = before <= kFullRecordLimit
        ? record(platform::errorDescription(numero), numero, objeto, procedimento, when)
        : shortLine(objeto, when);
    const QByteArray bytes = platform::toCp1252(text);
    // A record is written whole or not at all: what a full disk let through
    // of it is taken back.
    if (file.write(bytes) != bytes.size()) {
        file.resize(before);
        return false;
    }
    return true;
}

QString ErrorLog::boxText(qint32 numero, const QString& objeto, const QString& procedimento, const QString& detalhe)
{
    QStringList linhas{
        QStringLiteral("ERRO"),
        QStringLiteral("Se este erro persistir informe o Administrador do sistema!"),
        QStringLiteral("NoMessage: ") + booleanWord(NoMessage),
        QStringLiteral("IsExe: ") + booleanWord(IsExe()),
        objeto + QStringLiteral(" - ") + procedimento,
        QString::number(numero) + QStringLiteral(" - ") + platform::errorDescription(numero),
    };
    if (!detalhe.isEmpty())
        linhas << detalhe;
    return linhas.join(transport::Delimitador::CrLf);
}

void TrataErro(qint32 numero, const QString& objeto, const QString& procedimento)
{
    TrataErro(numero, objeto, procedimento, QString());
}

void TrataErro(qint32 numero, const QString& objeto, const QString& procedimento, const QString& detalhe)
{
    try {
        if (!NoMessage) {
            platform::MessageBoxRequest box;
            box.text = ErrorLog::boxText(numero, objeto, procedimento, detalhe);
            box.title = ErrorLog::kBoxTitle;
            box.icon = platform::Icon::Critical;
            box.buttons = platform::Buttons::Ok;
            box.rightAligned = true;
            platform::Dialogs::messageBox(box);
        }
        if (IsExe()) {
            QDir().mkpath(Folders::report());
            ErrorLog::append(Folders::errorLog(), numero, objeto, procedimento, platform::Clock::now());
        }
    } catch (...) {
        // The error routine itself never fails towards its caller.
    }
}

} // namespace zv::core
