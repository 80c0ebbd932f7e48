#pragma once
// The operator window: operators are created, renamed, deleted, given a password, a role and
// their access rights. The grid's current row is the operator every button acts on.
#include "shell/gridmodel.h"
#include "shell/ui/deskwindow.h"
#include "access/ui/windows.h"
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class QFrame;

namespace operators {


class TFrm_Operador : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_Operador(shell::Desk& desk);

    using Request = OperatorRequest;
    // Opens the operator table with every operator visible, fills the grid and shows the window.
    void abrir(const Request& r = {});

    void dxButton3Click();       // "NOVO"
    void dxButton2Click();       // "EDITAR"
    void dxButton1Click();       // "EXCLUIR"
    void dxButton4Click();       // "EDITAR SENHA"
    void dxButton5Click();       // "Configura Acesso"
    void dxButton6Click();       // "OK" of the access panel
    void dxButton91117Click();   // "OK": closes the table and the window

    // The operator row under the grid's cursor (0: none).
    qint64 currentRowid() const;
    // Moves the grid's cursor to an operator row.
    void selectRow(qint64 rowid);
    QCheckBox* check(int position) const { return Check[position - 1]; }

    QLabel* Label_titulo;
    QLabel* Label_funcao;
    QTableView* DBGrid1;
    QListWidget* DBListBox1;
    QPushButton* dxButton3;
    QPushButton* dxButton2;
    QPushButton* dxButton1;
    QPushButton* dxButton4;
    QPushButton* dxButton5;
    QPushButton* dxButton91117;
    QFrame* Panel1;
    std::array<QCheckBox*, 16> Check{};   // objectNames Check_1 .. Check_16
    QLabel* Panel2;
    QPushButton* dxButton6;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void reload(qint64 keepRowid);
    void rowChanged();
    bool nameEdited(int row, const QString& nome);   // false when the write failed (told)
    void roleChosen();

    bool filling_ = false;
    shell::GridModel* grid_;
};

} // namespace operators
