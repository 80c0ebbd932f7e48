#pragma once
// The product lookup: the operator types the first letters of a product's name (no text field:
// each letter key narrows the list at once) and chooses a product with Enter or a double click;
// the quantity window then asks how many. Opened from the account window, the direct sale and the
// stock entry, each with its mode.
#include "sales/lookup.h"
#include "shell/gridmodel.h"
#include "shell/ui/deskwindow.h"
#include "shell/ui/widgets.h"

class QLabel;
class QPlainTextEdit;
class QTableView;

namespace sales {

class TFrm_cons_produtos : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_cons_produtos(shell::Desk& desk);

    // Takes the opener's mode and owner, clears the letters when asked, runs the search and shows
    // the window full screen with the focus on the list.
    using Request = LookupRequest;
    void abrir(const LookupRequest& r);

    void search();          // the typed letters
    void choose();          // Enter or a double click on the list
    void clearLetters();    // without searching again
    void Panel5Click();     // "<<<< SAIR DA CONSULTA"

    const QString& modo() const { return modo_; }
    const QString& owner() const { return owner_; }
    qint64 currentRowid() const;

    QLabel* Panel3;
    QLabel* Panel_letra;
    QTableView* DBGrid3;
    QLabel* ImageFoto;
    QLabel* DBText_nome;
    QLabel* DBText_valor;
    QLabel* DBText_estoque;
    QPlainTextEdit* DBMemo_descricao;
    QLabel* Label1;
    shell::ClickLabel* Panel5;

signals:
    // A product was chosen: the quantity window takes over.
    void productChosen(const sales::QuantityRequest& r);

protected:
    bool handleKey(int key) override;

private:
    void showCurrent();
    void typed(const QString& letters);

    shell::GridModel* grid_;
    QString modo_;
    QString owner_;
    QByteArray foto_;   // the photo shown
};

} // namespace sales
