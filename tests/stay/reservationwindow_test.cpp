// The reservation window, reached from "Reservas" in the settings menu: taking and changing
// reservations, and "ABRIR CONTA", which opens the stay as a check-in does; and the board's tile of
// a room reserved for one of them.
#include "app/TFrm_Principal.h"
#include "app/ui/roomboard.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "settings/Tfrm_configuracoes.h"
#include "shell/ui/radiogroup.h"
#include "stay/TFrm_reserva.h"
#include "stay/accountopening.h"
#include "stay/reservations.h"
#include "stay/Tfrm_novaCOnta.h"
#include "appfixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using data::Filter;
using stay::ReservationMark;

namespace {

const QString kShift = "caixa050303080000";

// The demonstration house at 05/03/2026 10:00:00 with an operator (no rights at all) at the desk.
struct Desk : testsupport::AppFixture {
    Desk() : AppFixture(true) {
        testsupport::loginOperator(*this, "MARIA", "0000000000000000");
        menu = &app->window<settings::Tfrm_configuracoes>();
        w = &app->window<stay::TFrm_reserva>();
    }
    settings::Tfrm_configuracoes* menu;
    stay::TFrm_reserva* w;

    void openRegister() {
        testsupport::openShift(h(), kShift);
        app->Frm_Principal->Speed_VERCAIXA();
    }
    void openFromMenu() {
        menu->abrir();
        QTest::mouseClick(menu->Button_reservas, Qt::LeftButton);
    }
    // "Nova", the panel filled in, "CONFIRMAR".
    void reserve(const QString& documento, const QString& nome, const QString& quarto, int days = 2,
                 bool confirmado = true, double advance = 80) {
        QTest::mouseClick(w->Button_nova, Qt::LeftButton);
        QTest::keyClicks(w->Edit_documento, documento);
        QTest::keyClicks(w->Edit_nome, nome);
        w->Spin_pessoas->setValue(2);
        w->Edit_telefone->setText("(11) 5555-0101");
        w->Currency_entrada->setValue(advance);
        w->Combo_quarto->setCurrentIndex(w->Combo_quarto->findText(quarto));
        w->Date_entrada->setDate(QDate(2026, 3, 6));
        w->Date_saida->setDate(QDate(2026, 3, 6).addDays(days));
        w->RadioGroup_tarifa->setItemIndex(1);
        w->RadioGroup_confirmado->setItemIndex(confirmado ? 0 : 1);
        QTest::mouseClick(w->Button_confirmar, Qt::LeftButton);
    }
    // The list as "Hospede|Quarto|Tipo" per row.
    QStringList listed() {
        QStringList out;
        for (int r = 0; r < w->list().rowCount(); ++r)
            out << w->list().text(r, 2) + "|" + w->list().text(r, 5) + "|" + w->list().text(r, 9);
        return out;
    }
    void select(int row) { w->DBGrid1->setCurrentIndex(w->list().index(row, 0)); }
    QString room(const QString& nome, const char* field) {
        return data::readOne(h().Tbquarto, Filter().eq("nome", nome), [&](const data::Table& q) { return q.text(field); })
            .value_or("(no room)");
    }
    QByteArray statusPicture(const char* column) {
        data::Table imagem(h().Tbquarto.database(), "imagem");
        imagem.open();
        return imagem.blob(column);
    }
    int stayRows(const QString& quarto) {
        return data::countOf(h().TbCaixa, Filter().eq("Quarto", quarto).eq("tipoentrada", "HORAS"));
    }
};

} // namespace

// "Reservas" opens the window for any operator at the desk; it lists the reservations still to
// come that were saved today.
TEST(ReservationWindow, OpensFromTheSettingsMenuOnTodaysReservationsStillToCome) {
    Desk d;
    d.openFromMenu();
    ASSERT_TRUE(d.w->isVisible());
    EXPECT_FALSE(d.menu->isVisible());
    EXPECT_TRUE(d.dialogs.messages().isEmpty()) << "no right asked";
    EXPECT_EQ(d.w->DateEdit_inicio->date(), QDate(2026, 3, 5));
    EXPECT_EQ(d.w->DateEdit_fim->date(), QDate(2026, 3, 5));
    EXPECT_EQ(d.w->RadioGroup_hospedados->itemIndex(), 1);
    EXPECT_EQ(d.w->RadioGroup_cancelados->itemIndex(), 1);
    EXPECT_EQ(d.w->RadioGroup_confirmados->itemIndex(), 2);

    // With nothing listed, every button on the current reservation does nothing.
    for (QPushButton* b : {d.w->Button_editar, d.w->Button_excluir, d.w->Button_abrir})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(d.w->Panel_registro->isHidden());
    EXPECT_TRUE(d.w->Panel_abertura->isHidden());
    EXPECT_TRUE(d.dialogs.asked.empty());

    // The register is closed: reservations without an advance.
    d.reserve("rg555", "ana souza", "SUITE 02", 2, true, 0);
    d.reserve("rg777", "joao lima", "SUITE 03", 7, false, 0);
    EXPECT_TRUE(d.w->Panel_registro->isHidden());
    EXPECT_EQ(d.listed(), (QStringList{"ANA SOUZA|SUITE 02|Diaria", "JOAO LIMA|SUITE 03|Diaria"}));
    EXPECT_EQ(d.w->marks(), (std::vector<ReservationMark>{ReservationMark::Confirmed, ReservationMark::Plain}));
    EXPECT_EQ(d.w->list().text(1, 8), "7") << "Permanência";
    QTest::mouseClick(d.w->Button_OK, Qt::LeftButton);
    EXPECT_FALSE(d.w->isVisible());
}

// "Editar" shows the reservation as stored and confirming changes it in place; the days follow
// the two dates as they change.
TEST(ReservationWindow, EditShowsTheReservationAndChangesIt) {
    Desk d;
    d.openFromMenu();
    d.reserve("RG555", "ANA SOUZA", "SUITE 02", 2, true, 0);
    d.select(0);
    QTest::mouseClick(d.w->Button_editar, Qt::LeftButton);
    ASSERT_FALSE(d.w->Panel_registro->isHidden());
    EXPECT_EQ(d.w->Panel_registro_titulo->text(), "EDITAR REGISTRO");
    EXPECT_EQ(d.w->Edit_nome->text(), "ANA SOUZA");
    EXPECT_EQ(d.w->Edit_documento->text(), "RG555");
    EXPECT_EQ(d.w->Spin_pessoas->value(), 2);
    EXPECT_EQ(d.w->Combo_quarto->currentText(), "SUITE 02");
    EXPECT_EQ(d.w->Date_entrada->date(), QDate(2026, 3, 6));
    EXPECT_EQ(d.w->Date_saida->date(), QDate(2026, 3, 8));
    EXPECT_EQ(d.w->Label_dias->text(), "2");
    EXPECT_EQ(d.w->RadioGroup_tarifa->itemIndex(), 1);
    EXPECT_EQ(d.w->Currency_entrada->value(), 0);
    EXPECT_EQ(d.w->RadioGroup_confirmado->itemIndex(), 0);
    d.w->Date_entrada->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(d.w->Label_dias->text(), "7");
    d.w->Combo_quarto->setCurrentIndex(d.w->Combo_quarto->findText("SUITE 09"));
    EXPECT_EQ(d.w->Label_obsQuarto->text(), "Troca do chuveiro") << "the room's note";
    d.w->RadioGroup_tarifa->setItemIndex(3);
    QTest::mouseClick(d.w->Button_confirmar, Qt::LeftButton);
    EXPECT_EQ(d.listed(), QStringList{"ANA SOUZA|SUITE 09|Mensal"});
    EXPECT_EQ(d.w->list().text(0, 6), "01/03/2026");

    QTest::mouseClick(d.w->Button_editar, Qt::LeftButton);
    d.w->Check_cancelar->setChecked(true);
    QTest::mouseClick(d.w->Button_confirmar, Qt::LeftButton);
    EXPECT_TRUE(d.listed().isEmpty()) << "a cancelled reservation is not among those still to come";
    d.w->RadioGroup_cancelados->setItemIndex(0);
    QTest::mouseClick(d.w->Button_consultar, Qt::LeftButton);
    EXPECT_EQ(d.w->marks(), std::vector<ReservationMark>{ReservationMark::Cancelled});
    QTest::mouseClick(d.w->Button_abrir, Qt::LeftButton);
    EXPECT_EQ(d.dialogs.messages(), QStringList{"HOSPEDAGEM CANCELADA"});
    EXPECT_TRUE(d.w->Panel_abertura->isHidden());
    QTest::mouseClick(d.w->Button_excluir, Qt::LeftButton);
    EXPECT_TRUE(d.listed().isEmpty());
    EXPECT_EQ(data::countOf(d.h().TbReserva, Filter()), 0);
}

// "CONFIRMAR" on a panel that is no reservation tells why and keeps the panel as typed, to be put
// right; nothing is stored until it is.
TEST(ReservationWindow, AFormThatIsNoReservationStaysOnThePanel) {
    Desk d;
    d.openFromMenu();
    QTest::mouseClick(d.w->Button_nova, Qt::LeftButton);
    QTest::mouseClick(d.w->Button_confirmar, Qt::LeftButton);
    EXPECT_EQ(d.dialogs.messages(), QStringList{stay::savingRefusal(stay::ReservationSaved::NoGuest)});
    EXPECT_FALSE(d.w->Panel_registro->isHidden());
    QTest::keyClicks(d.w->Edit_nome, "ANA SOUZA");
    d.w->Combo_quarto->setCurrentIndex(d.w->Combo_quarto->findText("SUITE 02"));
    d.w->Date_entrada->setDate(QDate(2026, 3, 10));
    d.w->Date_saida->setDate(QDate(2026, 3, 6));
    d.dialogs.asked.clear();
    QTest::mouseClick(d.w->Button_confirmar, Qt::LeftButton);
    EXPECT_EQ(d.dialogs.messages(), QStringList{stay::savingRefusal(stay::ReservationSaved::LeavesBeforeArriving)});
    EXPECT_FALSE(d.w->Panel_registro->isHidden());
    EXPECT_EQ(d.w->Edit_nome->text(), "ANA SOUZA");
    EXPECT_EQ(data::countOf(d.h().TbReserva, Filter()), 0);
    d.w->Date_saida->setDate(QDate(2026, 3, 14));
    QTest::mouseClick(d.w->Button_confirmar, Qt::LeftButton);
    EXPECT_TRUE(d.w->Panel_registro->isHidden());
    EXPECT_EQ(d.listed(), QStringList{"ANA SOUZA|SUITE 02|Hora"});
}

// "ABRIR CONTA": the register must be open; the panel takes the reservation's room, tariff and
// advance payment; confirming opens the stay (room, stay code, the time row) and uses the
// reservation, which then cannot open another, also after "Editar".
TEST(ReservationWindow, AbrirContaOpensTheStayOnce) {
    Desk d;
    d.openFromMenu();
    d.reserve("RG555", "ANA SOUZA", "SUITE 02", 2, true, 0);
    d.select(0);
    d.app->noticeLog.clear();
    QTest::mouseClick(d.w->Button_abrir, Qt::LeftButton);
    EXPECT_EQ(d.app->noticeLog, QStringList{"CAIXA FECHADO ABRA O CAIXA"});
    EXPECT_TRUE(d.w->Panel_abertura->isHidden());

    // With the register open the advance is taken (by PIX) when the reservation is saved.
    d.openRegister();
    QTest::mouseClick(d.w->Button_editar, Qt::LeftButton);
    d.w->Currency_entrada->setValue(80);
    d.w->Combo_pagamento->setCurrentIndex(d.w->Combo_pagamento->findText("PIX"));
    QTest::mouseClick(d.w->Button_confirmar, Qt::LeftButton);
    EXPECT_EQ(d.app->noticeLog.last(), QString::fromUtf8("ADIANTAMENTO LANÇADO NO CAIXA"));
    EXPECT_EQ(data::countOf(d.h().TbCaixa, Filter().eq("tipoentrada", "ADIANTAMENTO").eq("tipopagamento", "PIX")), 1);
    QTest::mouseClick(d.w->Button_abrir, Qt::LeftButton);
    ASSERT_FALSE(d.w->Panel_abertura->isHidden());
    EXPECT_EQ(d.w->Combo_abrirQuarto->currentText(), "SUITE 02");
    EXPECT_EQ(d.w->Label_statusQuarto->text(), "LIVRE");
    EXPECT_EQ(d.w->Label_hospede->text(), "ANA SOUZA");
    EXPECT_EQ(d.w->RadioGroup_abrirTarifa->itemIndex(), 1);
    EXPECT_EQ(d.w->Currency_abrirEntrada->value(), 80);
    EXPECT_TRUE(d.w->Currency_abrirEntrada->isReadOnly()) << "the advance is booked already";

    // A room that is not free is refused and nothing is written.
    d.w->Combo_abrirQuarto->setCurrentIndex(d.w->Combo_abrirQuarto->findText("SUITE 09"));
    EXPECT_EQ(d.w->Label_statusQuarto->text(), "MANUTENCAO");
    QTest::mouseClick(d.w->Button_abrirConfirmar, Qt::LeftButton);
    EXPECT_EQ(d.dialogs.messages(), QStringList{"QUARTO NÃO DISPONIVEL"});
    EXPECT_TRUE(d.w->Panel_abertura->isHidden());
    EXPECT_EQ(d.stayRows("SUITE 09"), 0);

    QTest::mouseClick(d.w->Button_abrir, Qt::LeftButton);
    d.w->Edit_obs->setText("quer travesseiro extra");
    d.w->Check_pernoite->setChecked(true);
    d.clock.advance(5000);
    const QDateTime at = d.clock.now();
    QTest::mouseClick(d.w->Button_abrirConfirmar, Qt::LeftButton);
    EXPECT_TRUE(d.w->Panel_abertura->isHidden());
    EXPECT_EQ(d.app->noticeLog.last(), "Conta Aberta");
    EXPECT_EQ(d.room("SUITE 02", "estatus"), "OCULPADO");
    EXPECT_EQ(d.room("SUITE 02", "emtrada"), data::dateTimeText(at));
    EXPECT_EQ(d.room("SUITE 02", "OBS"), "quer travesseiro extra");
    EXPECT_EQ(d.room("SUITE 02", "pernoite"), "sim");
    EXPECT_EQ(d.room("SUITE 02", "valorinicio"), "80");
    const QString code = d.room("SUITE 02", "codigoqaurto");
    EXPECT_EQ(code, stay::stayCode("SUITE 02", at, ""));
    EXPECT_EQ(data::countOf(d.h().TbCaixa, Filter().eq("CODIGO", code).eq("tipoentrada", "HORAS")), 1);
    EXPECT_EQ(data::countOf(d.h().TbCaixa, Filter().eq("CODIGO", code).eq("tipoentrada", "ADIANTAMENTO")), 1)
        << "the advance goes with the stay";
    EXPECT_TRUE(testsupport::tileShows(*d.app, "SUITE 02", d.statusPicture("oculpado"))) << "the tile shows occupied";
    EXPECT_TRUE(d.listed().isEmpty()) << "no longer still to come";

    d.w->RadioGroup_hospedados->setItemIndex(2);
    QTest::mouseClick(d.w->Button_consultar, Qt::LeftButton);
    EXPECT_EQ(d.w->marks(), std::vector<ReservationMark>{ReservationMark::Hosted});
    QTest::mouseClick(d.w->Button_editar, Qt::LeftButton);
    QTest::mouseClick(d.w->Button_confirmar, Qt::LeftButton);
    EXPECT_EQ(d.w->marks(), std::vector<ReservationMark>{ReservationMark::Hosted}) << "still used after a change";
    d.dialogs.asked.clear();
    QTest::mouseClick(d.w->Button_abrir, Qt::LeftButton);
    EXPECT_EQ(d.dialogs.messages(), QStringList{"JÁ HOSPEDADO"});
    EXPECT_TRUE(d.w->Panel_abertura->isHidden());
    EXPECT_EQ(d.stayRows("SUITE 02"), 1);
}

// The advance taken with a reservation is fixed in the panel; cancelling with "Devolver
// adiantamento" gives it back as an exit of the shift, and the reservation, whose advance is in the
// cash book, cannot be deleted.
TEST(ReservationWindow, TheAdvanceIsFixedAndGivenBackOnCancelling) {
    Desk d;
    d.openRegister();
    d.openFromMenu();
    d.reserve("RG555", "ANA SOUZA", "SUITE 02");
    EXPECT_TRUE(d.w->Panel_registro->isHidden());
    EXPECT_EQ(d.w->list().text(0, 10), "80,00") << "the advance in the list";
    d.select(0);
    QTest::mouseClick(d.w->Button_editar, Qt::LeftButton);
    EXPECT_TRUE(d.w->Currency_entrada->isReadOnly());
    EXPECT_FALSE(d.w->Combo_pagamento->isEnabled());
    ASSERT_TRUE(d.w->Check_devolver->isEnabled());
    d.w->Check_cancelar->setChecked(true);
    d.w->Check_devolver->setChecked(true);
    QTest::mouseClick(d.w->Button_confirmar, Qt::LeftButton);
    EXPECT_EQ(d.app->noticeLog.last(), "ADIANTAMENTO DEVOLVIDO: R$ 80,00");
    EXPECT_EQ(data::countOf(d.h().TbCaixa, Filter().eq("tipoentrada", "SAIDA DE CAIXA").eq("documento", kShift)), 1);

    d.w->RadioGroup_cancelados->setItemIndex(0);
    QTest::mouseClick(d.w->Button_consultar, Qt::LeftButton);
    EXPECT_EQ(d.w->list().text(0, 10), "0,00") << "the reservation holds nothing any more";
    d.dialogs.asked.clear();
    QTest::mouseClick(d.w->Button_excluir, Qt::LeftButton);
    EXPECT_EQ(d.dialogs.messages(), QStringList{QString::fromUtf8(
                                        "ESTA RESERVA TEM ADIANTAMENTO NO CAIXA E NÃO PODE SER EXCLUÍDA: CANCELE-A. Nada foi gravado.")});
    EXPECT_EQ(data::countOf(d.h().TbReserva, Filter()), 1);
}

// A room marked reserved on the board for a reservation of the register shows the guest and the
// planned arrival on its tile, and "ABRIR CONTA" opens it; a room marked for someone the register
// does not know shows what it was marked with and when.
TEST(ReservationWindow, TheTileOfARoomReservedForAReservation) {
    Desk d;
    d.openRegister();
    d.openFromMenu();
    d.reserve("RG555", "ANA SOUZA", "SUITE 02");
    QTest::mouseClick(d.w->Button_OK, Qt::LeftButton);

    auto& nova = d.app->window<stay::Tfrm_novaCOnta>();
    const QDateTime marked = d.clock.now();
    for (const auto& [room, numero, placa] : {std::tuple<QString, QString, QString>{"SUITE 02", "NUMERO2", "RG555"},
                                              {"SUITE 03", "NUMERO3", "XYZ1A23"}}) {
        nova.abrir({numero, room, {}, {}, true});
        QTest::keyClicks(nova.Edit_RG1, placa);
        QTest::mouseClick(nova.dxButton3, Qt::LeftButton);
        ASSERT_EQ(d.room(room, "estatus"), "RESERVADO");
    }
    auto* main = d.app->Frm_Principal.get();
    main->resize(1366, 768);
    main->show();
    main->repaintBoard();
    app::RoomBoard* board = main->DBCtrlGrid1;
    EXPECT_EQ(board->tile(1)->DBText3->text(), "SUITE 02");
    EXPECT_EQ(board->tile(1)->DBText14->text(), "ANA SOUZA");
    EXPECT_EQ(board->tile(1)->DBText1->text(), "06/03/2026");
    EXPECT_EQ(board->tile(2)->DBText14->text(), "XYZ1A23");
    EXPECT_EQ(board->tile(2)->DBText1->text(), data::dateTimeText(marked)) << "when it was marked";

    d.openFromMenu();
    d.select(0);
    QTest::mouseClick(d.w->Button_abrir, Qt::LeftButton);
    EXPECT_EQ(d.w->Label_statusQuarto->text(), "RESERVADO");
    const QDateTime opened = d.clock.now();
    QTest::mouseClick(d.w->Button_abrirConfirmar, Qt::LeftButton);
    EXPECT_EQ(d.room("SUITE 02", "estatus"), "OCULPADO");
    EXPECT_EQ(d.room("SUITE 02", "placa"), "RG555");
    main->repaintBoard();
    EXPECT_EQ(board->tile(1)->DBText14->text(), "RG555") << "occupied: the stay's identification";
    EXPECT_EQ(board->tile(1)->DBText1->text(), data::dateTimeText(opened));
}
