#pragma once
// Access rights of an operator: "ACESSO1" holds one "1"/"0" character per guarded function,
// positions 1 to 16. A function is granted only by a "1" at its position; any other character,
// or a text too short to have that position, refuses it.
//
// The current operator is identified by the rowid of the "OPERADOR" row the last login found
// (App::operatorRowid; 0 means nobody). The name is not used for this: names may repeat and may be
// renamed, while the row stays the same one. Rights are read afresh from that row at every check,
// so a change made in the operator window (here or on another workstation) counts at the next
// check; a deleted row refuses everything.
#include "data/database.h"
#include "data/table.h"
#include <QString>
#include <array>

namespace operators {

constexpr int kPositions = 16;
using Flags = std::array<bool, kPositions>;   // index 0 is position 1

// What a new operator gets in "ACESSO1" and "ACESSO2" to "ACESSO5": it grants nothing.
inline const QString kNewOperatorRights = QStringLiteral("False");

// The rule for one position (counting from 1).
bool flagGranted(const QString& acesso1, int position);
// The access panel's check boxes from a flag string, and the sixteen characters they store.
Flags decodeFlags(const QString& acesso1);
QString encodeFlags(const Flags& flags);
// Every right: the first operator of a new house.
QString allRights();

// The access check: reads "ACESSO1" of the operator row `operatorRowid` afresh through a handle of
// its own (the shared operator handle keeps its cursor). Nobody (0) or a missing row: refused.
bool granted(data::Database& db, qint64 operatorRowid, int position);
// That operator's "ACESSO1", read afresh ("" for nobody or a missing row).
QString rightsOf(data::Database& db, qint64 operatorRowid);

// Puts the handle on the operator row with this rowid, opening it with every operator visible
// when needed. False when the row is not there (the handle is then on no particular row).
bool goToRow(data::Table& operators, qint64 rowid);

} // namespace operators
