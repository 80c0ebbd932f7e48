#pragma once
// The whole program with a few rooms, an operator and the cash register in a chosen state.
#include "app/TFrm_Principal.h"
#include "app/ui/roomboard.h"
#include "appfixture.h"
#include <QMap>

namespace boardtest {

struct Desk {
    explicit Desk(const QDateTime& now = QDateTime(QDate(2026, 3, 5), QTime(10, 0, 0))) : f(false, now) {}
    testsupport::AppFixture f;
    app::TFrm_Principal* w() { return f.app->Frm_Principal.get(); }
    data::Table& rooms() { return f.h().Tbquarto; }
    app::RoomBoard* board() { return w()->DBCtrlGrid1; }

    // A room as the file holds it, written by no act of this desk (nothing follows it, no repaint
    // is queued). The rooms handle is left on it.
    void addRoom(const QString& nome, const QString& estatus, const QMap<QString, QString>& more = {}) {
        const auto follower = f.app->db.changeListener();
        f.app->db.setChangeListener({});
        data::Table& q = rooms();
        q.insert();
        q.setText("Nome", nome);
        q.setText("numero", "NUMERO" + QString::number(++rooms_));
        q.setText("estatus", estatus);
        for (auto it = more.begin(); it != more.end(); ++it) q.setText(it.key(), it.value());
        q.post();
        f.app->db.setChangeListener(follower);
    }
    QString field(const QString& nome, const QString& name) {
        data::Table& q = rooms();
        const bool wasFiltered = q.filtered();
        const data::Filter old = q.filter();
        q.select(data::Filter().eq("nome", nome));
        QString v = q.text(name);
        q.close();
        q.setFiltered(false);
        q.setFilter(old);
        q.setFiltered(wasFiltered);
        q.open();
        return v;
    }
    void logIn() { f.app->session.logIn(0, "MARIA"); }
    // The register as the start-up leaves it: "Fechado" or an open shift.
    void setRegister(const QString& estatus) {
        data::Table& t = f.h().tbcaixaAbertura;
        t.open();
        t.edit();
        t.setText("estatus", estatus);
        t.setText("documento", "05032026100000");
        t.post();
        t.close();
        w()->Speed_VERCAIXA();
    }
    // Shows the main window at a size where the tiles have their full size.
    void showBoard() {
        w()->resize(1280, 900);
        w()->show();
        w()->repaintBoard();
    }
    int notices(const QString& text) const { return int(f.app->noticeLog.count(text)); }

private:
    int rooms_ = 0;
};

} // namespace boardtest
