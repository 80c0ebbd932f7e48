// The writing act every window runs: a recording the engine refuses is logged and told with the
// window's texts and nothing after it runs; a refusal is told between its own steps; a print-first
// that fails records nothing; only a recorded act reaches its done step.
#include "shell/ui/act.h"
#include "access/TFrm_Operador.h"
#include "appfixture.h"
#include "app/TFrm_Principal.h"
#include "billing/TFrm_fechamento.h"
#include "billing/TFrm_feriados.h"
#include "billing/TfrM_CONDIGURACOESVALOES.h"
#include "billing/tariffs.h"
#include "cash/Tfrm_despesas.h"
#include "cash/cashmoves.h"
#include "data/handles.h"
#include "data/table.h"
#include "print/Tfrm_impressao.h"
#include "print/printsettings.h"
#include "sales/TFrm_adcionar_produto.h"
#include "sales/TFrm_produtos.h"
#include "sales/lookup.h"
#include "scenario.h"
#include "settings/TFrm_empresa.h"
#include "settings/Tfrm_imagem_tela.h"
#include "settings/empresa.h"
#include "stay/Tfrm_novaCOnta.h"
#include <QTest>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using testsupport::AppFixture;

namespace {

const QString kShift = "caixa050303070809";

enum class Outcome { Recorded, ShiftClosed, Refused };

QString refusalText(Outcome o) {
    switch (o) {
    case Outcome::ShiftClosed: return "CAIXA FECHADO ABRA O CAIXA";
    case Outcome::Refused: return "Digite um valor";
    case Outcome::Recorded: break;
    }
    return {};
}

// The desk of the whole program with an open shift, and every step of an act writing what it does
// into `steps`, so that a test sees which steps ran and in which order against the messages shown.
struct Desk {
    AppFixture f;
    QStringList steps;
    QObject sender;

    Desk() { testsupport::openShift(f.h(), kShift); }

    shell::Act<Outcome> act(std::function<Outcome()> record) {
        shell::Act<Outcome> a;
        a.notRecorded = "O VALOR NÃO FOI GRAVADO";
        a.stays = "o valor continua na tela.";
        a.notPrinted = "O TICKET NÃO FOI IMPRESSO";
        a.settle = [this] { steps << "settle"; };
        a.record = [this, record = std::move(record)] {
            steps << "record";
            return record();
        };
        a.refusal = refusalText;
        a.beforeRefusal = [this](Outcome) { steps << "before:" + QString::number(messages().size()); };
        a.afterRefusal = [this](Outcome) { steps << "after:" + QString::number(messages().size()); };
        a.done = [this](Outcome) { steps << "done"; };
        return a;
    }
    // An entry of values on the shift, through its rule.
    Outcome recordEntry() {
        const cash::MoveOutcome o =
            cash::recordEntryOrExit(f.h(), {f.clock.now(), "JOAO", kShift}, data::Money::fromCents(5000));
        return o == cash::MoveOutcome::Recorded ? Outcome::Recorded : Outcome::ShiftClosed;
    }
    bool run(const shell::Act<Outcome>& a) { return shell::runAct(*f.app, &sender, a); }
    QStringList messages() const { return f.dialogs.messages(); }
    int count(const char* table) {
        data::Table t(f.app->db, table);
        return t.select(data::Filter());
    }
    QStringList logged() {
        QStringList out;
        data::Table t(f.app->db, "erros");
        t.open();
        for (t.first(); !t.eof(); t.next()) out << t.text("evento");
        return out;
    }
};

} // namespace

// The engine refusing the write: the error is logged once, the operator reads the window's head,
// the error and what stays as it was (no such line when the window names nothing), nothing is
// written, the waiting display is put away, and neither a refusal step nor the done step runs.
TEST(Act, AFailedRecordingIsLoggedAndToldAndEndsTheAct) {
    const struct {
        const char* name;
        QString stays, tail;
    } cases[] = {
        {"with what stays", "o valor continua na tela.", "\nNada foi gravado: o valor continua na tela."},
        {"nothing named", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d;
        const int rows = d.count("CAIXA");
        shell::Act<Outcome> a = d.act([&] { return d.recordEntry(); });
        a.stays = c.stays;
        bool recorded = true;
        {
            const auto broken = testsupport::failWrites(d.f.app->db, "BEFORE INSERT ON CAIXA");
            recorded = d.run(a);
        }
        EXPECT_FALSE(recorded);
        EXPECT_EQ(d.steps, (QStringList{"record", "settle"}));
        EXPECT_EQ(d.count("CAIXA"), rows) << "nothing written";
        const QStringList logged = d.logged();
        ASSERT_EQ(logged.size(), 1);
        ASSERT_EQ(d.messages().size(), 1);
        const QString shown = d.messages()[0];
        const QString head = QString::fromUtf8("O VALOR NÃO FOI GRAVADO: ");
        ASSERT_TRUE(shown.startsWith(head)) << shown.toStdString();
        ASSERT_TRUE(shown.endsWith(c.tail)) << shown.toStdString();
        const QString error = shown.mid(head.size(), shown.size() - head.size() - c.tail.size());
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(error.contains('\n'));
        EXPECT_EQ(logged[0], error.toUpper()) << "the error told is the error logged";
    }
}

// An act with no text for a failed recording leaves the failure to the handler's guard: nothing
// is told or logged here and nothing after the recording runs.
TEST(Act, WithoutAFailureTextTheEngineErrorGoesOnToTheGuard) {
    Desk d;
    shell::Act<Outcome> a = d.act([&] { return d.recordEntry(); });
    a.notRecorded.clear();
    {
        const auto broken = testsupport::failWrites(d.f.app->db, "BEFORE INSERT ON CAIXA");
        EXPECT_THROW(d.run(a), data::DbError);
    }
    EXPECT_EQ(d.steps, QStringList{"record"});
    EXPECT_TRUE(d.messages().isEmpty());
    EXPECT_TRUE(d.logged().isEmpty());
}

// A refusal, from the check before anything or from the recording: the waiting display goes, the
// step before the text runs before it is shown and the step after it after, and nothing more
// happens (after a refused check, neither the paper nor the recording).
TEST(Act, ARefusalIsToldBetweenItsStepsAndEndsTheAct) {
    const struct {
        const char* name;
        Outcome checked, recorded;
        QStringList steps;
        QString text;
    } cases[] = {
        {"refused by the recording", Outcome::Recorded, Outcome::ShiftClosed,
         {"check", "print", "record", "settle", "before:0", "after:1"}, "CAIXA FECHADO ABRA O CAIXA"},
        {"refused by the check", Outcome::Refused, Outcome::Recorded, {"check", "settle", "before:0", "after:1"},
         "Digite um valor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d;
        shell::Act<Outcome> a = d.act([&] { return c.recorded; });
        a.check = [&] {
            d.steps << "check";
            return c.checked;
        };
        a.print = [&] {
            d.steps << "print";
            return true;
        };
        EXPECT_FALSE(d.run(a));
        EXPECT_EQ(d.steps, c.steps);
        EXPECT_EQ(d.messages(), QStringList{c.text});
        EXPECT_TRUE(d.logged().isEmpty());
    }
}

// The paper first: a print the engine refuses is logged and told with the print head and what
// stays, a print the window itself gave up on (and told) just ends the act; either way nothing is
// recorded. A print that went lets the act record and reach its done step, with no message.
TEST(Act, APrintFirstThatFailsRecordsNothing) {
    const struct {
        const char* name;
        std::function<bool(Desk&)> print;
        bool recorded;
        QStringList steps, messages, logged;
    } cases[] = {
        {"the engine refuses the paper",
         [](Desk&) -> bool { throw data::DbError(QString::fromUtf8("Porta de impressão COM9 indisponível")); },
         false,
         {"settle"},
         {QString::fromUtf8("O TICKET NÃO FOI IMPRESSO: Porta de impressão COM9 indisponível\nNada foi gravado: o "
                            "valor continua na tela.")},
         {QString::fromUtf8("PORTA DE IMPRESSÃO COM9 INDISPONÍVEL")}},
        {"the window gave up on the paper and told it",
         [](Desk& d) {
             d.f.app->dialogs.message(QString::fromUtf8("A CONTA NÃO FOI IMPRESSA"));
             return false;
         },
         false,
         {"settle"},
         {QString::fromUtf8("A CONTA NÃO FOI IMPRESSA")},
         {}},
        {"the paper went",
         [](Desk& d) {
             d.steps << "print";
             return true;
         },
         true,
         {"print", "record", "done"},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d;
        const int rows = d.count("CAIXA");
        shell::Act<Outcome> a = d.act([&] { return d.recordEntry(); });
        a.print = [&] { return c.print(d); };
        EXPECT_EQ(d.run(a), c.recorded);
        EXPECT_EQ(d.steps, c.steps);
        EXPECT_EQ(d.messages(), c.messages);
        EXPECT_EQ(d.logged(), c.logged);
        EXPECT_EQ(d.count("CAIXA"), rows + (c.recorded ? 1 : 0));
    }
}

// After the act is recorded the paper may still fail: the error is logged and handed back for the
// window to tell in its own words; a paper that went hands back nothing.
TEST(Act, APrintAfterRecordingHandsBackItsError) {
    Desk d;
    EXPECT_EQ(shell::printAfterRecording(*d.f.app, &d.sender, [] { throw data::DbError("sem papel"); }), "sem papel");
    EXPECT_EQ(d.logged(), QStringList{"SEM PAPEL"});
    bool printed = false;
    EXPECT_EQ(shell::printAfterRecording(*d.f.app, &d.sender, [&] { printed = true; }), "");
    EXPECT_TRUE(printed);
    EXPECT_EQ(d.logged().size(), 1);
    EXPECT_TRUE(d.messages().isEmpty()) << "the window tells it";
}

// The stay code of the room named `nome`.
static QString stayIn(AppFixture& f, const char* nome) {
    data::Table q(f.app->db, "quantos");
    EXPECT_EQ(q.select(data::Filter().eq("Nome", nome)), 1);
    return q.text("codigoqaurto");
}

// A stay in SUITE 07 with two waters on its account, its account window opened from the board.
static void openAccountWithWater(AppFixture& f) {
    testsupport::openStay(f.app->db, f.h(), "SUITE 07", "NUMERO7", f.clock.now(), "BBB2222", "MARIA", kShift);
    testsupport::addRows(f.app->db, "Produtos", {{{"Nome", "AGUA"}, {"codigo", "99"}, {"valor", "3"}, {"Quantidade", "10"}}});
    ASSERT_EQ(testsupport::addItems(f.h(), stayIn(f, "SUITE 07"), "AGUA", 2), sales::AddOutcome::Created);
    f.app->Frm_Principal->Speed_VERCAIXA();
    f.app->Frm_Principal->checar_quarto("SUITE 07", stayIn(f, "SUITE 07"));
    ASSERT_TRUE(f.app->window<billing::TFrm_fechamento>().isVisible());
}

// Every window that writes tells a write the engine refuses the same way: its own head, the
// error, what stays as it was; the error logged; nothing of the act written. Each row fills the
// window as an operator would and presses its button while the write it makes fails.
TEST(Act, EveryWritingWindowTellsAFailedWriteAndWritesNothing) {
    using F = AppFixture;
    const struct {
        const char* name;
        std::function<void(F&)> prepare;   // before the failure: what the window needs to be there
        const char* failing;               // the write that fails
        std::initializer_list<const char*> tables;
        QString head, stays;
        std::function<void(F&)> act;
    } cases[] = {
        {"check-in (reserve)", {}, "BEFORE UPDATE ON quantos", {"quantos", "CAIXA"},
         QString::fromUtf8("A RESERVA NÃO FOI GRAVADA"), "o quarto continua como estava.",
         [](F& f) {
             auto& w = f.app->window<stay::Tfrm_novaCOnta>();
             w.abrir({"NUMERO2", "SUITE 02", "", "", true});
             w.Edit_RG1->setText("ABC1D23");
             QTest::mouseClick(w.dxButton3, Qt::LeftButton);
         }},
        {"check-in (maintenance)", {}, "BEFORE INSERT ON CAIXA", {"quantos", "CAIXA"},
         QString::fromUtf8("A MANUTENÇÃO NÃO FOI GRAVADA"), "o quarto continua como estava.",
         [](F& f) {
             auto& w = f.app->window<stay::Tfrm_novaCOnta>();
             w.abrir({"NUMERO2", "SUITE 02", "", "", true});
             QTest::mouseClick(w.dxButton5, Qt::LeftButton);
         }},
        {"operators", {}, "BEFORE INSERT ON OPERADOR", {"OPERADOR"}, QString::fromUtf8("O OPERADOR NÃO FOI GRAVADO"),
         "o cadastro de operadores continua como estava.",
         [](F& f) {
             auto& w = f.app->window<operators::TFrm_Operador>();
             w.abrir();
             f.dialogs.answers.push_back(QString("BIANCA"));
             QTest::mouseClick(w.dxButton3, Qt::LeftButton);
         }},
        {"holidays", {}, "BEFORE INSERT ON feriados", {"feriados"}, QString::fromUtf8("O FERIADO NÃO FOI GRAVADO"),
         "os feriados continuam como estavam.",
         [](F& f) {
             auto& w = f.app->window<billing::TFrm_feriados>();
             w.abrir();
             QTest::mouseClick(w.Button_novo, Qt::LeftButton);
             w.ComboBox_novoDia->setCurrentText("25");
             w.ComboBox_novoMes->setCurrentText("dezembro");
             w.Edit_descricao->setText("NATAL");
             QTest::mouseClick(w.Button_confirmar, Qt::LeftButton);
             EXPECT_TRUE(w.Panel_novo->isVisibleTo(&w)) << "the panel keeps what was typed";
         }},
        {"tariffs", [](F& f) { billing::storeTolerance(f.h(), 10); }, "BEFORE UPDATE ON config", {"config"},
         QString::fromUtf8("A TOLERÂNCIA NÃO FOI GRAVADA"), "os valores continuam como estavam.",
         [](F& f) {
             auto& w = f.app->window<billing::TfrM_CONDIGURACOESVALOES>();
             w.abrir();
             w.CurrencyEdit_trolerancia->setValue(25);
             QTest::mouseClick(w.Button_OK, Qt::LeftButton);
             EXPECT_TRUE(w.isVisible());
         }},
        {"expenses", {}, "BEFORE INSERT ON Despesas", {"Despesas"}, QString::fromUtf8("A DESPESA NÃO FOI GRAVADA"),
         "as despesas continuam como estavam.",
         [](F& f) {
             auto& w = f.app->window<cash::Tfrm_despesas>();
             w.abrir();
             QTest::mouseClick(w.dxButton3, Qt::LeftButton);
             w.Edit_desc->setText("LUZ");
             w.CurrencyEdit_valor->setValue(120);
             w.CurrencyEdit_quant->setValue(1);
             QTest::mouseClick(w.dxButton7, Qt::LeftButton);
             EXPECT_TRUE(w.Panel_despesa->isVisibleTo(&w)) << "the panel keeps what was typed";
         }},
        {"products", {}, "BEFORE INSERT ON Produtos", {"Produtos"}, QString::fromUtf8("O PRODUTO NÃO FOI GRAVADO"),
         "o cadastro de produtos continua como estava.",
         [](F& f) {
             auto& w = f.app->window<sales::TFrm_produtos>();
             w.abrir();
             QTest::mouseClick(w.dxButton3, Qt::LeftButton);
             w.Edit2->setText("COCADA BRANCA");
             w.CurrencyEdit2->setText("5,00");
             w.CurrencyEdit3->setText("7");
             QTest::mouseClick(w.dxButton6, Qt::LeftButton);
             EXPECT_FALSE(w.Panel1->isHidden()) << "the panel keeps what was typed";
         }},
        {"consumption", openAccountWithWater, "BEFORE UPDATE ON itensProdutos", {"itensProdutos", "Produtos"},
         QString::fromUtf8("O PRODUTO NÃO FOI LANÇADO"), "a conta continua como estava.",
         [](F& f) {
             data::Table p(f.app->db, "Produtos");
             ASSERT_EQ(p.select(data::Filter().eq("Nome", "AGUA")), 1);
             auto& w = f.app->window<sales::TFrm_adcionar_produto>();
             w.abrir({sales::MODO_CONTA, stayIn(f, "SUITE 07"), p.rowid(), "AGUA", {}, {}});
             w.Panel_quantidade->setText("2");
             QTest::keyClick(w.Panel_quantidade, Qt::Key_Return);
         }},
        {"account window (item)", openAccountWithWater, "BEFORE UPDATE ON itensProdutos", {"itensProdutos"},
         QString::fromUtf8("O ITEM NÃO FOI GRAVADO"), "a conta continua como estava.",
         [](F& f) {
             auto& w = f.app->window<billing::TFrm_fechamento>();
             w.selectItem(0);
             w.itemChange(billing::ItemChange::More);
         }},
        {"account window (overnight)", openAccountWithWater, "BEFORE UPDATE ON quantos", {"quantos"},
         QString::fromUtf8("O PERNOITE NÃO FOI GRAVADO"), "a conta continua como estava.",
         [](F& f) {
             auto& w = f.app->window<billing::TFrm_fechamento>();
             QTest::mouseClick(w.dxButton_pernoite, Qt::LeftButton);
         }},
        {"company", [](F& f) { settings::storeEmpresa(f.h().TbEmpresa, {}); }, "BEFORE UPDATE ON empresa", {"empresa"},
         QString::fromUtf8("OS DADOS DA EMPRESA NÃO FORAM GRAVADOS"), "os dados da empresa continuam como estavam.",
         [](F& f) {
             auto& w = f.app->window<settings::TFrm_empresa>();
             w.abrir();
             w.Edit_nome->setText("MOTEL SOL");
             QTest::mouseClick(w.Button_OK, Qt::LeftButton);
             EXPECT_TRUE(w.isVisible());
         }},
        {"print settings", [](F& f) { print::storePrintSettings(f.h().tmimpressao, {}); }, "BEFORE UPDATE ON impressao",
         {"impressao"}, QString::fromUtf8("A CONFIGURAÇÃO DE IMPRESSÃO NÃO FOI GRAVADA"),
         QString::fromUtf8("a configuração anterior continua valendo."),
         [](F& f) {
             auto& w = f.app->window<print::Tfrm_impressao>();
             w.abrir();
             QTest::mouseClick(w.dxButton1, Qt::LeftButton);
             EXPECT_TRUE(w.isVisible());
         }},
        {"status pictures", [](F& f) { print::storePrintSettings(f.h().tmimpressao, {}); }, "BEFORE UPDATE ON impressao",
         {"impressao"}, QString::fromUtf8("O IDIOMA NÃO FOI GRAVADO"), QString::fromUtf8("o idioma continua o mesmo."),
         [](F& f) {
             auto& w = f.app->window<settings::Tfrm_imagem_tela>();
             w.abrir();
             w.ComboBox_idioma->setCurrentIndex(1);
             QTest::mouseClick(w.Button_OK, Qt::LeftButton);
             EXPECT_TRUE(w.isVisible());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture f(true);
        f.app->session.logIn(0, "MARIA");
        testsupport::openShift(f.h(), kShift);
        if (c.prepare) ASSERT_NO_FATAL_FAILURE(c.prepare(f));
        const QString before = testsupport::dumpTables(f.app->db, c.tables);
        {
            const auto broken = testsupport::failWrites(f.app->db, c.failing);
            c.act(f);
        }
        ASSERT_EQ(f.dialogs.messages().size(), 1) << f.dialogs.messages().join(" | ").toStdString();
        const QString shown = f.dialogs.messages()[0];
        EXPECT_TRUE(shown.startsWith(c.head + ": ")) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith("\nNada foi gravado: " + c.stays)) << shown.toStdString();
        EXPECT_EQ(testsupport::dumpTables(f.app->db, c.tables), before) << "nothing written";
        data::Table erros(f.app->db, "erros");
        EXPECT_EQ(erros.select(data::Filter()), 1) << "the error logged once";
    }
}
