#pragma once
// The settings menu: a board of buttons, each opening one administrative window behind the
// current operator's access position. Entries whose window the program does not have yet are
// shown disabled.
#include "shell/ui/deskwindow.h"
#include <QPushButton>
#include <functional>

namespace settings {

class Tfrm_configuracoes : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit Tfrm_configuracoes(shell::Desk& desk);

    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    // One entry: the access position it needs (0: none), whether the menu closes after the click
    // (also when the access is refused), and how it opens its window.
    void entryClick(int position, bool closes, const std::function<void(shell::WindowRegistry&)>& open);

    QPushButton* Button_quartos;      // "Conf. Quartos"
    QPushButton* Button_empresa;      // "Conf. Empresa"
    QPushButton* Button_valores;      // "Conf. Valores"
    QPushButton* Button_impressao;    // "Impressão"
    QPushButton* Button_despesas;     // "Despesas"
    QPushButton* Button_fechamentos;  // "Fechamentos"
    QPushButton* Button_estoque;      // "Entrada estoque"
    QPushButton* Button_operador;     // "Conf. Operador"
    QPushButton* Button_configuracoes;// "CONFIGURAÇÕES"
    QPushButton* Button_clientes;     // "Clientes"
    QPushButton* Button_sobre;        // "Sobre"
    QPushButton* Button_feriados;     // "Feriados"
    QPushButton* Button_backup;       // "Backup"
    QPushButton* Button_produtos;     // "Resumo de Produtos"
    QPushButton* Button_manutencao;   // "Manutenção"
    QPushButton* Button_erros;        // "Erros"
    QPushButton* Button_reservas;     // "Reservas"
    QPushButton* Button_OK;           // "OK"

protected:
    bool handleKey(int key) override;
};

} // namespace settings
