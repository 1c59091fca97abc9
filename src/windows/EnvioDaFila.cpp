/*
 * Publishes queued documents one by one and reports the run through Qt signals. publica walks the
 * records, stops before the next one once pedeParada was called, and hands each record to
 * publicaUm. publicaUm checks that the queued copy exists, fills the environment's Enviar object
 * from the record and validates it for m_pasta. It then points the shared environment at the copy
 * and sends it through a fresh classFtp, whose signals ouve relays as log lines and steps.
 * Successes are counted, their ids collected and the record removed from the queue; failures keep
 * their title and a one-line reason.
 */
#include "windows/EnvioDaFila.h"

#include "core/DocumentoGuardado.h"
#include "core/Globals.h"
#include "core/classAmbiente.h"
#include "publishing/EnviarDaFila.h"
#include "publishing/RegistroFila.h"
#include "transport/RespostaPortal.h"
#include "transport/classFtp.h"

#include <QFileInfo>

namespace zv::windows {

namespace {

using publishing::RegistroFila::Campo;

// A message as one log line: its line breaks become blanks.
QString umaLinha(QString texto)
{
    // Whole CrLf delimiters are replaced first, then any bare newline; simplified then collapses
    // the resulting runs of blanks and trims both ends.
    texto.replace(transport::Delimitador::CrLf, QStringLiteral(" "));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto.simplified();
}

// The reason of a failed publication without the "Erro" heading.
QString motivoDoErro(const QString& erro)
{
    // Only a leading "Erro" followed directly by CrLf is cut; any other message passes through
    // whole, flattened to one line.
    const QString cabecalho = QStringLiteral("Erro") + transport::Delimitador::CrLf;
    return umaLinha(erro.startsWith(cabecalho) ? erro.mid(cabecalho.size()) : erro);
}

} // namespace

EnvioDaFila::EnvioDaFila(QString pasta, QObject* parent)
    : QObject(parent)
    , m_pasta(std::move(pasta))
{}

EnvioDaFila::Resultado EnvioDaFila::publica(const publishing::TabelaFila& registros)
{
    core::classAmbiente& ambiente = core::ambienteAtual();
    Resultado r;
    const int total = int(registros.size());
    for (int i = 0; i < total; ++i) {
        // The flag is read only between documents, so a stop asked for while publicaUm runs takes
        // effect before the next record; naoTentados counts record i and every record after it.
        if (m_parar) {
            r.naoTentados = total - i;
            Q_EMIT linha(QStringLiteral("Envio interrompido: %1 documento(s) ficaram na fila").arg(r.naoTentados),
                         false);
            break;
        }
        const QStringList& registro = registros[i];
        const QString titulo = registro.value(Campo::Titulo);
        Q_EMIT documentoIniciado(i + 1, total, titulo);
        Q_EMIT linha(QStringLiteral("Documento %1 de %2: %3").arg(i + 1).arg(total).arg(titulo), false);
        QString motivo;
        if (!publicaUm(registro, motivo)) {
            // A failed record stays in the queue; continue skips both the success count and the
            // removal.
            r.falhas << Falha{titulo, motivo};
            Q_EMIT linha(QStringLiteral("Não publicado: ") + motivo, true);
            continue;
        }
        ++r.publicados;
        // UltimosIds is read right after a successful publicaUm, so it holds the ids of this
        // document's publication.
        r.ids << ambiente.UltimosIds;
        Q_EMIT linha(QStringLiteral("Publicado: ") + titulo, false);
        // A failed removal does not undo the success count; it only adds an error line to the log.
        if (!ambiente.RemoveDaFila(registro.value(Campo::Copia)))
            Q_EMIT linha(QStringLiteral("O documento foi publicado mas continua na fila: ") + umaLinha(ambiente.Erro()),
                         true);
    }
    return r;
}

bool EnvioDaFila::publicaUm(const QStringList& registro, QString& motivo)
{
    core::classAmbiente& ambiente = core::ambienteAtual();
    const QString titulo = registro.value(Campo::Titulo);
    const QString copia = ambiente.CopiaDaFila(registro.value(Campo::Copia));
    // An empty path from CopiaDaFila, or a path that is not a regular file, fails before the
    // environment is changed.
    if (copia.isEmpty() || !QFileInfo(copia).isFile()) {
        motivo = QStringLiteral("a cópia do documento na fila não existe mais!");
        return false;
    }
    // The environment's Enviar object is filled from this record before Validar checks it against
    // m_pasta.
    publishing::EnviarDaFila::preenche(ambiente.Enviar, registro);
    ambiente.pasta = m_pasta;
    ambiente.Enviar.Validar(titulo, ambiente.pasta, ambiente.ControleValidacao);
    if (!ambiente.Enviar.Validado()) {
        QString mensagem;
        // Catch puts the validation message into mensagem, which is flattened for the failure
        // list.
        ambiente.Enviar.Catch(mensagem);
        motivo = umaLinha(mensagem);
        return false;
    }

    // Constructed before the file, title and type are replaced below, and it lives until publicaUm
    // returns.
    const core::DocumentoGuardado guardado(ambiente);
    ambiente.setArquivo(copia);
    QString t = titulo;
    ambiente.setTitulo(t);
    ambiente.setTipo(QString());
    // A new classFtp for each document, connected by ouve before Envia. Qt drops its connections
    // when ftp leaves scope, so its signals reach this object only while this document is being
    // sent.
    transport::classFtp ftp;
    ouve(ftp);
    ambiente.Envia(ftp);
    if (!ambiente.Enviado()) {
        motivo = motivoDoErro(ambiente.Erro());
        return false;
    }
    return true;
}

// The FTP object's reports: its steps and errors and the publication's log
// lines go to the log, milestones and notices to the current step.
void EnvioDaFila::ouve(transport::classFtp& ftp)
{
    connect(&ftp, &transport::classFtp::Progresso, this, &EnvioDaFila::progresso);
    connect(&ftp, &transport::classFtp::Situacao, this, [this](quint8 codigo, const QString& texto) {
        // Situacao codes other than 1 and 3 are dropped; code 3 is flattened and marked as a
        // failure.
        if (codigo == 1)
            Q_EMIT linha(texto, false);
        else if (codigo == 3)
            Q_EMIT linha(umaLinha(texto), true);
    });
    connect(&ftp, &transport::classFtp::Informe, this, [this](qint16 codigo, const QString& texto) {
        // Codes 0 and 4 go to etapa, and code 1 does too, but only when it has text; 5 is a
        // failure line, and 2 and any other code become plain log lines.
        switch (codigo) {
        case 0:
            Q_EMIT etapa(QStringLiteral("Avisando: ") + texto);
            break;
        case 1:
            if (!texto.isEmpty())
                Q_EMIT etapa(QStringLiteral("Avisando: ") + texto);
            break;
        case 2:
            Q_EMIT linha(texto, false);
            break;
        case 4:
            Q_EMIT etapa(texto);
            break;
        case 5:
            Q_EMIT linha(texto, true);
            break;
        default:
            Q_EMIT linha(texto, false);
            break;
        }
    });
}

} // namespace zv::windows
