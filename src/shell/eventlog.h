#pragma once
// The event log of errors that no operation handled.
#include "data/handles.h"
#include <QDateTime>

namespace shell {

// Appends the upper-cased message (cut to the field's 600 characters) with the date and time;
// the database key, should a message carry it, is put as "***".
void logEvent(data::Handles& h, const QDateTime& now, const QString& message);
// The same into a handle of "erros" on a connection of its own.
void logEvent(data::Table& erros, const QDateTime& now, const QString& message);
// True when the message reports an invalid date, in any letter case.
bool isInvalidDateMessage(const QString& message);

} // namespace shell
