#pragma once
// Rooms for the elapsed-time tests: each starts with "velho" in the three fields the refresh
// writes, so that a room the refresh left alone shows "velho velho velho".
#include "data/table.h"
#include <QString>

namespace testsupport {

inline void addRoom(data::Table& t, const QString& nome, const QString& estatus, const QString& emtrada,
                    const QString& pernoite = {}) {
    t.insert();
    t.setText("Nome", nome);
    t.setText("estatus", estatus);
    t.setText("emtrada", emtrada);
    t.setText("pernoite", pernoite);
    t.setText("tempocorrido", "velho");
    t.setText("diaria", "velho");
    t.setText("quarto", "velho");
    t.post();
}

// The three refreshed fields of the room, blank-separated.
inline QString shown(data::Table& t, const QString& nome) {
    t.select(data::Filter().eq("nome", nome));
    QString s = t.text("tempocorrido") + " " + t.text("diaria") + " " + t.text("quarto");
    t.setFiltered(false);
    return s;
}

} // namespace testsupport
