/*
 * Reads and writes the sound table. A lookup by file name returns the stored bytes, and an import
 * adds one row from a file on disk.
 */
#include "settings/sounds.h"
#include "data/dberror.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include <QFile>
#include <QFileInfo>

namespace settings {

std::optional<QByteArray> findSound(data::Handles& h, const QString& som) {
    return data::readOne(h.tbsom, data::Filter().eq("som", som), [](const data::Table& t) { return t.blob("nome"); });
}

void importSound(data::Handles& h, const QString& path) {
    QFile f(path);
    // An unreadable file raises before the unit of work begins, so nothing is written for it.
    if (!f.open(QIODevice::ReadOnly)) throw data::DbError(QString("Cannot open file \"%1\". %2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    data::Table& t = h.tbsom;
    data::UnitOfWork work(t.database());
    data::HandleScope keep(t);
    data::openOn(t, data::Filter());
    t.insert();
    t.setText("som", QFileInfo(path).fileName());
    t.setBlob("nome", bytes);
    t.post();
    work.commit();
}

} // namespace settings
