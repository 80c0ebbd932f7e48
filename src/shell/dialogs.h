#pragma once
// Message boxes, questions, input boxes and file choosers go through this one interface:
// the program uses Qt dialogs, tests answer from a script and read what was asked.
#include <QString>
#include <QStringList>
#include <optional>

namespace shell {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void message(const QString& text) = 0;
    virtual bool question(const QString& text, const QString& title = {}) = 0;  // yes / no
    virtual std::optional<QString> input(const QString& title, const QString& prompt, bool masked = false) = 0;
    virtual std::optional<QString> openFile(const QString& title, const QString& filterName,
                                            const QString& pattern) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title) = 0;
    // The name of a file to write (the program may add the pattern's extension).
    virtual std::optional<QString> saveFile(const QString& title, const QString& filterName,
                                            const QString& pattern) = 0;
};

} // namespace shell
