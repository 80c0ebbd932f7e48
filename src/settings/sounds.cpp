#include "settings/sounds.h"
#include "data/dberror.h"
#include "data/unitofwork.h"
#include <QFile>
#include <QFileInfo>

namespace settings {

std::optional<QByteArray> findSound(data::Handles& h, const QString& som) {
    data::Table& t = h.tbsom;
    std::optional<QByteArray> bytes;
    if (t.select(data::Filter().eq("som", som)) > 0) bytes = t.blob("nome");
    t.close();
    t.setFiltered(false);
    return bytes;
}

void importSound(data::Handles& h, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw data::DbError(QString("Cannot open file \"%1\". %2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    data::Table& t = h.tbsom;
    data::UnitOfWork work(t.database());
    t.close();
    t.setFiltered(false);
    t.open();
    t.insert();
    t.setText("som", QFileInfo(path).fileName());
    t.setBlob("nome", bytes);
    t.post();
    t.close();
    work.commit();
}

} // namespace settings
