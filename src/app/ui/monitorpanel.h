#pragma once
// The monitor panel: a narrow black column on the right of the board with the cleaning times of
// the current shift (good ones green, bad ones red, with their counters) and the rooms counted
// by status. It only shows what it is handed; the main window reads and hands it over.
#include "app/monitor.h"
#include "shell/gridmodel.h"
#include "shell/ui/widgets.h"
#include <QFrame>
#include <QLabel>
#include <QTableView>

namespace app {

class MonitorPanel : public QFrame {
public:
    static constexpr int Width = 185;

    explicit MonitorPanel(QWidget* parent);

    // The list into the grid and the counters; the row selected before stays selected when it is
    // still listed, otherwise the first row is.
    void showCleanings(const CleaningList& list);
    void showCounts(const RoomCounts& counts);
    const CleaningList& cleanings() const { return list_; }

    shell::ClickLabel* Panel_1;   // "Tempo de Limpeza": a click rebuilds the list
    QTableView* DBGrid1;
    shell::GridModel* cleaningModel;
    // The detail line: the selected row's operator and cleaner, the good and bad counters.
    QLabel* Label_operador;
    QLabel* Label_responsavel;
    QLabel* Label_bom;
    QLabel* Label_mal;
    // The rooms by status: each panel holds its caption and its count.
    QFrame* Panel24;
    QFrame* Panel25;
    QFrame* Panel26;
    QFrame* Panel27;
    QLabel* Label_livre;
    QLabel* Label_limpando;
    QLabel* Label_reservado;
    QLabel* Label_oculpado;

private:
    void showSelected();
    CleaningList list_;
};

} // namespace app
