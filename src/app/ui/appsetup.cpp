/*
 * Builds what the program sets up once at start: an icon in seven sizes from built-in resources,
 * and Qt's own translator.
 */
#include "app/ui/appsetup.h"
#include <QLibraryInfo>
#include <QLocale>

namespace app {

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/lumivarte-%1.png").arg(size), QSize(size, size));
    return icon;
}

std::unique_ptr<QTranslator> qtPortugueseTranslator() {
    auto t = std::make_unique<QTranslator>();
    // Looks for files named like qt_pt_BR.qm in Qt's translations folder; if none loads, the
    // result is null.
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qt", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return t;
}

} // namespace app
