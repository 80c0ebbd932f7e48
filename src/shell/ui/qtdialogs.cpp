/*
 * Shows Qt's modal message boxes, input boxes and file choosers over parent_, which stays null
 * until setParent is called. Each method builds its dialog on the stack, runs it with exec() and
 * turns the outcome into a bool or an optional string, where nullopt means the user cancelled or
 * chose nothing. Message boxes get their Portuguese button texts from portugueseButtons. All three
 * file choosers end in runFileDialog, which fits the columns of the detailed view each time the
 * dialog is shown.
 */
#include "shell/ui/qtdialogs.h"
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <utility>

namespace shell {

namespace {
// Every button the desk shows speaks Portuguese, whether or not Qt's own translations are there.
void portugueseButtons(QMessageBox& box) {
    // Only buttons the box actually has are renamed, because button() returns null for the others.
    // A box with OK alone therefore skips Sim and Não.
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
        {QMessageBox::Ok, "OK"}, {QMessageBox::Yes, "Sim"}, {QMessageBox::No, "Não"}};
    for (const auto& [which, text] : texts)
        if (QAbstractButton* b = box.button(which)) b->setText(QString::fromUtf8(text));
}
// Gives the columns of a file dialog's detailed view the width of their titles and contents
// ("Data de modificação" is longer than the width Qt starts it with), whenever it is shown.
class WholeColumns : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show)
            for (QTreeView* view : watched->findChildren<QTreeView*>()) {
                QHeaderView* header = view->header();
                // Lets a ResizeToContents column become narrower than Qt's default minimum section
                // width.
                header->setMinimumSectionSize(0);
                for (int i = 0; i < header->count(); ++i)
                    header->setSectionResizeMode(i, i == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
            }
        // Returning false passes the Show event on to the dialog unchanged; the filter only
        // adjusts the header beside it.
        return false;
    }
};

std::optional<QString> runFileDialog(QFileDialog& d) {
    // fit is parented to d and declared after it, so it is destroyed first and the filter goes
    // away before the dialog does.
    WholeColumns fit(&d);
    d.installEventFilter(&fit);
    // Cancel, an empty selection and an empty first path all give nullopt; only the first selected
    // path is returned.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty() || d.selectedFiles().first().isEmpty())
        return std::nullopt;
    return d.selectedFiles().first();
}
} // namespace

void QtDialogs::message(const QString& text) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent_);
    portugueseButtons(box);
    box.exec();
}

bool QtDialogs::question(const QString& text, const QString& title) {
    // An empty title falls back to the application's display name. Any result other than Yes, such
    // as No or closing the box, gives false.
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
    // The field starts empty each time, and masked switches to password echo so the typed text is
    // hidden.
    d.setTextValue(QString());
    d.setOkButtonText("OK");
    d.setCancelButtonText("Cancelar");
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.textValue();
}

std::optional<QString> QtDialogs::openFile(const QString& title, const QString& filterName, const QString& pattern) {
    // The filter is the name followed by the pattern in parentheses: filterName "Imagens" with
    // pattern "*.png" gives "Imagens (*.png)".
    QFileDialog d(parent_, title, QString(), filterName + " (" + pattern + ")");
    d.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(d);
}

std::optional<QString> QtDialogs::saveFile(const QString& title, const QString& filterName, const QString& pattern) {
    QFileDialog d(parent_, title, QString(), filterName + " (" + pattern + ")");
    d.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, as a save needs.
    d.setFileMode(QFileDialog::AnyFile);
    return runFileDialog(d);
}

std::optional<QString> QtDialogs::chooseFolder(const QString& title) {
    QFileDialog d(parent_, title);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    return runFileDialog(d);
}

} // namespace shell
