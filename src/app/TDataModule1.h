#pragma once
// The data module: its own handle on the rooms and the 30-second refresh of elapsed times.
#include "data/table.h"
#include <QObject>
#include <QTimer>

namespace app {

class App;

class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(App& app);
    // The refresh timer's pass over every room; rooms whose entry is not a date are reported to
    // the error handler, once for the pass.
    void Timer1Timer();

    data::Table Tbquarto;   // separate from the main window's handle
    QTimer* Timer1;

private:
    App& app_;
};

} // namespace app
