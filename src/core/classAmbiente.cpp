#include "core/classAmbiente.h"

#include "core/Folders.h"

#include "Version.h"

#include <QFile>

namespace zv::core {

classAmbiente::classAmbiente()
    : m_sistema(kSistema)
    , m_pastaBase(Folders::base())
{}

classAmbiente::~classAmbiente()
{
    // The working copy the environment made in PROC goes with it; a file a
    // caller named as the document (queued, published, saved) is the user's
    // own and stays. A read-only copy is not forced.
    for (const QString& copia : m_documento.copiasDeTrabalho())
        QFile::remove(copia);
}

bool classAmbiente::Inicia(bool pMonitor, const QString& pArquivo, const QString* vTipo)
{
    // The path is taken trimmed, as the document check takes it, so that a
    // stray blank does not turn "pdf " into an unknown type.
    setTipo(vTipo ? *vTipo : pArquivo.trimmed());
    bool result = false;
    try {
        m_monitor = pMonitor;
        if (pMonitor) {
            RegistraVersao(QStringLiteral("Mon"));
        } else {
            RegistraVersao(QStringLiteral("Pub"));
            QString path = pArquivo;
            if (!m_documento.ValidaArquivo(path, MensagemErro)) {
                m_sessao.LogadoFlag = false;
                return false;
            }
            result = true;
        }
        // The restored session is confirmed with the portal at once, within
        // the short bounds of the start-up: the capture waits for it.
        m_sessao.Restaura(meioSessao(transport::LimitesURL::partida()));
    } catch (...) {
        // A stored value that does not convert (an empty "TLogin" on the
        // first start is the common case) ends the start there, silently.
        m_sessao.LogadoFlag = false;
    }
    return result;
}

void classAmbiente::RegistraVersao(const QString& prefixo)
{
    const Chave::Config::Versao versao = Chave::Config::versao(prefixo);
    Settings::write(versao.maior, QString::number(version::kMajor));
    Settings::write(versao.menor, QString::number(version::kMinor));
    Settings::write(versao.revisao, QString::number(version::kPatch));
}

void classAmbiente::LimpaListaArquivos()
{
    m_listaArquivos = QStringList{QString()};
}

void classAmbiente::AddListaArquivos(const QString& arquivo)
{
    m_listaArquivos << arquivo;
}

} // namespace zv::core
