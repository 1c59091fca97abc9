/*
 * Carries a validated OpcoesPublicacao through the environment object's send record, one file at a
 * time. publicaEmLote first validates the record against every file, so nothing is sent when one
 * fails, then either queues the files or checks the session and sends them one by one. Every step
 * rebuilds the shared classEnviar record through preparaRegistro before using it, since the same
 * environment object serves all files. One line per file goes to the output stream, messages and
 * progress to the error stream, and the return value is a Saida code.
 */
#include "capture/PublicacaoEmLote.h"

#include "core/DocumentoGuardado.h"
#include "core/Settings.h"
#include "core/classAmbiente.h"
#include "platform/FileNames.h"
#include "transport/RespostaPortal.h"
#include "transport/classFtp.h"

#include <QFileInfo>

namespace zv::capture {

namespace {

QString umaLinha(QString texto)
{
    // Portal messages can span lines; CR LF pairs become spaces and simplified collapses the runs,
    // so each error stays one line on standard error.
    texto.replace(transport::Delimitador::CrLf, QStringLiteral(" "));
    return texto.simplified();
}

// The record for one file, validated; false with the message on failure.
bool preparaRegistro(core::classAmbiente& a, const OpcoesPublicacao& o, const QString& nome, QString& mensagem)
{
    publishing::classEnviar& e = a.Enviar;
    e.Try();
    e.setTipoArquivo(o.tipo);
    e.setDescricao(o.descricao);
    e.setAtivacao(o.ativacao);
    e.setExpiracao(o.expiracao);
    e.setVencimento(o.vencimento);
    // A value applies only to payments; reports and miscellaneous documents get 0 even when
    // --valor was given.
    e.setValor(o.tipo == 0 ? o.valor.value_or(0) : 0);
    e.setObservacao(o.observacao);
    for (qint32 id : o.clientes)
        e.AddCliente(id);
    switch (o.avisos) {
    case 0:
        e.Avisar(false, std::nullopt, true);
        break;
    case 2:
        e.Avisar(true);
        break;
    case 3:
        e.Avisar(false, o.emails);
        break;
    // Mode 1 falls here, as does any other value, so it behaves as the default.
    default:
        e.Avisar(false);
        break;
    }
    // An explicit --pasta wins; otherwise the folder saved under the sending window's setting is
    // read and trimmed.
    a.pasta = o.pasta.value_or(core::Settings::read(core::Chave::mEnvio::Pasta).trimmed());
    e.Validar(nome, a.pasta, a.ControleValidacao);
    if (e.Validado())
        return true;
    e.Catch(mensagem);
    mensagem = umaLinha(mensagem);
    return false;
}

bool validaTodos(core::classAmbiente& a, const OpcoesPublicacao& o, Terminal& t)
{
    // Stops at the first missing file or invalid record, before any session check or send.
    for (const QString& arquivo : o.arquivos) {
        const QFileInfo info(arquivo);
        if (!info.isFile()) {
            t.erros << QStringLiteral("O arquivo %1 não existe!").arg(arquivo) << Qt::endl;
            return false;
        }
        QString mensagem;
        if (!preparaRegistro(a, o, info.fileName(), mensagem)) {
            t.erros << mensagem << Qt::endl;
            return false;
        }
    }
    return true;
}

bool sessao(core::classAmbiente& a, const OpcoesPublicacao& o, Terminal& t)
{
    if (o.entrar) {
        // Without a leSenha function the password is empty.
        const QString senha = t.leSenha ? t.leSenha() : QString();
        if (a.Autentica(o.dominio, o.login, senha, 5))
            return true;
        t.erros << umaLinha(a.Erro().isEmpty() ? QStringLiteral("Login recusado pelo portal!") : a.Erro()) << Qt::endl;
        return false;
    }
    if (a.Logado())
        return true;
    t.erros << QStringLiteral("Login expirado! Entre no portal pelo Monitor ou use --dominio e --login.") << Qt::endl;
    return false;
}

int enfileira(core::classAmbiente& a, const OpcoesPublicacao& o, Terminal& t)
{
    const core::DocumentoGuardado guardado(a);
    QString semTitulo;
    a.setTitulo(semTitulo);
    for (const QString& arquivo : o.arquivos) {
        QString mensagem;
        // The result is not checked because validaTodos already validated every file with the same
        // options.
        preparaRegistro(a, o, platform::fileNameOf(arquivo), mensagem);
        a.LimpaListaArquivos();
        a.AddListaArquivos(QFileInfo(arquivo).absoluteFilePath());
        // The first file that cannot be queued stops the loop; files queued before it keep their
        // "fila" lines.
        if (!a.Enfileirar()) {
            t.erros << arquivo << QStringLiteral(": ") << umaLinha(a.Erro()) << Qt::endl;
            return AlgumaFalha;
        }
        t.saida << arquivo << QLatin1Char('\t') << QStringLiteral("fila") << Qt::endl;
    }
    return Sucesso;
}

// One file: true when the portal accepted it.
bool publicaUm(core::classAmbiente& a, const OpcoesPublicacao& o, const QString& arquivo, Terminal& t)
{
    const QFileInfo info(arquivo);
    QString mensagem;
    if (!preparaRegistro(a, o, info.fileName(), mensagem)) {
        t.erros << arquivo << QStringLiteral(": ") << mensagem << Qt::endl;
        return false;
    }
    const core::DocumentoGuardado guardado(a);
    a.setArquivo(info.absoluteFilePath());
    QString semTitulo;
    a.setTitulo(semTitulo);
    a.setTipo(QString());
    transport::classFtp ftp;
    if (t.progresso)
        QObject::connect(&ftp, &transport::classFtp::Progresso, [&t, &info](qint32 feitos, qint32 total) {
            // The product is taken in 64 bits because feitos * 100 overflows qint32 past about 21
            // million; a zero total shows 100.
            const int porcento = total > 0 ? int(qint64(feitos) * 100 / total) : 100;
            // The carriage return rewrites the same terminal line, and the flush shows each step
            // at once.
            t.erros << QStringLiteral("\r%1: %2%").arg(info.fileName()).arg(porcento) << Qt::flush;
        });
    a.Envia(ftp);
    if (t.progresso)
        t.erros << Qt::endl;
    if (!a.Enviado()) {
        QString erro = a.Erro();
        // A leading "Erro" line is dropped so only the portal's message remains.
        const QString cabecalho = QStringLiteral("Erro") + transport::Delimitador::CrLf;
        if (erro.startsWith(cabecalho))
            erro = erro.mid(cabecalho.size());
        t.erros << arquivo << QStringLiteral(": ") << umaLinha(erro) << Qt::endl;
        return false;
    }
    t.saida << arquivo << QLatin1Char('\t') << a.UltimosIds << Qt::endl;
    return true;
}

} // namespace

int publicaEmLote(core::classAmbiente& a, const OpcoesPublicacao& o, Terminal& t)
{
    if (!validaTodos(a, o, t))
        return DadosInvalidos;
    if (o.soFila)
        return enfileira(a, o, t);
    if (!sessao(a, o, t))
        return SemSessao;
    int falhas = 0;
    // Every file is tried even after a failure; the count alone decides between Sucesso and
    // AlgumaFalha.
    for (const QString& arquivo : o.arquivos)
        falhas += publicaUm(a, o, arquivo, t) ? 0 : 1;
    return falhas == 0 ? Sucesso : AlgumaFalha;
}

} // namespace zv::capture
