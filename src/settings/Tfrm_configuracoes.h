#pragma once
// The settings menu: a board of buttons, each opening one administrative window behind the
// current operator's access position. Entries whose window the program does not have yet are
// shown disabled.
#include "shell/ui/deskwindow.h"
#include <QPushButton>

namespace settings {

class Tfrm_configuracoes : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit Tfrm_configuracoes(shell::Desk& desk);

    void abrir();

    // One entry: the access position it needs (0: none), the window it opens, whether the menu
    // closes after the click (also when the access is refused).
    void entryClick(int position, shell::Desk::Window window, bool closes);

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
    QPushButton* Button_OK;           // "OK"

protected:
    bool handleKey(int key) override;
};

} // namespace settings
