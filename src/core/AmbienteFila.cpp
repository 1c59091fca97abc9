#include "core/classAmbiente.h"

#include "core/Folders.h"
#include "publishing/NomesClientes.h"

// The send queue of the environment: the document record, queueing and
// loading the queue kept under APPDATA/ZorvelantaPrinter/queqe.
namespace zv::core {

namespace {

publishing::FilaEnvio filaDoUsuario()
{
    return publishing::FilaEnvio(Folders::queue(), Folders::queueFiles());
}

} // namespace

bool classAmbiente::Enfileirar()
{
    QString atual = arquivo();
    m_enfileirado = filaDoUsuario().Enfileirar({Enviar, Titulo(), Tipo()}, m_listaArquivos, atual, MensagemErro);
    setArquivo(atual);
    return m_enfileirado;
}

publishing::TabelaFila classAmbiente::CarregaFila(bool& pErro)
{
    m_avisoFila.clear();
    const auto sincroniza = [this] { return Sincroniza(nullptr, false, false); };
    // The name of the first client whose ID is the field.
    const auto nomeCliente = publishing::NomesClientes::porCarga(m_listas.tabelaClientes());
    publishing::FilaEnvio::Carga carga = filaDoUsuario().CarregaFila(sincroniza, nomeCliente);
    if (carga.erro) {
        MensagemErro = carga.mensagem;
        pErro = true;
        return {};
    }
    m_avisoFila = carga.aviso;
    return carga.tabela;
}

publishing::FilaEnvio::Leitura classAmbiente::RegistrosDaFila() const
{
    return filaDoUsuario().LeRegistros();
}

QString classAmbiente::CopiaDaFila(const QString& copia) const
{
    return filaDoUsuario().caminhoCopia(copia);
}

bool classAmbiente::RemoveDaFila(const QString& copia)
{
    return filaDoUsuario().Remover(copia, MensagemErro);
}

void classAmbiente::GuardaPublicados(const QString& ids)
{
    UltimosIds = ids;
    m_enviado = true;
}

} // namespace zv::core
