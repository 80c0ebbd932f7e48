#pragma once
// The event log: the errors no act handled itself, as "erros" holds them, read page by page once
// the operator asks for them.
#include "data/table.h"
#include "shell/gridmodel.h"
#include "shell/ui/deskwindow.h"

class QLabel;
class QPushButton;
class QTableView;

namespace settings {

class TFrm_errors : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_errors(shell::Desk& desk);

    // Shows the window; the grid stays as it was until "Consultar".
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    // "Consultar": the log from its first record, a page at a time as the grid scrolls.
    void ConsultarClick();

    static constexpr int kPage = 200;

    QPushButton* Button_consultar;
    QTableView* DBGrid1;
    QLabel* Label_evento;   // the selected event's whole text, under the grid
    QPushButton* Button_OK;
    const shell::GridModel& list() const { return *grid_; }
    shell::GridModel& list() { return *grid_; }

protected:
    bool handleKey(int key) override;

private:
    void showSelected();
    data::Table log_;   // this window's own handle on "erros"
    shell::GridModel* grid_;
};

} // namespace settings
