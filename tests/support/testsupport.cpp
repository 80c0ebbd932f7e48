#include "testsupport.h"
#include "dbtool.h"
#include "data/singlerecord.h"

namespace testsupport {

QString dumpTables(data::Database& db, std::initializer_list<const char*> tables) {
    QString out;
    for (const char* table : tables) {
        data::Table t(db, table);
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            out += QString("%1 %2:").arg(table).arg(t.rowid());
            for (const auto& f : t.def().fields)
                if (f.type != data::FieldType::Blob && f.type != data::FieldType::Picture) out += t.text(f.name) + "|";
            out += "\n";
        }
    }
    return out;
}


void setSettings(data::Table& t, const std::vector<std::pair<QString, QString>>& values) {
    data::SingleRecord(t).write([&](data::Table& row) {
        for (const auto& [field, value] : values) row.setText(field, value);
    });
}

TempDb::TempDb(bool demo) {
    path = dir.filePath("dados.ABS");
    tool::createDatabase(path, kKey, demo);
    db.open(path, kKey);
    h = std::make_unique<data::Handles>(db);
}

} // namespace testsupport
