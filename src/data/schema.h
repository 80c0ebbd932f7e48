#pragma once
// The stored shape of every table: names, types, sizes, in stored order.
// The database tool creates files from this declaration; nothing else creates tables.
#include <QHash>
#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace data {

enum class FieldType { Text, Money, Number, Integer, AutoInc, Date, Boolean, Blob, Picture, Memo };

struct FieldDef {
    QString name;
    FieldType type;
    int size = 0;          // characters, for Text
    bool required = false;
    int since = 0;         // the file version whose upgrade adds the column (0: created with its table)
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    QString orderBy;       // natural listing order; empty means insertion order
    bool singleRecord = false;
    bool orderUnique = false;   // no two rows share the orderBy value (a unique index holds it)

    const FieldDef* field(const QString& name) const;  // matched without regard to case
    int indexOf(const QString& name) const;             // -1 when unknown; blanks and case ignored

    QHash<QString, int> byName;        // exact names
    QHash<QString, int> byLowerName;   // names in lower case
};

// Version stamped into every file the tool creates (PRAGMA user_version). Files of an older
// version are brought up to this one when the program opens them, one version at a time.
constexpr int kSchemaVersion = 5;

const std::vector<TableDef>& schema();
const TableDef* findTable(const QString& name);     // exact name first, then without case
const TableDef& table(const QString& name);          // throws DbError when unknown

// SQL that creates every table and index of the schema.
std::vector<std::string> createStatements();
// The same on a PostgreSQL server: each table keyed by a "rowid" column of its own, text widths
// kept (varchar, compared and sorted by its bytes as on the file), money as numeric(15,2),
// pictures as bytea, dates as the file's ISO text; the house's version and data version in
// lv_casa; the indexes as the latest file version has them.
std::vector<std::string> serverCreateStatements();
// SQL that brings a file of version `fromVersion` to the next one (adds indexes; never touches
// rows), once the columns that version adds are there.
std::vector<std::string> upgradeStatements(int fromVersion);
// The column of a field as created ("name" TYPE ...).
QString columnSql(const FieldDef& f);
// The columns a file of the version before `version` lacks, by table.
std::vector<std::pair<QString, const FieldDef*>> addedColumns(int version);

} // namespace data
