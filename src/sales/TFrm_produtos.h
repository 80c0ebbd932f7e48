#pragma once
// The product catalogue ("Produtos"): the list of products that can be sold or consumed, searched
// by the first letters of their name or code, with the current product's description and photo,
// and the edit panel that creates or changes a product.
#include "shell/gridmodel.h"
#include "shell/ui/deskwindow.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace sales {

class TFrm_produtos : public shell::DeskWindow {
    Q_OBJECT
public:
    explicit TFrm_produtos(shell::Desk& desk);

    // Shows the window with the search run on what the search field holds, first row current.
    using Request = shell::NoRequest;
    void abrir(const Request& = {});

    void search(qint64 keepRowid = 0);   // the search field's text; keepRowid stays current if listed
    void dxButton3Click();   // "Novo"
    void dxButton2Click();   // "Editar"
    void dxButton6Click();   // "CONFIRMAR"
    void dxButton5Click();   // "CANCELAR"
    void dxButton1Click();   // "Excluir"
    void dxButton8Click();   // "Alterar Imagem"

    // The current product's rowid (0: the list is empty).
    qint64 currentRowid() const;
    // The photo shown is the stored one (false: the "SEM IMAGEM" picture).
    bool showsPhoto() const { return showsPhoto_; }

    QLineEdit* Edit1;
    QTableView* DBGrid1;
    QPlainTextEdit* DBMemo1;
    QLabel* ImageFoto;
    QPushButton* dxButton8;
    QPushButton* dxButton3;
    QPushButton* dxButton2;
    QPushButton* dxButton1;
    QPushButton* dxButton4;
    // The edit panel and its title bar.
    QWidget* Panel1;
    QLabel* Panel1_titulo;
    QLineEdit* Edit2;
    QLineEdit* CurrencyEdit2;
    QLineEdit* CurrencyEdit3;
    QLineEdit* CurrencyEdit5;
    QPlainTextEdit* Memo1;
    QPushButton* dxButton6;
    QPushButton* dxButton5;

protected:
    bool handleKey(int key) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void showCurrent();
    void showPanel(const QString& title);
    void hidePanel();

    shell::GridModel* grid_;
    QWidget* content_;
    qint64 editing_ = 0;   // the product the panel changes; 0: a new one
    bool showsPhoto_ = false;
};

} // namespace sales
