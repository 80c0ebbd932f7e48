#pragma once
// The event log of errors that no operation handled.
#include "data/handles.h"
#include <QDateTime>

namespace shell {

// Appends the upper-cased message (cut to the field's 600 characters) with the date and time.
void logEvent(data::Handles& h, const QDateTime& now, const QString& message);
// True when the message reports an invalid date, in any letter case.
bool isInvalidDateMessage(const QString& message);

} // namespace shell
