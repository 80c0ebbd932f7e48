#pragma once
// The sales' windows: the product register, the lookup, the quantity, the counter sale and the
// stock entry.
#include "sales/lookup.h"
#include "shell/ui/windowregistry.h"

namespace sales::ui {

inline constexpr shell::WindowId<shell::NoRequest> PRODUTOS{"Frm_produtos"};
inline constexpr shell::WindowId<LookupRequest> CONS_PRODUTOS{"Frm_cons_produtos"};
inline constexpr shell::WindowId<QuantityRequest> ADCIONAR_PRODUTO{"Frm_adcionar_produto"};
inline constexpr shell::WindowId<shell::NoRequest> VENDA{"Frm_venda"};
inline constexpr shell::WindowId<shell::NoRequest> ENTRADA_ESTOQUE{"frm_entrada_estoque"};

void registerWindows(shell::WindowRegistry& reg);

} // namespace sales::ui
