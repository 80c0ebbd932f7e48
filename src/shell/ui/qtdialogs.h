#pragma once
#include "shell/dialogs.h"

class QWidget;

namespace shell {

// The real dialogs: Qt message boxes, input boxes and file choosers over the main window.
class QtDialogs : public Dialogs {
public:
    void setParent(QWidget* parent) { parent_ = parent; }
    void message(const QString& text) override;
    bool question(const QString& text, const QString& title) override;
    std::optional<QString> input(const QString& title, const QString& prompt, bool masked) override;
    std::optional<QString> openFile(const QString& title, const QString& filterName, const QString& pattern) override;
    std::optional<QString> chooseFolder(const QString& title) override;
    std::optional<QString> saveFile(const QString& title, const QString& filterName, const QString& pattern) override;

private:
    QWidget* parent_ = nullptr;
};

} // namespace shell
