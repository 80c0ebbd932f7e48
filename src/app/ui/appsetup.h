#pragma once
// What the whole program shares before its first window: the icon and Qt's own texts.
#include <QIcon>
#include <QTranslator>
#include <memory>

namespace app {

// The program's icon in every size it is drawn in (16 to 256 pixels), built into the program.
QIcon programIcon();
// Qt's own texts (file dialogs, standard buttons, "Cancel", "Look in") in Brazilian Portuguese,
// from the translations Qt ships (Debian's qt6-translations-l10n). Null when they are not
// installed: the dialogs then stay in English.
std::unique_ptr<QTranslator> qtPortugueseTranslator();

} // namespace app
