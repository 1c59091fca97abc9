#pragma once
#include "publishing/FilaEnvio.h"

#include <QDialog>
#include <QHash>
#include <QTimer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace zv::ui {
class CommandBar;
}

namespace zv::windows {

class EnvioDaFila;
class SeletorData;
class SeletorEmpresas;

// "Envio de Documentos": the send queue and the documents put into it.
// Showing the window loads the queue and the office's companies; selecting a
// row shows that document's metadata in the fields above the grid. "..." (or
// a file dropped on the window) picks a document, "Adicionar" validates the
// fields and queues it, "Remover" takes the selected document out of the
// queue, and "Enviar" publishes every queued document in order, the
// accepted ones leaving the queue. Each request opens a new window.
class frmMEnvio : public QDialog {
    Q_OBJECT
public:
    static constexpr int kObservacaoMax = 1000;
    // How often the window looks at the program's exit request.
    static constexpr int kEncerrarMs = 1000;
    // Notice modes of the choice list List1 (the record's Avisar modes).
    enum ModoAviso { SemAviso = 0, ContatoPrincipal, TodosContatos, ListaEnderecos };

    explicit frmMEnvio(QWidget* parent = nullptr);
    ~frmMEnvio() override;

    // The loading steps; run once, when the window is first shown.
    void Form_Load();

    // The row display for a grid row counted as the grid counts them: row 0
    // is the header, record r sits in row r + 1.
    void MostraLinha(int linhaGrade);

    // The document to queue, as "..." or a drop would choose it.
    void escolheDocumento(const QString& caminho);
    void cmdDocto_Click();
    void cmdEnviar_Click(); // "Adicionar"
    void Command1_Click();  // "Remover"
    void suEnviar();        // "Enviar" and the key "keyEnviar"

    ModoAviso modoAviso() const;
    void setModoAviso(ModoAviso modo);

    const publishing::TabelaFila& fila() const { return m_fila; }
    int quantidadeRegistros() const;
    bool emCurso() const { return m_envio != nullptr; }
    QStandardItemModel* modelo() const { return m_modelo; }
    ui::CommandBar* comandos() const { return m_comandos; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void montaControles();
    QWidget* montaCampos();
    QWidget* montaPagamento();
    QWidget* montaObservacao();
    QWidget* montaAviso();
    QWidget* montaDocumento();
    QWidget* montaGrade();
    QWidget* montaEnvio();
    void montaLayoutGrade();
    void carregaFila();
    void recarregaFila(int linhaSelecionada);
    void preencheLinhas();
    void preencheListas();
    void txtObs_Change();
    void List1_ItemChange(int linha);
    void grdFila_Click(const QModelIndex& index);
    void tbEnviar_ButtonClick(const QString& key);

    // "Adicionar" in steps: the window's own checks, then the record.
    bool conferenciaPrevia(const QString& caminho, double& valor);
    bool preencheRegistro(const QString& nome, double valor);
    void focaControle(const QString& controle);
    void avisa(const QString& texto, QWidget* foco = nullptr);
    // The session step of "Enviar": the login window when there is none.
    bool passoSessao();
    void publicaFila(const publishing::TabelaFila& registros);
    void mostraFimDoEnvio(int publicados, int naoTentados, const QStringList& falhas);
    void acrescentaLog(const QString& texto, bool falha);
    void habilitaAcoes(bool habilitado);
    // Asked when the window is to close during a publication; true: close now.
    bool podeFechar(bool perguntar);

    publishing::TabelaFila m_fila;
    // The records as written, by copy name (companies as IDs, notice field).
    QHash<QString, QStringList> m_registros;
    qint16 m_ultimoRegistro = 0;
    bool m_carregado = false;
    bool m_fecharAoFim = false;
    EnvioDaFila* m_envio = nullptr;
    QTimer m_encerrar;

    SeletorEmpresas* m_cboCliente = nullptr;
    QComboBox* m_cboTipoDoctos = nullptr;
    QLineEdit* m_txtDescricao = nullptr;
    SeletorData* m_dtpAtivacao = nullptr;
    SeletorData* m_dtpExpiracao = nullptr;
    QLineEdit* m_txtPasta = nullptr;
    QGroupBox* m_fraPagto = nullptr;
    SeletorData* m_dtpVencimento = nullptr;
    QLineEdit* m_txtValor = nullptr;
    QPlainTextEdit* m_txtObs = nullptr;
    QLabel* m_iblObsChars = nullptr;
    QListWidget* m_list1 = nullptr;
    QLineEdit* m_txtEmails = nullptr;
    QLineEdit* m_text1 = nullptr;
    QTableView* m_grdFila = nullptr;
    QStandardItemModel* m_modelo = nullptr;
    QLabel* m_iblDocumento = nullptr;
    QLabel* m_iblEtapa = nullptr;
    QProgressBar* m_pbEnvio = nullptr;
    QListWidget* m_lstLog = nullptr;
    ui::CommandBar* m_comandos = nullptr;
};

} // namespace zv::windows
