#pragma once
// Moving a house from its encrypted file to a PostgreSQL server, and checking a house on a server.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace data {

// What was copied into one table.
struct CopiedTable {
    QString name;
    qint64 rows = 0;
    qint64 moneyCents = 0;   // the sum of every money cell of the table, in cents
    qint64 pictureBytes = 0; // the bytes of every picture and blob cell of the table
};

struct Migration {
    bool createdHouse = false;   // the database held no house and the copy made it
    std::vector<CopiedTable> tables;
    qint64 rows() const;
};

// Copies every row of the house in the file `file` (opened with `key`, brought up to date as a
// desk would) into the server database `conninfo`, in one transaction of the server:
//   - a database without a house gets one (the same tables and indexes as `criar --servidor`);
//   - a house of this version whose tables hold no rows (its single records aside, which the
//     file's replace) takes the copy; any other house is refused, with nothing changed;
//   - every row keeps its key (rowid), pictures byte for byte, money to the cent; the keys of new
//     rows continue after the copied ones;
//   - before the commit the rows of each table, its money sum and its picture bytes are counted
//     on the server and compared with the file: a difference undoes everything.
// The file is read in one read transaction (desks may go on working on it meanwhile, what they
// commit after the start is not copied). Throws DbError with a message for the operator; a
// failure at any point leaves the server database as it was.
Migration migrateToServer(const QString& file, const QString& key, const QString& conninfo);

// Checks the house on the server `conninfo` without writing into it: its version, every table,
// column (with its type) and index the program uses, and, where the server offers its amcheck
// extension to this user, every index against its table and every table's pages. Returns what
// was checked, one line each; throws DbError naming the first fault found.
QStringList verifyServer(const QString& conninfo);

} // namespace data
