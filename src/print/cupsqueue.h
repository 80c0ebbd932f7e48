#pragma once
// Tickets to a CUPS queue: one raw job (the printer's own bytes, no filter), through the CUPS
// server libcups finds (CUPS_SERVER, the client configuration, or the local scheduler).
#include <QByteArray>
#include <QString>

namespace print {

// Sends the bytes as one raw job to the queue; raises data::DbError when the server does not
// answer, does not know the queue, or refuses the job (a refused job is cancelled), telling why in
// Portuguese.
void sendToQueue(const QString& queue, const QByteArray& bytes);

} // namespace print
