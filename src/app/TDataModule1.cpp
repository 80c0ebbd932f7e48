#include "app/TDataModule1.h"
#include "app/elapsed.h"
#include "app/ui/app.h"
#include "app/ui/guard.h"
#include "data/unitofwork.h"

namespace app {

TDataModule1::TDataModule1(App& app) : Tbquarto(app.db, "quantos"), app_(app) {
    setObjectName("DataModule1");
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(30000);
    on(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

void TDataModule1::Timer1Timer() {
    // A room whose entry text is broken ends the pass there; the rooms after it keep their
    // values until the broken record is corrected.
    // The whole pass is one write, so that a big house costs one sync, not one per room; what a
    // broken room stops is kept up to that room, as if each room were written on its own.
    const QDateTime now = app_.clock.now();
    data::UnitOfWork work(app_.db);
    try {
        if (!Tbquarto.isOpen()) Tbquarto.open();
        Tbquarto.first();
        const int count = Tbquarto.recordCount();
        for (int i = 0; i < count; ++i) {
            atualizar_valor(Tbquarto, now);
            Tbquarto.next();
        }
    } catch (...) {
        work.commit();
        throw;
    }
    work.commit();
}

} // namespace app
