// The dialog service as a person meets it: Portuguese buttons and file
// dialog texts, boxes that do not wait, boxes that belong to a window, and
// Qt's own translation.
#include "platform/DialogService.h"
#include "ui/PortugueseTexts.h"
#include "ui/WidgetDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

using namespace zv;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Sorts the button texts so the comparison does not depend on the order in which the style lays
// the buttons out. This is why the _data rows list them alphabetically, e.g. "Não", "Sim".
QStringList textosDosBotoes(QMessageBox* caixa)
{
    QStringList out;
    for (QAbstractButton* b : caixa->buttons())
        out << b->text();
    out.sort();
    return out;
}

// Message boxes opened without waiting stay among the top-level widgets after messageBox returns.
// That is how the modeless test counts them and how cleanup finds them to close.
QList<QMessageBox*> caixasVisiveis()
{
    QList<QMessageBox*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<QMessageBox*>(w); c && c->isVisible())
            out << c;
    return out;
}

// Runs `olha` on the modal window once it is up, then closes it.
template <typename Janela, typename F>
void quandoAbrir(F olha)
{
    // A zero-delay timer fires only when an event loop runs, which here is inside the modal
    // dialog's own loop. So quandoAbrir must be called before the call that opens the dialog.
    // Rejecting lets that blocking call return. If no modal widget of the type is up, QVERIFY
    // records the failure and returns from the lambda only.
    QTimer::singleShot(0, [olha] {
        auto* janela = qobject_cast<Janela*>(QApplication::activeModalWidget());
        QVERIFY(janela);
        olha(janela);
        janela->reject();
    });
}

} // namespace

class TestWidgetDialogs : public QObject {
    Q_OBJECT
    ui::WidgetDialogs m_dialogs;

private Q_SLOTS:
    // Every test routes platform::Dialogs through real widget dialogs. Cleanup installs nullptr,
    // so no test inherits this service.
    void init() { platform::Dialogs::install(&m_dialogs); }
    void cleanup()
    {
        // Closes boxes left by the modeless test so they are not counted by a later test's
        // caixasVisiveis.
        for (QMessageBox* c : caixasVisiveis())
            c->close();
        platform::Dialogs::install(nullptr);
    }

    // Buttons travels through the data table as int and is turned back with Buttons(botoes). The
    // expected texts are sorted like textosDosBotoes sorts them.
    void questionButtonsArePortuguese_data()
    {
        QTest::addColumn<int>("botoes");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("Sim/Não") << int(Buttons::YesNo) << QStringList{"Não", "Sim"};
        QTest::newRow("Sim/Não/Cancelar") << int(Buttons::YesNoCancel) << QStringList{"Cancelar", "Não", "Sim"};
        QTest::newRow("OK/Cancelar") << int(Buttons::OkCancel) << QStringList{"Cancelar", "OK"};
    }
    void questionButtonsArePortuguese()
    {
        QFETCH(int, botoes);
        QFETCH(QStringList, textos);
        QStringList vistos;
        // vistos is captured by reference and filled inside messageBox's modal loop, so it is set
        // before the QCOMPARE below runs.
        quandoAbrir<QMessageBox>([&](QMessageBox* caixa) { vistos = textosDosBotoes(caixa); });
        platform::Dialogs::messageBox(QStringLiteral("Deseja realmente sair?"), QStringLiteral("Zorvelanta Printer"),
                                      Icon::Question, Buttons(botoes));
        QCOMPARE(vistos, textos);
    }

    void fileDialogsSpeakPortuguese()
    {
        QString examinar, salvar, cancelar;
        quandoAbrir<QFileDialog>([&](QFileDialog* d) {
            examinar = d->labelText(QFileDialog::LookIn);
            salvar = d->labelText(QFileDialog::Accept);
            cancelar = d->labelText(QFileDialog::Reject);
        });
        // The filter is given as label|pattern. Because quandoAbrir rejects the dialog, the answer
        // must come back as cancelled.
        const auto resposta = platform::Dialogs::saveFile(
            {QStringLiteral("Salvar PDF"), QStringLiteral("PDF|*.pdf"), QStringLiteral("a.pdf")});
        QVERIFY(resposta.cancelled);
        QCOMPARE(examinar, QStringLiteral("Examinar:"));
        QCOMPARE(salvar, QStringLiteral("Salvar"));
        QCOMPARE(cancelar, QStringLiteral("Cancelar"));
    }

    void qtsOwnTranslationIsLoadedWhereTheSystemHasIt()
    {
        // install returns false when Qt's pt_BR translation cannot be loaded, and the test is then
        // skipped rather than failed. When it loads, the default locale is pt_BR and Qt's own
        // strings, such as the file dialog's "Look in:", come back translated.
        if (!ui::PortugueseTexts::install(*qApp))
            QSKIP("Qt's pt_BR translation is not installed here");
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QLatin1String("Look in:"));
    }

    void boxesThatDoNotWaitReturnAtOnceAndShowOnce()
    {
        {
            // While this guard lives, boxes without question buttons return Ok at once. Three
            // calls with the same text leave one box and the different text another, so two
            // visible boxes remain after the guard is gone.
            platform::ModelessBoxes semEspera;
            for (int i = 0; i < 3; ++i)
                QCOMPARE(platform::Dialogs::messageBox(QStringLiteral("53 Arquivo não encontrado"),
                                                       QStringLiteral("Zorvelanta Printer"), Icon::Critical),
                         Answer::Ok);
            platform::Dialogs::messageBox(QStringLiteral("Outro aviso"), QStringLiteral("Zorvelanta Printer"),
                                          Icon::Critical);
        }
        QCOMPARE(caixasVisiveis().size(), 2);
        // A question cannot go without its answer: it waits as always.
        bool esperou = false;
        // Even under a fresh ModelessBoxes guard, a Yes/No question runs modally. The timer lambda
        // therefore fires inside it, and esperou is true by the time messageBox returns.
        quandoAbrir<QMessageBox>([&](QMessageBox*) { esperou = true; });
        platform::ModelessBoxes semEspera;
        platform::Dialogs::messageBox(QStringLiteral("Confirma?"), QStringLiteral("Zorvelanta Printer"), Icon::Question,
                                      Buttons::YesNo);
        QVERIFY(esperou);
    }

    void aBoxBelongsToTheWindowWhoseHandlerOpenedIt()
    {
        // The dialog is shown so it can serve as the parent. While dono lives, boxes opened
        // through the service take it as parent.
        QDialog janela;
        janela.show();
        QWidget* pai = nullptr;
        quandoAbrir<QMessageBox>([&](QMessageBox* caixa) { pai = caixa->parentWidget(); });
        {
            ui::BoxOwner dono(&janela);
            platform::Dialogs::messageBox(QStringLiteral("em breve"), QStringLiteral("Zorvelanta Printer"),
                                          Icon::Information);
        }
        QCOMPARE(pai, &janela);
        // The owner is scoped: once dono is destroyed, current() is nullptr again.
        QCOMPARE(ui::BoxOwner::current(), nullptr);
    }
};

// QTEST_MAIN builds the QApplication that widgets need. The moc include supplies the Q_OBJECT code
// for a class defined in a .cpp file.
QTEST_MAIN(TestWidgetDialogs)
#include "test_widgetdialogs.moc"
