#pragma once
// The automatic backup: when "config"."backup" is "Sim", a copy of the house goes into the folder
// "config"."local" after each cash closing this desk confirms and when the desk shuts down. The
// copy is made on a thread of its own, over a connection of its own, so that neither the closing
// nor the shutdown waits for it: the operator sees "INICIANDO BACKUP" and then "BACKUP CONCLUIDO"
// on the main window's status bar, and a copy that could not be made is logged in "erros". At the
// end of the run the program waits for a copy still being written, after its windows are gone.
#include <QObject>
#include <QString>
#include <memory>
#include <thread>
#include <vector>

namespace shell {
class Desk;
}

namespace settings::ui {

class AutoBackup : public QObject {
public:
    explicit AutoBackup(shell::Desk& desk);
    ~AutoBackup() override;   // waits for the copies still being written

    // Starts a copy when the house asks for one; never waits for it. A folder that is not there
    // is logged and nothing is copied.
    void start();
    // Waits for every copy started so far (tests, and the end of the run).
    void wait();

private:
    void report(const QString& status);
    shell::Desk& desk_;
    std::vector<std::thread> running_;
};

} // namespace settings::ui
