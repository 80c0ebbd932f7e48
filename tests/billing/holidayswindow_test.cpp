/*
 * Drives the holidays window through a fixture whose clock is fixed at 5 March 2026, 10:00. Two
 * holidays are entered through the new-entry panel, one is queried back by day and month, and OK
 * turns on the holiday for the session and for the main window's label. The rows are then deleted
 * one at a time until the grid is empty.
 */
#include "app/TFrm_Principal.h"
#include "billing/TFrm_feriados.h"
#include "appfixture.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

TEST(HolidayWindow, EnteredQueriedDeletedAndTodaysTakesEffectOnOK) {
    // The fixed date is why the "05"/"março" entry later counts as today once OK is pressed, while
    // the April one does not.
    testsupport::AppFixture f(false, QDateTime(QDate(2026, 3, 5), QTime(10, 0, 0)));
    auto& w = f.app->window<billing::TFrm_feriados>();
    // The lambda reads the grid's model on every call, so each count sees the rows as they are
    // after the last button.
    auto rows = [&] { return w.DBGrid1->model()->rowCount(); };
    auto enter = [&](const QString& dia, const QString& mes, const QString& what) {
        QTest::mouseClick(w.Button_novo, Qt::LeftButton);
        ASSERT_TRUE(w.Panel_novo->isVisibleTo(&w));
        w.ComboBox_novoDia->setCurrentText(dia);
        w.ComboBox_novoMes->setCurrentText(mes);
        w.Edit_descricao->setText(what);
        QTest::mouseClick(w.Button_confirmar, Qt::LeftButton);
    };
    w.abrir();
    EXPECT_EQ(rows(), 0);
    // Index 2 is the third month, and the combo offers it in the same spelling the new-entry panel
    // stores.
    EXPECT_EQ(w.ComboBox_mes->itemText(2), QString::fromUtf8("março")) << "the query offers the stored form";
    enter("05", QString::fromUtf8("março"), "Aniversário da cidade");
    enter("05", "abril", "Outro mês");
    EXPECT_FALSE(w.Panel_novo->isVisibleTo(&w));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(w.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Mês"));

    // "Consultar" finds what "Confirmar" stored.
    w.ComboBox_dia->setCurrentText("05");
    w.ComboBox_mes->setCurrentText(QString::fromUtf8("março"));
    QTest::mouseClick(w.Button_consultar, Qt::LeftButton);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(w.DBGrid1->model()->index(0, 2).data().toString(), QString::fromUtf8("Aniversário da cidade"));
    // After the query, the holidays table is left unfiltered.
    EXPECT_FALSE(f.h().Tbferiados.filtered());

    // Not a holiday for the charges until "OK".
    EXPECT_FALSE(f.app->session.isHoliday());
    QTest::mouseClick(w.Button_OK, Qt::LeftButton);
    EXPECT_TRUE(f.app->session.isHoliday());
    EXPECT_EQ(f.app->Frm_Principal->RxLabel_feriado->text(), QString::fromUtf8("Aniversário da cidade"));
    EXPECT_FALSE(w.isVisible());

    // "Excluir" deletes the row under the cursor; an empty list does nothing.
    w.abrir();
    // Deleting row 1 leaves only the "março" row, as the next check shows.
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    QTest::mouseClick(w.Button_excluir, Qt::LeftButton);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(w.DBGrid1->model()->index(0, 1).data().toString(), QString::fromUtf8("março"));
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
    QTest::mouseClick(w.Button_excluir, Qt::LeftButton);
    // This third click finds the list empty and leaves the count at 0.
    QTest::mouseClick(w.Button_excluir, Qt::LeftButton);
    EXPECT_EQ(rows(), 0);
}
