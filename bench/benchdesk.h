#pragma once
// The whole program on a database file, with the real clock and dialogs, for the benchmarks that
// measure it as a desk runs it.
#include "app/ui/app.h"
#include "shell/clock.h"
#include "shell/ui/qtdialogs.h"
#include <QFileInfo>
#include <memory>

namespace benchdesk {

struct Desk {
    explicit Desk(const QString& path) {
        app::App::Options o;
        o.clock = &clock;
        o.dialogs = &dialogs;
        o.programDir = QFileInfo(path).absolutePath();
        app = std::make_unique<app::App>(o);
        app->connectAndCreate(path);
    }
    shell::SystemClock clock;
    shell::QtDialogs dialogs;
    std::unique_ptr<app::App> app;
};

} // namespace benchdesk
