/*
 * Builds the settings menu as a grid of buttons and wires each one to entryClick, which closes the
 * menu when asked, checks the operator's access position through the desk, then opens one window
 * from the registry. The constructor lays out the grid first and attaches an opener to every
 * button afterwards. The rooms button alone also takes a board hold around its click. Escape and
 * "OK" both just close the menu.
 */
#include "settings/Tfrm_configuracoes.h"
#include "access/access.h"
#include "access/ui/windows.h"
#include "billing/ui/windows.h"
#include "cash/ui/windows.h"
#include "print/ui/windows.h"
#include "sales/ui/windows.h"
#include "settings/ui/windows.h"
#include "stay/ui/windows.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace settings {

using namespace shell;

Tfrm_configuracoes::Tfrm_configuracoes(shell::Desk& desk)
    : DeskWindow(desk, "frm_configuracoes", "Configurações", true,
                 style::settingsMenuSheet()) {
    setFixedSize(620, 480);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 14, 20, 14);
    auto* title = titleLabel(this, "CONFIGURAÇÕES", 20);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // Creates a captioned button with the given object name, places it at that row and column of
    // the grid, and returns it for the header field.
    auto button = [&](const char* name, const QString& caption, int row, int column) {
        auto* b = named(new QPushButton(caption, this), name);
        grid->addWidget(b, row, column);
        return b;
    };
    Button_quartos = button("Button_quartos", "Conf. Quartos", 0, 0);
    Button_empresa = button("Button_empresa", "Conf. Empresa", 1, 0);
    Button_valores = button("Button_valores", "Conf. Valores", 2, 0);
    Button_impressao = button("Button_impressao", "Impressão", 3, 0);
    Button_despesas = button("Button_despesas", "Despesas", 0, 1);
    Button_fechamentos = button("Button_fechamentos", "Fechamentos", 1, 1);
    Button_estoque = button("Button_estoque", "Entrada estoque", 2, 1);
    Button_operador = button("Button_operador", "Conf. Operador", 3, 1);
    Button_configuracoes = button("Button_configuracoes", "CONFIGURAÇÕES", 0, 2);
    Button_clientes = button("Button_clientes", "Clientes", 1, 2);
    Button_sobre = button("Button_sobre", "Sobre", 2, 2);
    Button_feriados = button("Button_feriados", "Feriados", 3, 2);
    Button_backup = button("Button_backup", "Backup", 4, 0);
    Button_produtos = button("Button_produtos", "Resumo de Produtos", 4, 1);
    Button_manutencao = button("Button_manutencao", "Manutenção", 4, 2);
    Button_erros = button("Button_erros", "Erros", 5, 1);
    Button_reservas = button("Button_reservas", "Reservas", 5, 2);
    v->addLayout(grid);
    v->addStretch(1);
    Button_OK = named(new QPushButton("OK", this), "Button_OK");
    Button_OK->setFixedWidth(160);
    v->addWidget(Button_OK, 0, Qt::AlignHCenter);

    // Each entry: its button, the access position it needs (0: none), whether the menu closes
    // after the click (also when the access is refused), and the window it opens.
    auto entry = [this](QPushButton* button, int position, bool closes, std::function<void(WindowRegistry&)> open) {
        // The opener is moved into the click handler, so each button keeps its own copy for as
        // long as the connection lives; position and closes are captured by value.
        on(button, &QPushButton::clicked, this,
           [this, position, closes, open = std::move(open)] { entryClick(position, closes, open); });
    };
    // Turns a window id into an opener that asks the registry for that window with no request; the
    // id is copied into the returned function.
    auto plain = [](WindowId<NoRequest> id) { return [id](WindowRegistry& reg) { reg.open(id); }; };
    // "Conf. Quartos": the board stops before the access check and starts again at once when it
    // is refused; the room register holds it while it is shown.
    on(Button_quartos, &QPushButton::clicked, this, [this, plain] {
        // The hold is a local of the handler, so it lasts through entryClick, including the
        // window's opening, and ends when the handler returns.
        BoardHold hold(desk_);
        entryClick(5, true, plain(settings::ui::CAD_QUARTOS));
    });
    entry(Button_empresa, 7, true, plain(settings::ui::EMPRESA));
    entry(Button_valores, 6, true, plain(billing::ui::VALORES));
    entry(Button_impressao, 10, false, plain(print::ui::IMPRESSAO));
    // The operator table opens with the current operator's own rights preset.
    entry(Button_operador, 8, true, [this](WindowRegistry& reg) {
        // The rights are read when the button is clicked and after the access check passes, from
        // the operator row of the current session, not when the menu is built.
        reg.open(operators::ui::OPERADOR, {operators::rightsOf(desk_.db, desk_.session.operatorRowid())});
    });
    // Position 0 skips the access check; with closes false the menu stays open behind the window
    // it opened.
    entry(Button_configuracoes, 0, false, plain(settings::ui::IMAGENS));
    entry(Button_estoque, 0, false, plain(sales::ui::ENTRADA_ESTOQUE));
    entry(Button_sobre, 0, true, plain(settings::ui::SOBRE));
    entry(Button_feriados, 0, true, plain(billing::ui::FERIADOS));
    entry(Button_manutencao, 14, true, plain(stay::ui::MANUTENCAO));
    entry(Button_despesas, 9, true, plain(cash::ui::DESPESAS));
    entry(Button_fechamentos, 11, true, plain(cash::ui::FECHAMENTOS));
    entry(Button_produtos, 13, true, plain(cash::ui::FREQUENCIA));
    entry(Button_clientes, 16, true, plain(stay::ui::CLIENTES));
    entry(Button_backup, 12, false, plain(settings::ui::BACKUP));
    entry(Button_erros, 0, false, plain(settings::ui::ERROS));
    // Reservations open stays as the board does: no right beyond the login the menu asks for.
    entry(Button_reservas, 0, true, plain(stay::ui::RESERVAS));
    on(Button_OK, &QPushButton::clicked, this, [this] { close(); });
    routeKeys();
}

void Tfrm_configuracoes::abrir(const Request&) { showCentred(); }

void Tfrm_configuracoes::entryClick(int position, bool closes, const std::function<void(WindowRegistry&)>& open) {
    // Closing comes first, so with closes true the menu is gone before any refusal shows; e.g.
    // Button_valores (position 6), for an operator without position 6, closes the menu, says "SEM
    // ACESSO" and opens nothing.
    if (closes) close();
    if (position > 0 && !desk_.acesso(position)) {
        desk_.dialogs.message("SEM ACESSO");
        return;
    }
    open(desk_.windows());
}

bool Tfrm_configuracoes::handleKey(int key) {
    // Only Escape is taken here; any other key returns false and is left for other handling.
    if (key != Qt::Key_Escape) return false;
    close();
    return true;
}

} // namespace settings
