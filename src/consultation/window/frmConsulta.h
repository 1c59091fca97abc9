#pragma once
#include "consultation/classConsultar.h"
#include "publishing/ListasReferencia.h"

#include <QDialog>
#include <QList>
#include <memory>

class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace zv::ui {
class CommandBar;
}

namespace zv::consultation {

class MemoriaLayout;
class ModeloConsulta;

// The consultation window: filters of the office's published documents,
// the count and size sum of the result, the grid, and the viewing or
// download of one document by a double-click. The Monitor opens it modally
// between Consulta_Iniciar and Consulta_Finalizar.
class frmConsulta : public QDialog {
    Q_OBJECT
public:
    explicit frmConsulta(QWidget* parent = nullptr);
    ~frmConsulta() override;

    // The window's table: the last successful result, rewritten by the fill
    // and by a download. The grid's model holds it, the only copy: the query
    // hands its table over.
    const TabelaConsulta& TabelaConsultaAtual() const;
    ModeloConsulta* modelo() const { return m_modelo; }

    // The procedures of the window, public so that the Monitor's tests and
    // the screenshots can drive them as the keys do.
    void ExecutaFiltro();
    void cmdResetarCampos_Click();
    void grdConsulta_DblClick(int linha);
    void ConfigLoad();
    void ConfigSave(bool reset);

    // Sizes in twips, as the layout memory (MemoriaLayout) keeps them.
    int larguraTwips() const;
    int alturaTwips() const;
    void redimensionaTwips(int largura, int altura);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void montaControles();
    void Form_Load();
    void Form_Unload();
    void CarregaCboCli();
    void CarregaCboUsr();
    void carregaCombo(QComboBox* combo, QList<qint32>& ids, const publishing::Tabela& lista, const QString& nome);
    void AddComboItem(QComboBox* combo, QList<qint32>& ids, const QString& texto, const QString& id);
    void cboTipoData_Click();
    void LimpaGrid();
    void CarregaConsulta(TabelaConsulta tabela);
    // The count, the size sum, the rows read and the query's message.
    void mostraResultado(classConsultar& consulta, qint16 vRetorno, qint32 vSumSize);
    void suVizualisar(const QString& id, const QString& arquivo);
    // The size in bytes the portal published for the row's document; empty
    // when the grid no longer shows that row.
    QString tamanhoPublicado(int linha, const QString& id) const;

    std::unique_ptr<MemoriaLayout> m_memoria;

    QList<qint32> IdsClientes;
    QList<qint32> IdsUsuarios;
    // The sizes in bytes the portal published, one per row of the grid
    // (the grid's table shows kilobytes).
    QStringList m_tamanhosPublicados;
    bool m_salvo = false;

    QComboBox* cboClientes = nullptr;
    QComboBox* cboTipoDocto = nullptr;
    QComboBox* cboTipoData = nullptr;
    QComboBox* cboUsuarios = nullptr;
    QComboBox* cboOrdem = nullptr;
    QComboBox* cboMostrar = nullptr;
    QDateEdit* dtpDtInicio = nullptr;
    QDateEdit* dtpDtFim = nullptr;
    ui::CommandBar* m_filtrar = nullptr;
    QGroupBox* m_informacoes = nullptr;
    QLabel* iblRetorno = nullptr;
    QLabel* iblSumSize = nullptr;
    QPushButton* cmdResetarCampos = nullptr;
    QTableView* grdConsulta = nullptr;
    QLabel* iblInform = nullptr;
    QList<QFrame*> m_linhas;
    ModeloConsulta* m_modelo = nullptr;
};

} // namespace zv::consultation
