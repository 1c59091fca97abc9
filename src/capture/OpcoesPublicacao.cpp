/*
 * Turns the program's arguments into either a publishing request or one error sentence, and
 * supplies the help text. linhaDeComando only decides whether the command-line form is wanted at
 * all. leOpcoes walks the arguments once: options listed in kComValor take the next argument as
 * their value, plain arguments become files, and the combinations a request needs are checked
 * after the loop. The first problem found ends the reading, so erro holds exactly one message and
 * opcoes stays empty.
 */
#include "capture/OpcoesPublicacao.h"

#include "platform/Regional.h"

#include <QLocale>

namespace zv::capture {

namespace {

// Options that consume the following argument as their value; any other "--" argument except
// --publicar and --fila is rejected as unknown.
const QStringList kComValor = {"--cliente", "--tipo",       "--descricao", "--ativacao", "--expiracao", "--vencimento",
                               "--valor",   "--observacao", "--avisos",    "--pasta",    "--dominio",   "--login"};

// Parses through the regional reader and writes the result back as the short date, so every
// accepted spelling of a date is stored in one form; nullopt when it does not parse.
std::optional<QString> data(const QString& texto)
{
    const auto d = platform::Regional::parseDate(texto.trimmed());
    if (!d)
        return std::nullopt;
    return platform::Regional::shortDate(*d);
}

// "1234,56" in the regional form, or "1234.56".
std::optional<double> valor(QString texto)
{
    texto = texto.trimmed();
    // A comma sends the text to the regional parser; otherwise the C locale reads a dot as the
    // decimal mark, so "1234.56" gives 1234.56 whatever the machine's regional settings are.
    if (texto.contains(QLatin1Char(',')))
        return platform::Regional::parseNumber(texto);
    bool ok = false;
    const double v = QLocale::c().toDouble(texto, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

// Either flag anywhere in the list is enough; a lone file name matches neither and leads to the
// window form.
bool linhaDeComando(const QStringList& argumentos)
{
    return argumentos.contains(QStringLiteral("--publicar")) || argumentos.contains(QStringLiteral("--help"))
        || argumentos.contains(QStringLiteral("-h"));
}

LeituraOpcoes leOpcoes(const QStringList& argumentos)
{
    LeituraOpcoes r;
    // Stores the message and returns a copy of r whose opcoes is still empty, so each failure ends
    // the reading at once.
    const auto falha = [&r](const QString& texto) {
        r.erro = texto;
        return r;
    };
    // Help is checked before the loop, so "--help" beside bad arguments still prints the help
    // instead of an error.
    if (argumentos.contains(QStringLiteral("--help")) || argumentos.contains(QStringLiteral("-h"))) {
        r.ajuda = true;
        return r;
    }
    OpcoesPublicacao o;
    bool publicar = false, temTipo = false;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& arg = argumentos[i];
        if (arg == QLatin1String("--publicar")) {
            publicar = true;
            continue;
        }
        if (arg == QLatin1String("--fila")) {
            o.soFila = true;
            continue;
        }
        // A plain argument counts as a file only after --publicar has appeared; in "a.pdf
        // --publicar" the file comes first and is rejected as unexpected.
        if (!arg.startsWith(QLatin1String("--"))) {
            if (!publicar)
                return falha(QStringLiteral("Argumento inesperado: %1").arg(arg));
            o.arquivos << arg;
            continue;
        }
        if (!kComValor.contains(arg))
            return falha(QStringLiteral("Opção desconhecida: %1 (veja ZvP --help)").arg(arg));
        // An option given as the last argument has no value to take.
        if (i + 1 >= argumentos.size())
            return falha(QStringLiteral("Falta o valor da opção %1").arg(arg));
        const QString v = argumentos[++i];
        if (arg == QLatin1String("--cliente")) {
            // Empty parts are skipped, so "3,,7" gives 3 and 7; repeated --cliente options add to
            // the same list, duplicates included.
            for (const QString& parte : v.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const qint32 id = parte.trimmed().toInt(&ok);
                if (!ok || id <= 0)
                    return falha(QStringLiteral("Código de cliente inválido em --cliente: %1").arg(parte));
                o.clientes << id;
            }
        } else if (arg == QLatin1String("--tipo")) {
            // The position in "PRD" is the type code: "r" becomes "R" at index 1, a report.
            const qsizetype t = QStringLiteral("PRD").indexOf(v.trimmed().toUpper());
            // The length check is needed because indexOf also finds "PR" (index 0) and an empty
            // text (index 0).
            if (v.trimmed().size() != 1 || t < 0)
                return falha(QStringLiteral("Tipo de documento inválido: %1 (use P, R ou D)").arg(v));
            o.tipo = static_cast<qint16>(t);
            temTipo = true;
        } else if (arg == QLatin1String("--descricao")) {
            o.descricao = v;
        } else if (arg == QLatin1String("--observacao")) {
            o.observacao = v;
        } else if (arg == QLatin1String("--ativacao") || arg == QLatin1String("--expiracao")
                   || arg == QLatin1String("--vencimento")) {
            // The chained conditional at the assignment picks which of the three fields receives
            // the date.
            const auto d = data(v);
            if (!d)
                return falha(QStringLiteral("Data inválida em %1: %2 (use dd/mm/aaaa)").arg(arg, v));
            (arg == QLatin1String("--ativacao")        ? o.ativacao
                 : arg == QLatin1String("--expiracao") ? o.expiracao
                                                       : o.vencimento)
                = *d;
        } else if (arg == QLatin1String("--valor")) {
            o.valor = valor(v);
            if (!o.valor)
                return falha(QStringLiteral("Valor inválido em --valor: %1").arg(v));
        } else if (arg == QLatin1String("--avisos")) {
            const QString a = v.trimmed();
            // Only the exact digits 0, 1 and 2 select a mode; any text containing '@' becomes mode
            // 3 with the list kept as typed, its addresses unchecked.
            if (a == QLatin1String("0") || a == QLatin1String("1") || a == QLatin1String("2")) {
                o.avisos = a.toInt();
            } else if (a.contains(QLatin1Char('@'))) {
                o.avisos = 3;
                o.emails = a;
            } else {
                return falha(QStringLiteral("Avisos inválidos: %1 (use 0, 1, 2 ou a lista de e-mails)").arg(v));
            }
        } else if (arg == QLatin1String("--pasta")) {
            // A blank value is an error rather than an empty folder, since a set pasta replaces
            // the folder used otherwise.
            if (v.trimmed().isEmpty())
                return falha(QStringLiteral("Falta o valor da opção --pasta"));
            o.pasta = v.trimmed();
        } else if (arg == QLatin1String("--dominio")) {
            o.dominio = v;
        } else if (arg == QLatin1String("--login")) {
            o.login = v;
            // Giving --login is what switches entrar on; --dominio alone does not.
            o.entrar = true;
        }
    }
    // These checks run only once every argument is read, and their order decides which message a
    // request with several faults gets.
    if (!publicar)
        return falha(QStringLiteral("Use ZvP --publicar ARQUIVO... (veja ZvP --help)"));
    if (o.arquivos.isEmpty())
        return falha(QStringLiteral("Nenhum arquivo para publicar"));
    if (!temTipo)
        return falha(QStringLiteral("Falta a opção --tipo (P, R ou D)"));
    // Type code 0 is P, payment, which needs both a due date and a value.
    if (o.tipo == 0 && (o.vencimento.isEmpty() || !o.valor))
        return falha(QStringLiteral("Documentos de pagamento (--tipo P) precisam de --vencimento e --valor"));
    if (o.entrar && o.dominio.trimmed().isEmpty())
        return falha(QStringLiteral("Com --login informe também --dominio"));
    r.opcoes = o;
    return r;
}

QString textoAjuda()
{
    return QStringLiteral("Uso: ZvP ARQUIVO\n"
                          "     ZvP --publicar ARQUIVO... --cliente ID[,ID] --tipo P|R|D --descricao TEXTO\n"
                          "         [--ativacao DATA] [--expiracao DATA] [--vencimento DATA --valor VALOR]\n"
                          "         [--observacao TEXTO] [--avisos 0|1|2|EMAILS] [--pasta ID] [--fila]\n"
                          "         [--dominio DOMINIO --login USUARIO]\n"
                          "\n"
                          "Sem opções, abre a janela de envio com o documento ARQUIVO (uma impressão capturada\n"
                          "ou um arquivo enviado pelo menu \"Enviar para\").\n"
                          "\n"
                          "Com --publicar, publica cada ARQUIVO no portal, sem janelas, com os mesmos dados:\n"
                          "  --cliente ID[,ID]   código(s) da(s) empresa(s) cliente(s), separados por vírgula\n"
                          "  --tipo P|R|D        P pagamento, R relatório, D diversos\n"
                          "  --descricao TEXTO   descrição do documento (até 100 caracteres)\n"
                          "  --ativacao DATA     data de ativação (dd/mm/aaaa)\n"
                          "  --expiracao DATA    data de expiração (dd/mm/aaaa)\n"
                          "  --vencimento DATA   vencimento de um pagamento (obrigatório com --tipo P)\n"
                          "  --valor VALOR       valor de um pagamento, 1234,56 ou 1234.56 (obrigatório com --tipo P)\n"
                          "  --observacao TEXTO  observação\n"
                          "  --avisos MODO       0 sem aviso, 1 contato principal da empresa (padrão),\n"
                          "                      2 todos os contatos, ou a lista de e-mails separados por ;\n"
                          "  --pasta ID          pasta do portal (padrão: a última usada na janela de envio)\n"
                          "  --fila              apenas coloca os arquivos na fila de envio, sem publicar\n"
                          "  --dominio DOMINIO --login USUARIO\n"
                          "                      entra no portal antes de publicar; a senha é lida da entrada\n"
                          "                      padrão (nunca da linha de comando)\n"
                          "\n"
                          "Sem --login é usada a sessão guardada pelo Monitor ou pela janela de login.\n"
                          "Na saída padrão sai uma linha por arquivo publicado: o arquivo, uma tabulação e os\n"
                          "códigos publicados (separados por *); com --fila, o arquivo e \"fila\".\n"
                          "O andamento e os erros saem na saída de erros.\n"
                          "\n"
                          "Códigos de saída: 0 todos os arquivos publicados (ou enfileirados); 1 algum arquivo\n"
                          "não foi publicado; 2 argumentos ou dados inválidos; 3 sem sessão no portal.\n");
}

} // namespace zv::capture
