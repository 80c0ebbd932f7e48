#pragma once
// The room type register: the list of room types, added, renamed and deleted. A type still used by
// a room or a tariff row is deleted only after a question; no room and no tariff row changes with
// a type.
#include "shell/gridmodel.h"
#include "shell/ui/deskwindow.h"

class QPushButton;
class QTableView;

namespace settings {

class TFrm_tipo_quarto : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_tipo_quarto(shell::Desk& desk);

    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void NovoClick();      // "Novo"
    void EditarClick();    // "Editar"
    void DeletarClick();   // "Deletar"

    QTableView* DBGrid1;
    QPushButton* Button_novo;
    QPushButton* Button_editar;
    QPushButton* Button_deletar;
    QPushButton* Button_OK;

    shell::GridModel* types() const { return grid_; }

protected:
    bool handleKey(int key) override;

private:
    qint64 currentType() const;
    void reload(qint64 keep);

    shell::GridModel* grid_;
};

} // namespace settings
