/*
 * Registers the print settings window and the report preview under their window ids.
 */
#include "print/ui/windows.h"
#include "print/Tfrm_impressao.h"
#include "print/ui/TFrmRelMaster.h"

namespace print::ui {

void registerWindows(shell::WindowRegistry& reg) {
    reg.add<Tfrm_impressao>(IMPRESSAO);
    reg.add<TFrmRelMaster>(PREVIEW);
}

} // namespace print::ui
