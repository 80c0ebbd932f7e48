/*
 * Tests for the product catalogue: search into a grid by name or code prefix, codes for new
 * products, the form's refusals and bounds, acts on a product found again by rowid, and the stock
 * warning. Each test builds its own temporary database, writes rows straight into "Produtos" with
 * addProductRow, then calls the sales functions and checks the file through table(). A second desk
 * is a second Database opened on the same path with the test key, so both desks see one file.
 */
#include "sales/products.h"
#include "productrows.h"
#include "testsupport.h"
#include <gtest/gtest.h>

using data::Money;

namespace {

// The grid's first column, row by row, in the order the search filled it.
QStringList names(const shell::GridModel& g) {
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r) out << g.text(r, 0);
    return out;
}

// The whole table as "codigo Nome Valor Quantidade Total minimo descicao", in storage order.
QStringList table(data::Database& db) {
    // A fresh Table on each call, so the result is what is on file and not what a desk's handle
    // holds.
    data::Table t(db, "Produtos");
    t.open();
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << QStringList{t.text("codigo"), t.text("Nome"), t.text("Valor"), t.text("Quantidade"), t.text("Total"),
                           t.text("minimo"), t.text("descicao")}
                   .join(' ');
    return out;
}

// The defaults form a valid product: 8,50 with 4 in stock is stored with a total of 34.
sales::ProductForm form(const QString& nome, const QString& valor = "8,50", const QString& estoque = "4",
                        const QString& minimo = "2", const QString& descicao = "gelada") {
    return {nome, valor, estoque, minimo, descicao};
}

} // namespace

TEST(ProductSearch, ListsByNameOrCodePrefixAnyCaseWithTypedWildcardsTakenLiterally) {
    testsupport::TempDb d;
    addProductRow(d.db, "COCA COLA", "1");
    addProductRow(d.db, "AGUA", "2");
    addProductRow(d.db, "Coxinha", "7");
    addProductRow(d.db, "SUCO", "CO5");
    addProductRow(d.db, "AXB", "10");
    addProductRow(d.db, "A_B", "11");
    addProductRow(d.db, "BRINDE", "%1");
    struct Case {
        QString typed;
        QStringList expected;
    };
    // "1" lists codes 10, 11 and 1 by prefix. "%" and "A_" are matched as plain characters: "%"
    // finds only code "%1", and "A_" finds A_B but not AXB. An empty search lists every product.
    const Case cases[] = {
        {"", {"AGUA", "AXB", "A_B", "BRINDE", "COCA COLA", "Coxinha", "SUCO"}},
        {"co", {"COCA COLA", "Coxinha", "SUCO"}},
        {"CO", {"COCA COLA", "Coxinha", "SUCO"}},
        {"1", {"AXB", "A_B", "COCA COLA"}},   // codes 10, 11 and 1
        {"%", {"BRINDE"}},
        {"A_", {"A_B"}},
        {"xyz", {}},
    };
    shell::GridModel grid(sales::catalogueColumns());
    for (const Case& c : cases) {
        const int n = sales::searchProducts(*d.h, c.typed, grid);
        EXPECT_EQ(names(grid), c.expected) << "typed: " << c.typed.toStdString();
        // The returned count is the number of rows the grid shows.
        EXPECT_EQ(n, c.expected.size());
    }
}

TEST(ProductCodes, ANewProductTakesTheLargestWholeNumberCodePlusOneAndAnEditKeepsItsCode) {
    testsupport::TempDb d;
    data::Table whole(d.db, "Produtos");
    // An empty table starts at "1".
    EXPECT_EQ(sales::nextProductCode(whole), "1");
    // Only 1, 2 and 7 are whole numbers; "abc", "" and "3.5" are passed over, so the next code is
    // 8.
    for (const char* code : {"1", "2", "7", "abc", "", "3.5"}) addProductRow(d.db, QString("P") + code, code);

    // The search lists nothing: the code still comes from the whole table.
    shell::GridModel grid(sales::catalogueColumns());
    // The grid is left empty, yet the next code is still 8.
    ASSERT_EQ(sales::searchProducts(*d.h, "ZZZ", grid), 0);
    const sales::Stored s = sales::storeProduct(*d.h, form("GUARANA"), 0);
    ASSERT_TRUE(s.refusal.isEmpty()) << s.refusal.toStdString();
    EXPECT_EQ(s.codigo, "8");
    EXPECT_EQ(table(d.db).last(), "8 GUARANA 8,5 4 34 2 gelada");

    // Editing changes everything the panel holds except the code.
    const sales::Stored e = sales::storeProduct(*d.h, form("GUARANA 2L", "10", "3", "1", "grande"), s.rowid);
    ASSERT_TRUE(e.refusal.isEmpty()) << e.refusal.toStdString();
    EXPECT_EQ(e.rowid, s.rowid);
    EXPECT_EQ(table(d.db).last(), "8 GUARANA 2L 10 3 30 1 grande");
    // Six rows written directly plus GUARANA make 7: the edit added no row.
    EXPECT_EQ(table(d.db).size(), 7);
    EXPECT_EQ(sales::storeProduct(*d.h, form("MATE"), 0).codigo, "9");
}

TEST(ProductCodes, TwoDesksOnOneFileNeverGetTheSameCode) {
    testsupport::TempDb a;
    data::Database otherDb;
    otherDb.open(a.path, testsupport::kKey);
    data::Handles other(otherDb);
    QStringList codes;
    // The desks take turns, and each sees the code the other just took, so the codes run 1 to 6
    // with no repeat.
    for (int round = 0; round < 3; ++round) {
        codes << sales::storeProduct(*a.h, form(QString("A%1").arg(round)), 0).codigo;
        codes << sales::storeProduct(other, form(QString("B%1").arg(round)), 0).codigo;
    }
    EXPECT_EQ(codes, (QStringList{"1", "2", "3", "4", "5", "6"}));
}

TEST(ProductForm, RefusalsComeInThePanelsOrderAndStoreNothing) {
    const QString kBadStock = QString::fromUtf8("Estoque inválido: digite um número inteiro de 0 a 999999");
    const QString kBadPrice =
        QString::fromUtf8("Valor inválido: digite o valor em reais, de 0,00 a 999.999,99, por exemplo 8,50");
    const QString kBadMinimum = QString::fromUtf8("Estoque mínimo inválido: digite um número inteiro de 0 a 999999");
    struct Case {
        sales::ProductForm f;
        QString refusal;
    };
    // A blank or spaces-only name is refused first, then a missing stock before a missing price.
    // Stock and minimum must be whole numbers from 0 to 999999. The price must be from 0,00 to
    // 999.999,99, with no sign, exponent or nan.
    const Case cases[] = {
        {{"", "", "", "", ""}, "Digite o produtio"},
        {{"   ", "8,50", "4", "", ""}, "Digite o produtio"},
        {{"COCA", "", "", "", ""}, "Digite o estoque"},
        {{"COCA", "", "4", "", ""}, "Digite o valor"},
        {{"COCA", "8,50", "2,5", "", ""}, kBadStock},
        {{"COCA", "8,50", "dez", "", ""}, kBadStock},
        {{"COCA", "8,50", "-3", "", ""}, kBadStock},
        {{"COCA", "8,50", "1000000", "", ""}, kBadStock},
        {{"COCA", "8,50", "2147483648", "", ""}, kBadStock},
        {{"COCA", "oito", "4", "", ""}, kBadPrice},
        {{"COCA", "-8,50", "4", "", ""}, kBadPrice},
        {{"COCA", "1.000.000,00", "4", "", ""}, kBadPrice},
        {{"COCA", "1e300", "4", "", ""}, kBadPrice},
        {{"COCA", "nan", "4", "", ""}, kBadPrice},
        {{"COCA", "8,50", "4", "1,5", ""}, kBadMinimum},
        {{"COCA", "8,50", "4", "-1", ""}, kBadMinimum},
    };
    testsupport::TempDb d;
    const qint64 existing = addProductRow(d.db, "AGUA", "1");
    for (const Case& c : cases) {
        EXPECT_EQ(sales::checkProduct(c.f), c.refusal);
        EXPECT_EQ(sales::storeProduct(*d.h, c.f, 0).refusal, c.refusal);
        EXPECT_EQ(sales::storeProduct(*d.h, c.f, existing).refusal, c.refusal);
    }
    // After every refusal the row written directly is unchanged, its empty total and description
    // included.
    EXPECT_EQ(table(d.db), QStringList{"1 AGUA 1 10  5 "});
    // An empty minimum is 0; the bounds themselves are taken.
    EXPECT_TRUE(sales::storeProduct(*d.h, {"GELO", "0", "0", "", ""}, 0).refusal.isEmpty());
    EXPECT_EQ(table(d.db).last(), "2 GELO 0 0 0 0 ");
    EXPECT_TRUE(sales::storeProduct(*d.h, {"GELO", "999.999,99", "999999", "999999", ""}, 0).refusal.isEmpty());
    // The total is price times stock: 999999,99 × 999999 = 999998990000,01.
    EXPECT_EQ(table(d.db).last(), "3 GELO 999999,99 999999 999998990000,01 999999 ");
}

TEST(ProductActs, ActOnTheRowFoundAfreshAndTouchNothingWithoutOne) {
    testsupport::TempDb d;
    const qint64 agua = addProductRow(d.db, "AGUA", "1");
    const QStringList before = table(d.db);
    // No current product (an empty list) or one another desk deleted: nothing is written.
    EXPECT_FALSE(sales::deleteProduct(*d.h, 0));
    EXPECT_FALSE(sales::setProductPhoto(*d.h, 0, "jpeg"));
    EXPECT_FALSE(sales::setProductPhoto(*d.h, agua + 1, "jpeg"));
    EXPECT_FALSE(sales::storeProduct(*d.h, form("X"), agua + 1).refusal.isEmpty());
    EXPECT_EQ(table(d.db), before);

    // Twenty bytes with a zero byte inside; the read back must match every byte.
    const QByteArray photo("\xff\xd8\xff\xe0 whole \0 bytes", 20);
    ASSERT_TRUE(sales::setProductPhoto(*d.h, agua, photo));
    EXPECT_EQ(sales::readProduct(*d.h, agua)->foto, photo);
    EXPECT_TRUE(sales::deleteProduct(*d.h, agua));
    EXPECT_FALSE(sales::readProduct(*d.h, agua));
    EXPECT_TRUE(table(d.db).isEmpty());
}

TEST(StockWarning, WarnsWhileTheStockIsNotAboveTheMinimum) {
    struct Case {
        qint64 estoque;
        double minimo;
        bool warns;
    };
    // The warning shows while the stock is at or below the minimum: 5 against 5 warns, 6 against 5
    // does not, and a negative stock warns.
    for (const Case& c : {Case{5, 5, true}, Case{6, 5, false}, Case{4, 5, true}, Case{0, 0, true}, Case{1, 0, false},
                          Case{-2, 0, true}}) {
        EXPECT_EQ(sales::stockWarning(c.estoque, c.minimo), c.warns ? "Estoque abaixo do Minimo " : "")
            << c.estoque << "/" << c.minimo;
    }
}
