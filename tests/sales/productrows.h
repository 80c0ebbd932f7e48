#pragma once
// A product row written straight into "Produtos", as another desk or an older version may have
// left it. Returns its rowid.
#include "data/database.h"
#include "data/table.h"

inline qint64 addProductRow(data::Database& db, const QString& nome, const QString& codigo, double valor = 1,
                            qint64 estoque = 10, double minimo = 5) {
    data::Table t(db, "Produtos");
    t.open();
    t.insert();
    t.setText("Nome", nome);
    t.setText("codigo", codigo);
    t.setNumber("Valor", valor);
    t.setInteger("Quantidade", estoque);
    t.setNumber("minimo", minimo);
    t.post();
    return t.rowid();
}
