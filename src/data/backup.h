#pragma once
// Copies of the database file: made from the live connection while other desks go on working,
// checked before they are trusted, and brought back into the live file in one unit of work.
#include "data/database.h"
#include <QString>

namespace data {

// Whether the two names reach one file: the same canonical path (a relative path, a link), or the
// same file on disk (a hard link). A name whose file does not exist yet is resolved by its folder.
bool sameFile(const QString& a, const QString& b);

// Writes an encrypted copy of the file `live` is connected to, with its key, format and page
// size, to `target`. The copy is made beside the target under a temporary name, checked (it opens
// with the key, passes the quick check, carries the file's version) and only then renamed into
// place, replacing an older copy of that name; a copy that fails leaves no file behind. A target
// that is the live file itself under any spelling (a relative path, a link) is refused. Throws
// DbError with a message for the operator; the key never appears in it.
// For a house on a server the copy is the server's own: pg_dump of the house's database in its
// custom format, written beside the target and checked with pg_restore before it is renamed
// into place. pg_dump and pg_restore are found in PATH, then in /usr/lib/postgresql/*/bin; they
// run without a shell, the connection given with --dbname and the password, if any, in their
// environment only.
void backupTo(Database& live, const QString& target);

// Whether `path` is a copy this program can restore: it opens with the key, passes the quick
// check, has every table of the program and a version this program reads. Throws DbError with
// a message for the operator otherwise; nothing is written into the file.
void checkBackup(const QString& path, const QString& key);

// Puts the rows of the copy at `source` (checked as by checkBackup, with the live file's key)
// into the file `live` is connected to, in one unit of work: every table is emptied and refilled,
// so that other desks see the restored rows at their next read and a restore that fails leaves
// the live file as it was. Columns the copy lacks (an older version) take their defaults. Once it
// is committed, this desk's change listener hears every table rewritten as a whole.
// For a house on a server the copy is one written by backupTo (pg_dump): pg_restore drops and
// makes again the house's tables from it in one transaction of the server (--single-transaction
// --clean --if-exists), so that a restore that fails leaves the house as it was. A desk in the
// middle of an act holds the restore up to ten seconds, then the restore gives up. The house's
// data version then rises past what every desk has seen.
void restoreFrom(Database& live, const QString& source);

// Puts a checked copy in place of a live file that can no longer be opened (a damaged file), for
// when every desk is closed: the copy (checked as by checkBackup with `key`) is written beside the
// file under a temporary name and renamed over it, and the damaged file is kept beside it as
// "<name>.danificado-AAAAMMDD-HHMMSS", whose name is returned. Refused, with nothing changed,
// while a program on this machine holds the file open. Throws DbError otherwise as backupTo.
QString replaceDamaged(const QString& live, const QString& source, const QString& key);

} // namespace data
