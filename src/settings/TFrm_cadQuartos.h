#pragma once
// The room register: rooms created, renamed, retyped and deleted, and each room's list of
// contents with a note per item. The room type register opens from it. The board stays still
// while it is shown.
#include "shell/gridmodel.h"
#include "shell/ui/deskwindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace settings {

class TFrm_cadQuartos : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_cadQuartos(shell::Desk& desk);

    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    // The room whose row is current in the rooms grid (0: none).
    qint64 currentRoom() const;
    // Makes the room with this rowid current and shows its contents.
    void selectRoom(qint64 rowid);

    void NovoClick();            // "Novo"
    void EditarClick();          // "Editar"
    void DeletarClick();         // "Deletar"
    void TipoClick();            // "TIPO DE QUARTO"
    void GravarClick();          // "OK" of the edit panel
    void roomClicked();          // a cell of the rooms grid: its contents below
    void NovoItemClick();        // "Novo" of the contents
    void EditarItemClick();      // "Editar" of the contents
    void ExcluirItemClick();     // "excluir"
    void ConfirmarItemClick();   // "Confirmar" of the item panel
    void storeNote();            // the note typed beside the contents, stored if changed

    QTableView* DBGrid1;
    QPushButton* Button_novo;
    QPushButton* Button_editar;
    QPushButton* Button_deletar;
    QPushButton* Button_tipo;
    QPushButton* Button_OK;
    // Edit panel.
    QWidget* Panel1;
    QLabel* Panel2;
    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    QPushButton* Button_gravar;
    QPushButton* Button_cancelar;
    // Contents.
    QTableView* DBGrid2;
    QPlainTextEdit* DBMemo1;
    QPushButton* Button_novoItem;
    QPushButton* Button_editarItem;
    QPushButton* Button_excluirItem;
    // Item panel.
    QWidget* Panel5;
    QLabel* Panel6;
    QLineEdit* Edit2;
    QPushButton* Button_confirmar;
    QPushButton* Button_cancelarItem;

    shell::GridModel* rooms() const { return rooms_; }
    shell::GridModel* contents() const { return contents_; }

protected:
    bool handleKey(int key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* e) override;

private:
    void reloadRooms(qint64 keep);
    void showContents();
    void showNote();
    qint64 currentItem() const;
    bool nameEdited(int row, const QString& text);

    shell::GridModel* rooms_;
    shell::GridModel* contents_;
    QString shownRoom_;          // the room whose contents are shown
    qint64 editing_ = 0;         // the room of the edit panel ("EDITAR QUARTO")
    qint64 editingItem_ = 0;     // the item of the item panel ("EDTAR REGISTRO")
    qint64 noteItem_ = 0;        // the item whose note the memo shows
    bool noteChanged_ = false;
};

} // namespace settings
