#pragma once
// A desk started as an installed program: its folder, the user's data folder, configuration file
// and desktop all in one scratch folder, a fake clock and scripted dialogs.
#include "app/ui/app.h"
#include "fakeclock.h"
#include "scripteddialogs.h"
#include <QDateTime>
#include <QTemporaryDir>
#include <algorithm>

struct InstalledDesk {
    QTemporaryDir dir;
    testsupport::FakeClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0, 0))};
    testsupport::ScriptedDialogs dialogs;
    app::App::Options options() {
        app::App::Options o;
        o.clock = &clock;
        o.dialogs = &dialogs;
        o.programDir = dir.filePath("usr/bin");
        o.dataDir = dir.filePath("home/.local/share/lumivarte");
        o.configFile = dir.filePath("home/.config/lumivarte/lumivarte.conf");
        o.desktopDir = dir.filePath("home/Desktop");
        return o;
    }
    // How many times a dialog of this kind was asked ("openFile": the database file).
    int asks(const char* kind = "openFile") const {
        return int(std::count_if(dialogs.asked.begin(), dialogs.asked.end(),
                                 [&](const auto& a) { return a.kind == kind; }));
    }
};
