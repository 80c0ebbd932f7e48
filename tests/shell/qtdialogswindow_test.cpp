#include "shell/ui/qtdialogs.h"
#include "app/ui/appsetup.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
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
    texts.sort();
    return texts;
}

std::unique_ptr<QTranslator> qtTranslation(const QLocale& locale) {
    auto t = std::make_unique<QTranslator>();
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
        if (translator) QApplication::installTranslator(translator.get());
        EXPECT_EQ(buttonsShown([&] { dialogs.message("Escolha um tempo"); }), QStringList{"OK"}) << t.translation;
        bool answer = true;
        EXPECT_EQ(buttonsShown([&] { answer = dialogs.question("Deseja sair?", "Sair"); }),
                  (QStringList{QString::fromUtf8("Não"), "Sim"}))
            << t.translation;
        EXPECT_FALSE(answer) << "closed unanswered is no yes";
        for (bool masked : {false, true}) {
            std::optional<QString> typed = QString("x");
            EXPECT_EQ(buttonsShown([&] { typed = dialogs.input("Tipos", "Nome do tipo", masked); }),
                      (QStringList{"Cancelar", "OK"}))
                << t.translation << " masked " << masked;
            EXPECT_FALSE(typed.has_value());
        }
        if (translator) QApplication::removeTranslator(translator.get());
    }
}
