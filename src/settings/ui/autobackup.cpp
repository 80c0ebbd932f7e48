/*
 * Runs the automatic backup on worker threads and brings each outcome back to the desk. start
 * checks the desk and the config on the calling thread, shows the opening status and hands a
 * worker plain copies of what it needs. The worker opens its own connection, makes the copy, logs
 * a failure in that house and queues the final status through report. wait joins every worker
 * started so far, and the destructor calls it.
 */
#include "settings/ui/autobackup.h"
#include "data/database.h"
#include "data/handles.h"
#include "data/settings.h"
#include "settings/backups.h"
#include "shell/desk.h"
#include "shell/eventlog.h"
#include <QFileInfo>
#include <cstdio>

namespace settings::ui {

namespace {

const QString kNotDone = QString::fromUtf8("BACKUP AUTOMÁTICO NÃO REALIZADO: ");

} // namespace

AutoBackup::AutoBackup(shell::Desk& desk) : desk_(desk) {}

AutoBackup::~AutoBackup() { wait(); }

void AutoBackup::wait() {
    for (std::thread& t : running_)
        if (t.joinable()) t.join();
    running_.clear();
}

void AutoBackup::report(const QString& status) {
    // Told on this desk's thread while it runs its events; dropped once the run has ended.
    QMetaObject::invokeMethod(this, [this, status] { desk_.showStatus(status); }, Qt::QueuedConnection);
}

void AutoBackup::start() {
    // With no handles, or a closed or damaged database, nothing is copied and nothing is shown.
    if (!desk_.h || !desk_.db.isOpen() || desk_.db.damaged()) return;
    const BackupConfig config = loadBackupConfig(desk_.h->Tbconfig);
    if (!config.automatic) return;
    if (config.local.trimmed().isEmpty() || !QFileInfo(config.local).isDir()) {
        desk_.Trataerros(nullptr, kNotDone + QString::fromUtf8("a pasta \"%1\" não existe.").arg(config.local));
        return;
    }
    desk_.showStatus("INICIANDO BACKUP");
    // Everything the thread uses is copied here, so the thread never touches the desk's connection
    // or handles; only report reaches the desk, by a queued call.
    const data::Database::Reopen house = desk_.db.reopenInfo();
    const QDateTime now = desk_.clock.now();
    const QString folder = config.local;
    const QString settings = desk_.settingsFile;
    running_.emplace_back([this, house, now, folder, settings] {
        QString status;
        try {
            data::Database copyFrom;
            copyFrom.open(house.target, house.key, data::Database::OpenCheck::None);
            const BackupResult r = automaticBackup(copyFrom, folder, now, data::keptBackups(settings));
            status = r.done ? r.message : QString::fromUtf8("BACKUP NÃO REALIZADO");
            // When the opened copy source is damaged, the failure is not written into it and is
            // shown only on the status bar.
            if (!r.done && !copyFrom.damaged()) {
                data::Table erros(copyFrom, "erros");
                shell::logEvent(erros, now, kNotDone + QString(r.message).replace('\n', ' '));
            }
        } catch (const std::exception& e) {
            // The house could not even be opened: nothing can be logged in it.
            std::fprintf(stderr, "automatic backup not made: %s\n", e.what());
            status = QString::fromUtf8("BACKUP NÃO REALIZADO");
        }
        report(status);
    });
}

} // namespace settings::ui
