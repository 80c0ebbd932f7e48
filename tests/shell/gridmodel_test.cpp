/*
 * Checks that a grid model shows each column of a table through that column's formatter, finds the
 * model row of a table rowid, and is read-only. It also checks that the rowid can still be reached
 * through a sorted and filtered proxy, both by mapping the row back to the source and by reading
 * Qt::UserRole.
 */
#include "shell/gridmodel.h"
#include "testsupport.h"
#include <QSortFilterProxyModel>
#include <gtest/gtest.h>

TEST(GridModel, ColumnsFormattersAndTheRowidThroughASortedView) {
    testsupport::TempDb d;
    data::Table& t = d.h->TbTipoquarto;
    t.open();
    for (const char* n : {"STANDARD", "LUXO", "MASTER"}) {
        t.insert();
        t.setText("nome", n);
        t.post();
    }
    const qint64 luxo = [&] {
        t.select(data::Filter().eq("nome", "LUXO"));
        const qint64 id = t.rowid();
        // Clears the filter so that the open before loading brings back all three rows, not only
        // LUXO.
        t.setFiltered(false);
        return id;
    }();
    shell::GridModel m({{"nome", "Tipo", {}}, {"nome", "Letras", [](const QString& v) { return QString::number(v.size()); }}});
    t.open();
    m.load(t);
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Tipo");
    EXPECT_EQ(m.index(1, 0).data().toString(), "LUXO");
    EXPECT_EQ(m.index(1, 1).data().toString(), "4");
    EXPECT_EQ(m.rowOf(luxo), 1);
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);

    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&m);
    sorted.sort(0);
    // STANDARD and MASTER have no "L" in them, so only LUXO is left in the view, at proxy row 0.
    sorted.setFilterFixedString("L");
    sorted.setFilterKeyColumn(0);
    ASSERT_EQ(sorted.rowCount(), 1);
    EXPECT_EQ(m.rowid(sorted.mapToSource(sorted.index(0, 0)).row()), luxo);
    EXPECT_EQ(sorted.index(0, 0).data(Qt::UserRole).toLongLong(), luxo);
}
