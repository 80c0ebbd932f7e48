// Rows as a spreadsheet file: the byte-order mark, ";" between fields, CR LF, the texts as the grid
// shows them, and the fields that must be quoted.
#include "shell/csv.h"
#include <gtest/gtest.h>

TEST(Csv, FieldsSeparatedQuotedWhereNeededInUtf8) {
    const QByteArray got = shell::csv({"Descrição", "Total"}, {{"ÁGUA; GELO", "1.500,00"}, {"diz \"oi\"", "-3,50"},
                                                              {"duas\nlinhas", ""}});
    EXPECT_EQ(got, QByteArray("\xEF\xBB\xBF") + "Descri\xC3\xA7\xC3\xA3o;Total\r\n"
                                                "\"\xC3\x81GUA; GELO\";1.500,00\r\n"
                                                "\"diz \"\"oi\"\"\";-3,50\r\n"
                                                "\"duas\nlinhas\";\r\n");
}

// A grid's rows as shown: each column through its formatter (the decimal comma), captions as the
// header, hidden columns left out.
TEST(Csv, AGridAsItShowsItsRows) {
    shell::GridModel grid({{"a", "Produto"}, {"b", "Valor", [](const QString& s) { return s + ",00"; }}, {"c", "oculta"}});
    grid.loadTexts({{"CERVEJA", "7", "x"}, {"AGUA", "3", "y"}});
    EXPECT_EQ(shell::gridCsv(grid, {2}), QByteArray("\xEF\xBB\xBF") + "Produto;Valor\r\nCERVEJA;7,00\r\nAGUA;3,00\r\n");
}
