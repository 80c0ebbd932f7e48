#include "app/TDataModule1.h"
#include "stay/elapsed.h"
#include "app/ui/app.h"
#include "shell/ui/guard.h"

namespace app {

using namespace shell;

TDataModule1::TDataModule1(App& app) : Tbquarto(app.db, "quantos"), app_(app) {
    setObjectName("DataModule1");
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(30000);
    on(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

void TDataModule1::Timer1Timer() {
    // Every other room moves on; the broken ones are logged and told once for the whole pass.
    const QList<stay::BrokenEntry> broken = stay::refreshElapsed(app_.db, Tbquarto, app_.clock.now());
    if (!broken.isEmpty()) app_.Trataerros(Timer1, stay::brokenEntriesMessage(broken));
}

} // namespace app
