#pragma once
#include <QByteArray>
#include <QString>

namespace tool {

// The status pictures of a new house, as bitmap files: one colour and symbol per status.
// status: "LIVRE", "OCULPADO", "LIMPANDO", "MANUTENCAO" or "RESERVADO".
QByteArray statusPicture(const QString& status);

// Creates a new database file with every table, the single records and the status pictures.
// With demo, also a believable house (room types, rooms, tariffs, products, company, holidays).
// Refuses to overwrite an existing file (DbError); makes the file's folder when it is missing.
// A libpq connection string in place of the path creates the house in that server database
// instead, which must hold none yet.
void createDatabase(const QString& path, const QString& key, bool demo);

} // namespace tool
