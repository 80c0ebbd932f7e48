#pragma once
// The print windows: the print settings and the report preview.
#include "print/report.h"
#include "shell/ui/windowregistry.h"

namespace print::ui {

inline constexpr shell::WindowId<shell::NoRequest> IMPRESSAO{"frm_impressao"};
inline constexpr shell::WindowId<ReportLayout> PREVIEW{"FrmRelMaster"};

void registerWindows(shell::WindowRegistry& reg);

} // namespace print::ui
