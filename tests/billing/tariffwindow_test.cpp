#include "app/TFrm_Principal.h"
#include "billing/TfrM_CONDIGURACOESVALOES.h"
#include "billing/tariffs.h"
#include "testsupport.h"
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
        data::Table& t = f.h().TbTipoquarto;
        t.open();
        t.insert();
        t.setText("nome", "LUXO");
        t.post();
        t.close();
    }
    auto& w = *f.app->frM_CONDIGURACOESVALOES;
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
    EXPECT_EQ(billing::lookupTariff(f.h(), "LUXO", "QUINTA", false).hora2, data::Money());

    w.CurrencyEdit_trolerancia->setValue(20);
    QTest::mouseClick(w.Button_OK, Qt::LeftButton);
    EXPECT_EQ(billing::readTolerance(f.h()), 20);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(f.app->Frm_Principal->Timer1->isActive()) << "leaving re-arms the board's clock";

    // "Limpar" removes the chosen type's rows.
    w.abrir();
    w.DBLookupComboBox2->setCurrentIndex(0);
    w.DBLookupComboBox2Click();
    QTest::mouseClick(w.Button_limpar, Qt::LeftButton);
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
    EXPECT_TRUE(w.Panel3->isVisibleTo(&w));
    w.close();
}
