#include "billing/ui/windows.h"
#include "billing/TForm_gravar_fechamento.h"
#include "billing/TFrm_feriados.h"
#include "billing/TFrm_fechamento.h"
#include "billing/TfrM_CONDIGURACOESVALOES.h"
#include "sales/TFrm_adcionar_produto.h"
#include "sales/ui/windows.h"
#include "shell/ui/guard.h"
#include "stay/ui/windows.h"

namespace billing::ui {

void registerWindows(shell::WindowRegistry& reg) {
    reg.add<TFrm_fechamento>(CONTA);
    reg.add<TForm_gravar_fechamento>(FECHAMENTO);
    reg.add<TFrm_feriados>(FERIADOS);
    reg.add<TfrM_CONDIGURACOESVALOES>(VALORES);
    reg.add<TFrm_tela_cliente>(TELA_CLIENTE);
    reg.add<Tfrm_adcionar_tempo>(ADCIONAR_TEMPO);

    // The account hands its stay over: to the room change ("Mudar de Quarto"), to the closing,
    // and to the product lookup (F2) for an addition to the stay.
    reg.whenCreated<TFrm_fechamento>([&reg](TFrm_fechamento& account) {
        shell::on(&account, &TFrm_fechamento::roomChangeRequested, &account,
                  [&reg](const stay::RoomChangeHandOver& r) { reg.open(stay::ui::MUDAR_QUARTO, r); });
        shell::on(&account, &TFrm_fechamento::closingRequested, &account,
                  [&reg](const ClosingRequest& r) { reg.open(FECHAMENTO, r); });
        shell::on(&account, &TFrm_fechamento::productsRequested, &account, [&reg](const QString& codigo) {
            reg.open(sales::ui::CONS_PRODUTOS, {sales::MODO_CONTA, codigo, true});
        });
        // The guest's screen follows the account, and F9 shows it.
        shell::on(&account, &TFrm_fechamento::guestViewChanged, &account,
                  [&reg](const GuestView& v) { reg.get<TFrm_tela_cliente>().setView(v); });
        shell::on(&account, &TFrm_fechamento::guestScreenRequested, &account,
                  [&reg] { reg.open(TELA_CLIENTE, {false}); });
        shell::on(&account, &TFrm_fechamento::prepaidTimeRequested, &account,
                  [&reg](const QString& codigo) { reg.open(ADCIONAR_TEMPO, {codigo}); });
    });
    // Prepaid time recorded: the account shows the stay as it now is (under its new code when the
    // hours are to be paid at the closing).
    reg.whenCreated<Tfrm_adcionar_tempo>([&reg](Tfrm_adcionar_tempo& prepaid) {
        shell::on(&prepaid, &Tfrm_adcionar_tempo::timeAdded, &prepaid,
                  [&reg](const QString& oldCode, const QString& newCode) {
                      TFrm_fechamento* account = reg.existing<TFrm_fechamento>();
                      if (!account || !account->isVisible() || account->Panel_registro->text() != oldCode) return;
                      if (oldCode == newCode) account->refreshAccount();
                      else account->stayRenamed(oldCode, newCode);
                  });
    });
    // The closing reports back to the account that handed it over.
    reg.whenCreated<TForm_gravar_fechamento>([&reg](TForm_gravar_fechamento& closing) {
        shell::on(&closing, &TForm_gravar_fechamento::accountClosed, &closing,
                  [&reg] { reg.get<TFrm_fechamento>().closedByClosing(); });
        shell::on(&closing, &TForm_gravar_fechamento::guestPaymentChanged, &closing,
                  [&reg](const GuestView& v, const QString& pix) { reg.get<TFrm_tela_cliente>().setPayment(v, pix); });
        shell::on(&closing, &TForm_gravar_fechamento::consumptionClosed, &closing,
                  [&reg] { reg.get<TFrm_fechamento>().recomputeConsumption(); });
        shell::on(&closing, &TForm_gravar_fechamento::accountChanged, &closing,
                  [&reg] { reg.get<TFrm_fechamento>().refreshAccount(); });
    });
    // An addition to the stay the account shows refreshes the account; when the stay had gone on
    // under a new code on another desk, the account follows it there.
    reg.whenCreated<sales::TFrm_adcionar_produto>([&reg](sales::TFrm_adcionar_produto& quantity) {
        shell::on(&quantity, &sales::TFrm_adcionar_produto::stayFollowed, &quantity,
                  [&reg](const QString& oldCode, const QString& newCode) {
                      if (TFrm_fechamento* account = reg.existing<TFrm_fechamento>())
                          account->stayRenamed(oldCode, newCode);
                  });
        shell::on(&quantity, &sales::TFrm_adcionar_produto::consumptionAdded, &quantity,
                  [&reg](const QString& modo, const QString& owner) {
                      TFrm_fechamento* account = reg.existing<TFrm_fechamento>();
                      if (account && modo == sales::MODO_CONTA && account->Panel_registro->text() == owner)
                          account->recomputeConsumption();
                  });
    });
}

} // namespace billing::ui
