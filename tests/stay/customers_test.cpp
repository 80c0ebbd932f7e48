// The customer register: adding and changing customers (one document per customer, decided inside
// the act), the search by document and the name the check-in takes from it.
#include "data/reader.h"
#include "stay/customers.h"
#include "testsupport.h"
#include <gtest/gtest.h>

using stay::CustomerForm;
using stay::CustomerOutcome;

namespace {

struct Register : testsupport::TempDb {
    // Adds a customer as the window's "Novo" does; the test fails when it is refused.
    qint64 add(const QString& rg, const QString& nome, const QString& operador = "ANA") {
        const stay::CustomerStored s = stay::storeCustomer(*h, {rg, nome, "BOM", "sem ocorrências"}, 0, operador);
        EXPECT_EQ(s.outcome, CustomerOutcome::Stored) << rg.toStdString();
        return s.rowid;
    }
    // Every customer as "rg|nome|estatus|ocorrencia|responsavel", in the register's order.
    QStringList rows() {
        QStringList out;
        data::rowsOf(h->QrClientes, data::Filter(), [&](const data::Table& c) {
            out << QStringList{c.text("rg"), c.text("nome"), c.text("estatus"), c.text("ocorrencia"), c.text("responsavel")}
                       .join('|');
        });
        return out;
    }
    QStringList listed(const QString& documento) {
        shell::GridModel grid(stay::customerColumns());
        stay::searchCustomers(*h, documento, grid);
        QStringList out;
        for (int r = 0; r < grid.rowCount(); ++r) out << grid.text(r, 0) + "|" + grid.text(r, 1);
        return out;
    }
};

} // namespace

// Each case stores one form (new, or over one of the two customers already there) and is either
// stored as the register keeps documents (upper case, no surrounding blanks, the operator as
// responsible) or refused with nothing written.
TEST(CustomerRegister, StoringNewAndChangedCustomers) {
    struct Case {
        const char* name;
        int editing;             // 0 new, 1 the first customer, 2 the second
        CustomerForm form;
        CustomerOutcome outcome;
        QStringList after;       // the register afterwards (unchanged when refused)
    };
    const QStringList before = {"RG111|ANA SOUZA|BOM|sem ocorrências|ANA", "RG222|JOAO LIMA|BOM|sem ocorrências|ANA"};
    const Case cases[] = {
        {"new, typed in lower case with blanks", 0, {"  rg333 ", "Carla Dias", "VIP", "pede toalhas"},
         CustomerOutcome::Stored, before + QStringList{"RG333|Carla Dias|VIP|pede toalhas|BETO"}},
        {"new with an apostrophe", 0, {"D'AVILA-1", "Rui D'Avila", "", ""}, CustomerOutcome::Stored,
         before + QStringList{"D'AVILA-1|Rui D'Avila|||BETO"}},
        {"new with another's document", 0, {"rg222", "OUTRO", "", ""}, CustomerOutcome::DuplicateDocument, before},
        {"new without a document", 0, {"   ", "SEM DOC", "", ""}, CustomerOutcome::EmptyDocument, before},
        {"a change keeping the document", 1, {"RG111", "ANA SOUZA SILVA", "RUIM", "quebrou o espelho"},
         CustomerOutcome::Stored,
         {"RG111|ANA SOUZA SILVA|RUIM|quebrou o espelho|BETO", "RG222|JOAO LIMA|BOM|sem ocorrências|ANA"}},
        {"a change to a free document", 2, {"rg999", "JOAO LIMA", "BOM", ""}, CustomerOutcome::Stored,
         {"RG111|ANA SOUZA|BOM|sem ocorrências|ANA", "RG999|JOAO LIMA|BOM||BETO"}},
        {"a change to another's document", 2, {"RG111", "JOAO LIMA", "", ""}, CustomerOutcome::DuplicateDocument,
         before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Register r;
        const qint64 ids[] = {0, r.add("RG111", "ANA SOUZA"), r.add("RG222", "JOAO LIMA")};
        const stay::CustomerStored s = stay::storeCustomer(*r.h, c.form, ids[c.editing], "BETO");
        EXPECT_EQ(s.outcome, c.outcome);
        EXPECT_EQ(r.rows(), c.after);
        if (c.outcome == CustomerOutcome::Stored && c.editing) EXPECT_EQ(s.rowid, ids[c.editing]) << "the same row";
        EXPECT_EQ(stay::customerRefusal(c.outcome).isEmpty(), c.outcome == CustomerOutcome::Stored);
    }
}

TEST(CustomerRegister, ADocumentLongerThanTheFieldIsComparedAsStored) {
    Register r;
    r.add("12345678901234567890-A", "PRIMEIRO");
    const stay::CustomerStored s = stay::storeCustomer(*r.h, {"12345678901234567890-B", "SEGUNDO", "", ""}, 0, "ANA");
    EXPECT_EQ(s.outcome, CustomerOutcome::DuplicateDocument) << "both are stored as the same 20 characters";
    EXPECT_EQ(r.rows().size(), 1);
}

TEST(CustomerRegister, AChangeOfACustomerDeletedMeanwhileWritesNothing) {
    Register r;
    const qint64 ana = r.add("RG111", "ANA");
    ASSERT_TRUE(stay::deleteCustomer(*r.h, ana));
    EXPECT_FALSE(stay::deleteCustomer(*r.h, ana)) << "gone already";
    EXPECT_EQ(stay::storeCustomer(*r.h, {"RG111", "ANA", "", ""}, ana, "BETO").outcome, CustomerOutcome::Gone);
    EXPECT_TRUE(r.rows().isEmpty());
}

TEST(CustomerRegister, AFailedWriteKeepsNothingAndLeavesTheHandleAsItWas) {
    Register r;
    r.add("RG111", "ANA");
    auto& c = r.h->QrClientes;
    data::openOn(c, data::Filter().eq("rg", "RG111"));
    const qint64 current = c.rowid();
    const QString before = testsupport::dumpTables(r.db, {"cliente"});
    {
        auto broken = testsupport::failWrites(r.db, "BEFORE INSERT ON cliente");
        EXPECT_THROW(stay::storeCustomer(*r.h, {"RG222", "JOAO", "", ""}, 0, "ANA"), std::exception);
    }
    EXPECT_EQ(testsupport::dumpTables(r.db, {"cliente"}), before);
    EXPECT_TRUE(c.filtered());
    EXPECT_EQ(c.rowid(), current);
    EXPECT_EQ(c.state(), data::Table::State::Browse);
}

// The search lists every customer for an empty document, also after a search that found one, and
// finds a document as typed (upper case) as data, never as part of a filter's text.
TEST(CustomerRegister, SearchByDocument) {
    Register r;
    r.add("RG111", "ANA");
    r.add("D'AVILA-1", "RUI");
    r.add("RG222", "JOAO");
    EXPECT_EQ(r.listed(""), (QStringList{"RG111|ANA", "D'AVILA-1|RUI", "RG222|JOAO"}));
    EXPECT_EQ(r.listed("rg222"), QStringList{"RG222|JOAO"});
    EXPECT_EQ(r.listed(""), (QStringList{"RG111|ANA", "D'AVILA-1|RUI", "RG222|JOAO"})) << "again after a search";
    EXPECT_EQ(r.listed("d'avila-1"), QStringList{"D'AVILA-1|RUI"});
    EXPECT_EQ(r.listed("RG"), QStringList{}) << "the whole document, not its beginning";
    EXPECT_EQ(r.listed("' OR '1'='1"), QStringList{});
    EXPECT_FALSE(r.h->QrClientes.isOpen()) << "the handle is put back as it was";
}

TEST(CustomerRegister, TheNameOfADocument) {
    Register r;
    r.add("RG111", "ANA SOUZA");
    r.add("RG222", "JOAO LIMA");
    EXPECT_EQ(stay::customerName(*r.h, "RG222"), "JOAO LIMA");
    EXPECT_EQ(stay::customerName(*r.h, "rg111 "), "ANA SOUZA");
    EXPECT_EQ(stay::customerName(*r.h, "RG333"), "");
    EXPECT_EQ(stay::customerName(*r.h, ""), "") << "an empty document is nobody, even with customers";
}

// The check-in's warning: only a customer whose status says "MAU PAGADOR" is one, found by the
// letters and digits of his document whichever way it was typed or stored.
TEST(CustomerRegister, ABadPayerIsFoundByHisDocumentHoweverItIsPunctuated) {
    Register r;
    const auto store = [&](const QString& rg, const QString& nome, const QString& estatus) {
        const auto s = stay::storeCustomer(*r.h, {rg, nome, estatus, ""}, 0, "ANA");
        ASSERT_EQ(s.outcome, CustomerOutcome::Stored) << rg.toStdString();
    };
    store("12345678909", "CARLOS DEVEDOR", "MAU PAGADOR");
    store("987.654.321-00", "PAULA ATRASO", "mau pagador - deve 2 diarias");
    store("11122233344", "BRUNO EM DIA", "BOM");
    store("ABC1D23", "", "MAU PAGADOR");
    const struct {
        const char* typed;
        const char* nome;   // nullptr: no warning
    } cases[] = {
        {"12345678909", "CARLOS DEVEDOR"},
        {"123.456.789-09", "CARLOS DEVEDOR"},
        {" 123 456 789 09 ", "CARLOS DEVEDOR"},
        {"98765432100", "PAULA ATRASO"},
        {"987.654.321-00", "PAULA ATRASO"},
        {"abc-1d23", ""},
        {"11122233344", nullptr},     // in good standing
        {"12345678900", nullptr},     // unknown document
        {"1234567890", nullptr},      // a part of a bad payer's document is not his
        {"", nullptr},
        {"...-", nullptr},            // punctuation alone is no document
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<stay::BadPayer> found = stay::badPayer(*r.h, c.typed);
        ASSERT_EQ(found.has_value(), c.nome != nullptr);
        if (c.nome) EXPECT_EQ(found->nome, c.nome);
    }
    EXPECT_FALSE(r.h->QrClientes.isOpen()) << "the handle is put back as it was";
    EXPECT_EQ(stay::badPayerWarning({"CARLOS DEVEDOR", "12345678909"}),
              QString::fromUtf8("ATENÇÃO: CLIENTE MARCADO COMO MAU PAGADOR\nCARLOS DEVEDOR (12345678909)"));
    EXPECT_EQ(stay::badPayerWarning({"", "ABC1D23"}),
              QString::fromUtf8("ATENÇÃO: CLIENTE MARCADO COMO MAU PAGADOR\nABC1D23"));
}
