#pragma once
// The maintenance window: a free room put into maintenance or released, a note attached to a room
// or removed from it, a general note about a place, and the report of the notes (open or
// resolved) with resolving, printing and deleting. Each act is recorded first, as one act, then its
// ticket printed; a ticket that cannot be printed is told to the operator, the act staying recorded.
#include "shell/gridmodel.h"
#include "shell/ui/act.h"
#include "shell/ui/deskwindow.h"
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace print {
struct Ticket;
}

namespace shell {
class RadioGroup;
}

namespace stay {

class TFrm_manutencao : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_manutencao(shell::Desk& desk);

    // The settings menu's opening: the room list refilled with these names (none chosen), the note
    // field emptied, the window shown on the tab last used ("Observações Gerais" the first time).
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void ComboBox1Change();        // a room chosen: its note into the note field
    void dxButton1Click();         // "COLOCAR EM MANUTENÇÃO"
    void dxButton_VALORESClick();  // "LIBERAR QUARTO"
    void dxButton3Click();         // "Adcionar Obs NO quarto"
    void dxButton4Click();         // "Remover Obs do quarto"
    void dxButton6Click();         // "Colocar obs geral"
    void ConsultarClick();         // "Consultar"
    void ResolvidoClick();         // "Marca como Resolvido"
    void ImprimirClick();          // "Imprimir"
    void ExcluirClick();           // "Excluir"

    QComboBox* ComboBox1;          // "Quarto"
    QLineEdit* Edit1;              // "Obs:"
    QTabWidget* PageControl1;
    QPushButton* dxButton3;
    QPushButton* dxButton4;
    QPushButton* dxButton1;
    QPushButton* dxButton_VALORES;
    QLineEdit* Edit_local;
    QLineEdit* Edit_obs;
    QPushButton* dxButton6;
    shell::RadioGroup* RadioGroup_situacao;   // "Situação": "Pedente", "Resolvido"
    QPushButton* Button_consultar;
    QPushButton* Button_resolvido;
    QPushButton* Button_imprimir;
    QPushButton* Button_excluir;
    QTableView* DBGrid1;
    QPushButton* dxButton2656;     // "OK"

    const shell::GridModel& notesList() const { return *list_; }

protected:
    bool handleKey(int key) override;

private:
    // Runs an act of this window: an engine failure is logged and told as "<head>: <error>", then
    // that the rooms and notes stay as they were.
    template <class Outcome>
    void run(const QString& head, shell::Act<Outcome> act) {
        act.notRecorded = head;
        act.stays = QString::fromUtf8("o quarto e as observações continuam como estavam.");
        shell::runAct(desk_, this, act);
    }
    // Prints the ticket of an act already recorded; false when the port failed (logged, and the
    // operator shown `failure` followed by the error).
    bool printAfter(const print::Ticket& t, const QString& failure);
    void roomAct(bool intoMaintenance);
    qint64 currentNote() const;    // the current row's note, 0 with an empty list
    void requery();                // the list again, as last queried

    shell::GridModel* list_;
    bool listResolved_ = false;    // what the list shows: resolved notes, else open ones
};

} // namespace stay
