#pragma once
// Backup and restore: a copy of the house into a folder the operator picks, the restore of a copy
// into the file this desk works on, and the two settings of the automatic copy.
#include "shell/ui/deskwindow.h"
#include <functional>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeView;

namespace settings {

class TFrm_backup : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_backup(shell::Desk& desk);

    // Shows the start panel with the automatic copy's settings read from "config".
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void CriarClick();            // "Criar Backup": the create panel
    void RestaurarClick();        // "Restaurar backup": the restore panel
    void CriarBackupClick();      // "Criar backup" of the create panel
    void RestaurarBackupClick();  // "Restaurar backup" of the restore panel
    void OKClick();               // stores the automatic copy's settings and closes

    // Picks a folder as a click in the folder tree does (its unit chosen first).
    void selectFolder(const QString& folder);
    // Picks a copy of the restore list as a click does.
    void selectBackup(const QString& fileName);
    const QString& folder() const { return folder_; }

    QPushButton* Button_criar;            // "Criar Backup"
    QPushButton* Button_restaurar;        // "Restaurar backup"
    QStackedWidget* Paineis;              // start, create and restore panels
    QWidget* Panel_inicio;
    QWidget* Panel_criar;
    QWidget* Panel_restaurar;
    QWidget* Panel_pastas;                // the unit and the folder tree of both panels
    QComboBox* Combo_unidade;             // "Unidade"
    QTreeView* Tree_diretorio;            // "Diretório"
    QLabel* Label_nota;                   // what the copies are: encrypted file copies or server dumps
    QLabel* Label_destino;                // the folder picked, after "Diretorio de destino"
    QPushButton* Button_criar_backup;     // "Criar backup"
    QListWidget* List_banco;              // "Banco de Dados": the copies in the folder picked
    QLabel* Label_arquivo;                // the copy picked
    QPushButton* Button_restaurar_backup; // "Restaurar backup"
    QCheckBox* Check_automatico;          // the automatic copy
    QLineEdit* Edit_local;                // "Local"
    QPushButton* Button_local;            // picks the folder of "Local"
    QPushButton* Button_OK;

protected:
    bool handleKey(int key) override;

private:
    void showPanel(QWidget* panel);
    void setUnit(const QString& root);
    void showFolder();
    void folderPicked(const QString& folder);
    void runCopy(const std::function<QString()>& copy);

    QFileSystemModel* folders_;
    QString folder_;   // the folder picked in the tree
    QString file_;     // the copy picked in the restore list
};

} // namespace settings
