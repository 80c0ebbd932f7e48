/*
 * Exercises the tariff window over the config_valores table for a room type the tests insert
 * themselves: making a type's rows, editing prices in the grid, keeping the tolerance with OK,
 * clearing rows after a question, and making only the missing rows. Each test adds LUXO to
 * TbTipoquarto, stops the main window's Timer1, opens the window with abrir and picks the type by
 * setting the combo index and then calling DBLookupComboBox2Click, so the grid and labels refer to
 * LUXO. Dialog answers are scripted ahead in dialogs.yesNo, and the window's prompts are read back
 * from dialogs.asked and dialogs.messages.
 */
#include "app/TFrm_Principal.h"
#include "billing/TfrM_CONDIGURACOESVALOES.h"
#include "billing/tariffs.h"
#include "appfixture.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

TEST(TariffWindow, ANewTypeGetsItsRowsPricesAreEditedInPlaceAndOKKeepsTheTolerance) {
    testsupport::AppFixture f;
    {
        // LUXO is the only room type, so the combo below has exactly one entry.
        data::Table& t = f.h().TbTipoquarto;
        t.open();
        t.insert();
        t.setText("nome", "LUXO");
        t.post();
        t.close();
    }
    auto& w = f.app->window<billing::TfrM_CONDIGURACOESVALOES>();
    // Stopped here so that the check after OK shows that leaving the window starts it again.
    f.app->Frm_Principal->Timer1->stop();
    w.abrir();
    EXPECT_TRUE(w.Panel3->isVisibleTo(&w)) << "covered until a type is chosen";
    ASSERT_EQ(w.DBLookupComboBox2->count(), 1);
    w.DBLookupComboBox2->setCurrentIndex(0);
    w.DBLookupComboBox2Click();
    EXPECT_TRUE(w.Panel3->isVisibleTo(&w)) << "a type without rows stays covered";
    EXPECT_TRUE(w.Speed_novovalor->isVisibleTo(&w));

    QTest::mouseClick(w.Speed_novovalor, Qt::LeftButton);
    EXPECT_FALSE(w.Panel3->isVisibleTo(&w));
    // Speed_novovalor made eight rows: DOMINGO at index 0 through SABADO at 6, then FERIADOS at 7.
    // Column 2 holds the first-two-hours price.
    auto* m = w.DBGrid1->model();
    ASSERT_EQ(m->rowCount(), 8);
    EXPECT_EQ(m->index(7, 1).data().toString(), "FERIADOS");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "2 h");
    EXPECT_EQ(w.Label_tipo->text(), "LUXO");
    EXPECT_EQ(w.Label_dia->text(), "DOMINGO");

    // Thursday's first two hours typed in the grid: stored at once, and the lookup sees it.
    EXPECT_TRUE(m->setData(m->index(4, 2), "35,50"));
    EXPECT_EQ(billing::lookupTariff(f.h(), "LUXO", "QUINTA", false).hora1, data::Money::fromDouble(35.5));
    EXPECT_FALSE(m->setData(m->index(4, 3), "cinco")) << "a price that is not a number is refused";
    // hora2 still equals a default Money, which shows that the refused edit wrote nothing.
    EXPECT_EQ(billing::lookupTariff(f.h(), "LUXO", "QUINTA", false).hora2, data::Money());
    f.dialogs.asked.clear();

    w.CurrencyEdit_trolerancia->setValue(20);
    QTest::mouseClick(w.Button_OK, Qt::LeftButton);
    EXPECT_EQ(billing::readTolerance(f.h()), 20);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(f.app->Frm_Principal->Timer1->isActive()) << "leaving re-arms the board's clock";

    // "Limpar" removes the chosen type's rows.
    w.abrir();
    w.DBLookupComboBox2->setCurrentIndex(0);
    w.DBLookupComboBox2Click();
    // Scripts the answer to Limpar's question; after the yes, the grid is empty and Panel3 covers
    // it again.
    f.dialogs.yesNo = {true};
    QTest::mouseClick(w.Button_limpar, Qt::LeftButton);
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
    EXPECT_TRUE(w.Panel3->isVisibleTo(&w));
    w.close();
}

namespace {

// The program with the room type LUXO and the tariff window open on it.
struct TariffDesk : testsupport::AppFixture {
    // Same setup as the first test: LUXO as the only type and the board's timer stopped.
    TariffDesk() {
        data::Table& t = h().TbTipoquarto;
        t.open();
        t.insert();
        t.setText("nome", "LUXO");
        t.post();
        t.close();
        app->Frm_Principal->Timer1->stop();
    }
    billing::TfrM_CONDIGURACOESVALOES& w() { return app->window<billing::TfrM_CONDIGURACOESVALOES>(); }
    void chooseLuxo() {
        w().abrir();
        w().DBLookupComboBox2->setCurrentIndex(0);
        w().DBLookupComboBox2Click();
    }
    // The type's rows as "diasemana 1hora", in table order.
    QStringList rows() {
        // Reads the table directly instead of through the window, so it shows what is stored; rows
        // of other types are skipped in the loop.
        data::Table t(app->db, "config_valores");
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            if (t.text("Tipo") == "LUXO") out << t.text("diasemana") + " " + t.text("1hora");
        return out;
    }
};

} // namespace

// "Limpar" asks first; "no" deletes nothing, "yes" deletes the type's rows.
TEST(TariffWindow, LimparAsksAndNoKeepsEveryRow) {
    TariffDesk d;
    // The return value is the number of rows made: all eight, for a type that had none.
    ASSERT_EQ(billing::createTariffRows(d.h(), "LUXO"), 8);
    d.chooseLuxo();
    ASSERT_EQ(d.w().DBGrid1->model()->rowCount(), 8);
    const QStringList before = d.rows();

    // The "no" answer must leave both the stored rows and the grid unchanged.
    d.dialogs.yesNo = {false};
    QTest::mouseClick(d.w().Button_limpar, Qt::LeftButton);
    ASSERT_EQ(d.dialogs.asked.size(), 1u);
    EXPECT_EQ(d.dialogs.asked[0].kind, "question");
    EXPECT_EQ(d.dialogs.asked[0].title, "Limpar");
    EXPECT_EQ(d.dialogs.asked[0].text,
              QString::fromUtf8("Apagar todos os valores do tipo LUXO (8 linhas)? Os preços apagados não podem ser recuperados."));
    EXPECT_EQ(d.rows(), before);
    EXPECT_EQ(d.w().DBGrid1->model()->rowCount(), 8);

    d.dialogs.yesNo = {true};
    QTest::mouseClick(d.w().Button_limpar, Qt::LeftButton);
    EXPECT_TRUE(d.rows().isEmpty());
    d.w().close();
}

// A price that is not an amount the desk takes is refused on screen; the stored price stays.
TEST(TariffWindow, APriceThatIsNotAnAmountIsShownAsRefusedAndTheStoredOneStays) {
    TariffDesk d;
    billing::createTariffRows(d.h(), "LUXO");
    d.chooseLuxo();
    auto* m = d.w().DBGrid1->model();
    // Stores 40,00 as the baseline; rows() shows it as "DOMINGO 40", the stored number as text.
    ASSERT_TRUE(m->setData(m->index(0, 2), "40,00"));
    const struct {
        const char* typed;
        bool stored;
        const char* after;   // "diasemana 1hora" of the row
    } cases[] = {{"abc", false, "DOMINGO 40"},   {"-5", false, "DOMINGO 40"},   {"1.000.000,00", false, "DOMINGO 40"},
                 {"1e300", false, "DOMINGO 40"}, {"nan", false, "DOMINGO 40"}, {"45,5", true, "DOMINGO 45,5"},
                 {"", true, "DOMINGO "},         {"40", true, "DOMINGO 40"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        d.dialogs.asked.clear();
        EXPECT_EQ(m->setData(m->index(0, 2), c.typed), c.stored);
        EXPECT_EQ(d.rows().value(0), c.after);
        if (c.stored) {
            EXPECT_TRUE(d.dialogs.messages().isEmpty());
        } else {
            EXPECT_EQ(d.dialogs.messages(),
                      QStringList{QString::fromUtf8("\"%1\" não é um valor válido. Digite o valor em reais, de 0,00 a "
                                                    "999.999,99. O valor gravado foi mantido.")
                                      .arg(c.typed)});
            // After a refusal the grid cell shows the stored value again, not what was typed.
            EXPECT_EQ(m->index(0, 2).data().toString(), "40,00") << "the grid keeps showing what is stored";
        }
    }
    d.w().close();
}

// A type missing some of its eight rows is offered "Criar Valores", which makes only the missing
// ones; a row under a day name the lookup does not search for does not count.
TEST(TariffWindow, CriarValoresMakesOnlyTheMissingRows) {
    TariffDesk d;
    {
        data::Table t(d.app->db, "config_valores");
        t.open();
        // The lowercase "domingo" row is stored but does not count as DOMINGO, so DOMINGO is still
        // reported missing.
        for (const auto& [day, price] : {std::pair{"SEGUNDA", 30.0}, std::pair{"FERIADOS", 50.0}, std::pair{"domingo", 20.0}}) {
            t.insert();
            t.setText("Tipo", "LUXO");
            t.setText("diasemana", day);
            t.setNumber("1hora", price);
            t.post();
        }
    }
    EXPECT_EQ(billing::missingTariffDays(d.h(), "LUXO"),
              (QStringList{"DOMINGO", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO"}));
    d.chooseLuxo();
    EXPECT_FALSE(d.w().Panel3->isVisibleTo(&d.w()));
    ASSERT_TRUE(d.w().Speed_novovalor->isVisibleTo(&d.w()));
    QTest::mouseClick(d.w().Speed_novovalor, Qt::LeftButton);
    // The six missing days are added after the existing rows with price 0; the lowercase row
    // stays, which makes nine rows.
    EXPECT_EQ(d.rows(), (QStringList{"SEGUNDA 30", "FERIADOS 50", "domingo 20", "DOMINGO 0", "TERCA 0", "QUARTA 0",
                                     "QUINTA 0", "SEXTA 0", "SABADO 0"}));
    EXPECT_EQ(d.w().DBGrid1->model()->rowCount(), 9);
    EXPECT_FALSE(d.w().Speed_novovalor->isVisibleTo(&d.w())) << "nothing is missing any more";
    // Running it again adds nothing, since every day that is searched for now has a row.
    EXPECT_EQ(billing::createTariffRows(d.h(), "LUXO"), 0) << "a second time makes nothing";
    EXPECT_EQ(d.rows().size(), 9);
    d.w().close();
}
