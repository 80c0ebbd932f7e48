#pragma once
// A generated house for the benchmarks: `rooms` rooms named "SUITE 001"..., every second one
// occupied since a morning entry spread over the minute. With `picturesInRows`, each room row
// also holds a copy of its status picture, as rooms did before tiles were drawn by status.
#include "data/database.h"
#include "data/handles.h"
#include "data/settings.h"
#include "data/unitofwork.h"
#include "dbtool.h"
#include "stay/roomstatus.h"
#include <QDateTime>

namespace bighouse {

// Adds the rooms to an open house (a file or a server's), in one unit of work.
inline void addRooms(data::Handles& h, int rooms, bool picturesInRows = false) {
    auto& q = h.Tbquarto;
    auto& img = h.TbImagem;
    data::UnitOfWork work(q.database());
    img.open();
    q.open();
    for (int i = 1; i <= rooms; ++i) {
        q.insert();
        q.setText("Nome", QString("SUITE %1").arg(i, 3, 10, QChar('0')));
        q.setText("numero", "NUMERO" + QString::number(i));
        const bool occupied = i % 2 == 0;
        q.setText("estatus", occupied ? stay::status::OCULPADO : stay::status::LIVRE);
        if (occupied) {
            q.setText("emtrada", "05/03/2026 " + QTime(8, 0, 0).addSecs(i * 67).toString("HH:mm:ss"));
            q.setText("codigoqaurto", QString("SUITE %1X").arg(i));
        }
        if (picturesInRows) q.setBlob("FOTO", img.blob(stay::pictureColumn(q.text("estatus"))));
        q.post();
    }
    q.close();
    img.close();
    work.commit();
}

inline void create(const QString& path, int rooms, bool picturesInRows = false) {
    tool::createDatabase(path, data::databaseKey(path), false);
    data::Database db;
    db.open(path, data::databaseKey(path));
    data::Handles h(db);
    addRooms(h, rooms, picturesInRows);
}

} // namespace bighouse
