/*
 * Checks that the program's dialogs show Portuguese button texts whatever Qt translation is
 * installed, and that the file chooser's detail view shows its column titles uncut. Each check
 * arms a zero-delay timer and then opens a modal dialog. The timer fires inside the dialog's own
 * event loop, inspects the active modal widget and rejects it, so the blocking call returns
 * unanswered.
 */
#include "shell/ui/qtdialogs.h"
#include "app/ui/appsetup.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// Opens a real dialog, reads the texts of its buttons as shown and closes it unanswered.
QStringList buttonsShown(const std::function<void()>& open) {
    QStringList texts;
    bool seen = false;
    // This runs only once the dialog's event loop is spinning, so open() must block in that loop;
    // if no modal dialog is active, `seen` stays false and the test fails.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = true;
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(box)) texts << b->text().remove('&');
        box->reject();
    });
    open();
    EXPECT_TRUE(seen) << "no dialog was shown";
    // Sorting makes the comparison independent of the platform's button order, giving for example
    // {"Não", "Sim"}.
    texts.sort();
    return texts;
}

std::unique_ptr<QTranslator> qtTranslation(const QLocale& locale) {
    auto t = std::make_unique<QTranslator>();
    // This returns null when Qt's own file for the locale is not found, and the German case then
    // runs as if no translation were installed.
    if (!t->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return nullptr;
    return t;
}

} // namespace

// Whatever translation of Qt is there (none, the program's Portuguese one, another language's),
// the buttons of the desk's message boxes and input boxes speak Portuguese.
TEST(QtDialogs, EveryButtonIsInPortugueseWhateverTranslationIsInstalled) {
    const struct {
        const char* translation;
        std::function<std::unique_ptr<QTranslator>()> load;
    } translations[] = {
        {"none", [] { return std::unique_ptr<QTranslator>(); }},
        {"the program's", [] { return app::qtPortugueseTranslator(); }},
        {"German", [] { return qtTranslation(QLocale(QLocale::German, QLocale::Germany)); }},
    };
    shell::QtDialogs dialogs;
    for (const auto& t : translations) {
        const std::unique_ptr<QTranslator> translator = t.load();
        // The translator is installed for this case only and removed at the end of the loop, so
        // the next case starts without it.
        if (translator) QApplication::installTranslator(translator.get());
        EXPECT_EQ(buttonsShown([&] { dialogs.message("Escolha um tempo"); }), QStringList{"OK"}) << t.translation;
        bool answer = true;
        EXPECT_EQ(buttonsShown([&] { answer = dialogs.question("Deseja sair?", "Sair"); }),
                  (QStringList{QString::fromUtf8("Não"), "Sim"}))
            << t.translation;
        EXPECT_FALSE(answer) << "closed unanswered is no yes";
        for (bool masked : {false, true}) {
            // Starting from a value means has_value() being false shows that the rejected input
            // returned nothing.
            std::optional<QString> typed = QString("x");
            EXPECT_EQ(buttonsShown([&] { typed = dialogs.input("Tipos", "Nome do tipo", masked); }),
                      (QStringList{"Cancelar", "OK"}))
                << t.translation << " masked " << masked;
            EXPECT_FALSE(typed.has_value());
        }
        if (translator) QApplication::removeTranslator(translator.get());
    }
}

// The file chooser's detailed view shows every column title whole, in the program's Portuguese
// ("Data de modificação" was cut to "Data de modifica…").
TEST(QtDialogs, TheFileChoosersColumnTitlesAreWhole) {
    const std::unique_ptr<QTranslator> translator = app::qtPortugueseTranslator();
    if (translator) QApplication::installTranslator(translator.get());
    shell::QtDialogs dialogs;
    QStringList cut;
    int columns = 0;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        d->setViewMode(QFileDialog::Detail);
        // Lets the switch to the detail view lay out its header before any section widths are
        // read.
        QApplication::processEvents();
        for (QTreeView* view : d->findChildren<QTreeView*>()) {
            if (!view->isVisible()) continue;
            QHeaderView* header = view->header();
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i)) continue;
                ++columns;
                const QString title = header->model()->headerData(i, Qt::Horizontal).toString();
                // A title counts as cut when its section is narrower, in pixels, than the title's
                // width in the header's font.
                if (header->sectionSize(i) < header->fontMetrics().horizontalAdvance(title))
                    cut << QString("%1 (%2 < %3)").arg(title).arg(header->sectionSize(i))
                               .arg(header->fontMetrics().horizontalAdvance(title));
            }
        }
        d->reject();
    });
    EXPECT_FALSE(dialogs.openFile("Localizar o Banco de dados", "Banco de dados", "*.ABS").has_value());
    if (translator) QApplication::removeTranslator(translator.get());
    // Fewer than four columns means the detail view was never inspected, so an empty `cut` list
    // would prove nothing.
    EXPECT_GE(columns, 4) << "the detailed view was not seen";
    EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
}
