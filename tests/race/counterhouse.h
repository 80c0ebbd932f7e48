#pragma once
// The house of the counter races (sales, stock entries, copies taken meanwhile): a fresh file whose
// key the desk processes read from the INI beside it, and a catalogue of one product every desk
// takes, "AGUA" (code "1", 1000 units), and one product of each desk d, "PRODUTO DESK<d>" (code
// "10<d>", 100 units), all at 4,00.
#include "data/settings.h"
#include "data/unitofwork.h"
#include "testsupport.h"
#include <QSettings>

struct CounterHouse : testsupport::TempDb {
    explicit CounterHouse(int desks) {
        if (!testsupport::onServer()) {   // a house on a server has no folder for a key
            QSettings ini(data::settingsPath(path), QSettings::IniFormat);
            ini.setValue("banco/chave", testsupport::kKey);
        }
        data::UnitOfWork work(db);
        auto& p = h->TbProdutos;
        p.open();
        auto product = [&](const QString& nome, const QString& codigo, qint64 stock) {
            p.insert();
            p.setText("Nome", nome);
            p.setText("codigo", codigo);
            p.setNumber("Valor", 4);
            p.setInteger("Quantidade", stock);
            p.post();
        };
        product("AGUA", "1", 1000);
        for (int d = 1; d <= desks; ++d) product(QString("PRODUTO DESK%1").arg(d), QString("10%1").arg(d), 100);
        work.commit();
    }
};
