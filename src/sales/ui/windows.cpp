#include "sales/ui/windows.h"
#include "sales/TFrm_adcionar_produto.h"
#include "sales/TFrm_cons_produtos.h"
#include "sales/TFrm_produtos.h"
#include "sales/TFrm_venda.h"
#include "sales/Tfrm_entrada_estoque.h"
#include "shell/ui/guard.h"

namespace sales::ui {

void registerWindows(shell::WindowRegistry& reg) {
    reg.add<TFrm_produtos>(PRODUTOS);
    reg.add<TFrm_cons_produtos>(CONS_PRODUTOS);
    reg.add<TFrm_adcionar_produto>(ADCIONAR_PRODUTO);
    reg.add<TFrm_venda>(VENDA);
    reg.add<Tfrm_entrada_estoque>(ENTRADA_ESTOQUE);

    // A product chosen in the lookup goes to the quantity window.
    reg.whenCreated<TFrm_cons_produtos>([&reg](TFrm_cons_produtos& lookup) {
        shell::on(&lookup, &TFrm_cons_produtos::productChosen, &lookup,
                  [&reg](const QuantityRequest& r) { reg.open(ADCIONAR_PRODUTO, r); });
    });
    // After an addition the lookup closes, its letters cleared in the counter-sale mode; the
    // quantity window hands a counter-sale item to this desk's sale and a stock-entry line to this
    // desk's entry.
    reg.whenCreated<TFrm_adcionar_produto>([&reg](TFrm_adcionar_produto& quantity) {
        shell::on(&quantity, &TFrm_adcionar_produto::consumptionAdded, &quantity, [&reg](const QString& modo, const QString&) {
            TFrm_cons_produtos& lookup = reg.get<TFrm_cons_produtos>();
            if (modo == MODO_VENDA) lookup.clearLetters();
            lookup.close();
        });
        shell::on(&quantity, &TFrm_adcionar_produto::saleItemChosen, &quantity,
                  [&reg](const ProductValues& p, qint64 n) { reg.get<TFrm_venda>().addItem(p, n); });
        shell::on(&quantity, &TFrm_adcionar_produto::stockItemChosen, &quantity,
                  [&reg](const ProductValues& p, qint64 n) { reg.get<Tfrm_entrada_estoque>().addItem(p, n); });
    });
    // The sale's F2 opens the lookup in the counter-sale mode.
    reg.whenCreated<TFrm_venda>([&reg](TFrm_venda& sale) {
        shell::on(&sale, &TFrm_venda::productsRequested, &sale,
                  [&reg] { reg.open(CONS_PRODUTOS, {MODO_VENDA, VENDA_AVULSO, false}); });
    });
    // "Adcionar Produtos" opens the lookup in the stock-entry mode, its letters cleared.
    reg.whenCreated<Tfrm_entrada_estoque>([&reg](Tfrm_entrada_estoque& entry) {
        shell::on(&entry, &Tfrm_entrada_estoque::productsRequested, &entry,
                  [&reg] { reg.open(CONS_PRODUTOS, {MODO_ENTRADA, ENTRADAPRODUTOS, true}); });
    });
}

} // namespace sales::ui
