#pragma once
// The database engine: SQLite with SQLite3 Multiple Ciphers' encryption, built from its
// amalgamation (see CMakeLists.txt). Everything that talks to the engine directly includes this.
#include "sqlite3.h"
#include <QByteArray>

namespace data {

// Files are in the SQLCipher 3 format: AES-256-CBC pages with an HMAC-SHA1 each, the key derived
// with 64000 rounds of PBKDF2-SHA1. Debian's `sqlcipher` shell reads them with
// PRAGMA key='...'; PRAGMA cipher_page_size=4096; (1024 for the former small pages).
// Sets that format and the page size on a connection just opened, then gives it the key; the
// engine's result code.
int keyConnection(sqlite3* db, const QByteArray& key, int pageSize);
// Only sets that format and page size for the next file given a key on this connection (the next
// ATTACH ... KEY); the engine's result code.
int prepareCipher(sqlite3* db, int pageSize);

} // namespace data
