#include "shell/ui/qtdialogs.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <utility>

namespace shell {

namespace {
// Every button the desk shows speaks Portuguese, whether or not Qt's own translations are there.
void portugueseButtons(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
        {QMessageBox::Ok, "OK"}, {QMessageBox::Yes, "Sim"}, {QMessageBox::No, "Não"}};
    for (const auto& [which, text] : texts)
        if (QAbstractButton* b = box.button(which)) b->setText(QString::fromUtf8(text));
}
} // namespace

void QtDialogs::message(const QString& text) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent_);
    portugueseButtons(box);
    box.exec();
}

bool QtDialogs::question(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title.isEmpty() ? QApplication::applicationDisplayName() : title, text,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    portugueseButtons(box);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::input(const QString& title, const QString& prompt, bool masked) {
    QInputDialog d(parent_);
    d.setWindowTitle(title);
    d.setLabelText(prompt);
    d.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    d.setTextValue(QString());
    d.setOkButtonText("OK");
    d.setCancelButtonText("Cancelar");
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.textValue();
}

std::optional<QString> QtDialogs::openFile(const QString& title, const QString& filterName, const QString& pattern) {
    QString f = QFileDialog::getOpenFileName(parent_, title, QString(), filterName + " (" + pattern + ")");
    if (f.isEmpty()) return std::nullopt;
    return f;
}

std::optional<QString> QtDialogs::saveFile(const QString& title, const QString& filterName, const QString& pattern) {
    QString f = QFileDialog::getSaveFileName(parent_, title, QString(), filterName + " (" + pattern + ")");
    if (f.isEmpty()) return std::nullopt;
    return f;
}

std::optional<QString> QtDialogs::chooseFolder(const QString& title) {
    QString f = QFileDialog::getExistingDirectory(parent_, title);
    if (f.isEmpty()) return std::nullopt;
    return f;
}

} // namespace shell
