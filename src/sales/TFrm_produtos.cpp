/*
 * Manages the product catalogue: a list filtered by the upper-cased text of the search field, a
 * side view of the current product's description and photo, and an edit panel laid over the list
 * for creating or changing a product. Every change to the field reruns search(), which reloads the
 * grid model and then calls showCurrent(), the one place the side view is filled from the stored
 * product. The panel's buttons and the delete and photo buttons write through storeProduct,
 * deleteProduct and setProductPhoto. After each of these writes the window searches again, so the
 * list and side view match what was stored. While the panel is open the rest of the window is
 * disabled, and hidePanel() must run to enable it again.
 */
#include "sales/TFrm_produtos.h"
#include "sales/products.h"
#include "sales/ui/productphoto.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QValidator>
#include <QVBoxLayout>
#include <cmath>

namespace sales {

using namespace shell;

namespace {

// Turns what is typed into upper case as it is typed.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    // Accepts every input after upper-casing it in place, so the field never holds lower-case
    // letters and no keystroke is refused.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// The photo label's fixed size; showCurrent() scales the picture into 4 pixels less each way, 226
// by 168.
constexpr QSize kPhoto(230, 172);

// What stays after a write of the catalogue that failed.
const QString kStays = QString::fromUtf8("o cadastro de produtos continua como estava.");

} // namespace

TFrm_produtos::TFrm_produtos(shell::Desk& desk)
    : DeskWindow(desk, "Frm_produtos", "Produtos", true,
                 style::productsSheet()) {
    // The outer layout holds only content_; Panel1 is created later as a direct child of the
    // window, outside content_, so disabling content_ leaves the panel usable.
    resize(900, 580);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 10, 14, 12);
    content_ = new QWidget(this);
    outer->addWidget(content_);
    auto* v = new QVBoxLayout(content_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);

    auto* title = titleLabel(content_, "Produtos", 20);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    auto* searchRow = new QHBoxLayout;
    Edit1 = named(new QLineEdit(content_), "Edit1");
    Edit1->setValidator(new UpperCase(Edit1));
    searchRow->addWidget(captionLabel(content_, "Produto:"));
    searchRow->addWidget(Edit1, 1);
    v->addLayout(searchRow);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(12);
    grid_ = new GridModel(catalogueColumns(), this);
    DBGrid1 = recordGrid(content_, "DBGrid1", grid_);
    // The product name column takes the spare width and columns 1 to 3 shrink to their contents.
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c) DBGrid1->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    middle->addWidget(DBGrid1, 1);

    auto* side = new QVBoxLayout;
    side->setSpacing(6);
    ImageFoto = named(new QLabel(content_), "ImageFoto");
    ImageFoto->setFixedSize(kPhoto);
    ImageFoto->setAlignment(Qt::AlignCenter);
    ImageFoto->setStyleSheet(style::pictureFrame());
    dxButton8 = named(new QPushButton("Alterar Imagem", content_), "dxButton8");
    DBMemo1 = named(new QPlainTextEdit(content_), "DBMemo1");
    DBMemo1->setReadOnly(true);
    DBMemo1->setFixedWidth(kPhoto.width());
    side->addWidget(captionLabel(content_, "Imagem"));
    side->addWidget(ImageFoto);
    side->addWidget(dxButton8);
    side->addSpacing(6);
    side->addWidget(captionLabel(content_, QString::fromUtf8("Descrição")));
    side->addWidget(DBMemo1, 1);
    middle->addLayout(side);
    v->addLayout(middle, 1);

    auto* buttons = new QHBoxLayout;
    dxButton3 = named(new QPushButton("Novo", content_), "dxButton3");
    dxButton2 = named(new QPushButton("Editar", content_), "dxButton2");
    dxButton1 = named(new QPushButton("Excluir", content_), "dxButton1");
    dxButton4 = named(new QPushButton("OK", content_), "dxButton4");
    for (QPushButton* b : {dxButton3, dxButton2, dxButton1}) {
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    dxButton4->setMinimumWidth(100);
    buttons->addWidget(dxButton4);
    v->addLayout(buttons);

    // The edit panel, over the list until confirmed or cancelled.
    Panel1 = named(new QWidget(this), "Panel1");
    // Without WA_StyledBackground a plain QWidget would not paint the framed background from its
    // style sheet.
    Panel1->setAttribute(Qt::WA_StyledBackground);
    Panel1->setStyleSheet(style::framedPanel("#Panel1", style::kField, 2, style::kYellow));
    Panel1->setFixedSize(470, 380);
    auto* p = new QVBoxLayout(Panel1);
    p->setContentsMargins(2, 2, 2, 12);
    p->setSpacing(8);
    Panel1_titulo = named(new QLabel(Panel1), "Panel1_titulo");
    Panel1_titulo->setAlignment(Qt::AlignCenter);
    Panel1_titulo->setFixedHeight(30);
    Panel1_titulo->setStyleSheet(style::goldTitleBar());
    p->addWidget(Panel1_titulo);
    auto* form = new QGridLayout;
    form->setContentsMargins(14, 4, 14, 0);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    Edit2 = named(new QLineEdit(Panel1), "Edit2");
    Edit2->setValidator(new UpperCase(Edit2));
    Edit2->setMaxLength(40);
    CurrencyEdit2 = named(new QLineEdit(Panel1), "CurrencyEdit2");
    CurrencyEdit3 = named(new QLineEdit(Panel1), "CurrencyEdit3");
    CurrencyEdit5 = named(new QLineEdit(Panel1), "CurrencyEdit5");
    for (QLineEdit* e : {CurrencyEdit2, CurrencyEdit3, CurrencyEdit5}) {
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(130);
    }
    Memo1 = named(new QPlainTextEdit(Panel1), "Memo1");
    form->addWidget(captionLabel(Panel1, "Produto"), 0, 0);
    form->addWidget(Edit2, 0, 1, 1, 3);
    form->addWidget(captionLabel(Panel1, "Venda"), 1, 0);
    form->addWidget(CurrencyEdit2, 1, 1);
    form->addWidget(captionLabel(Panel1, "Estoque"), 2, 0);
    form->addWidget(CurrencyEdit3, 2, 1);
    form->addWidget(captionLabel(Panel1, "Estoque Min."), 2, 2, Qt::AlignRight);
    form->addWidget(CurrencyEdit5, 2, 3);
    form->addWidget(Memo1, 3, 0, 1, 4);
    form->setColumnStretch(1, 1);
    p->addLayout(form, 1);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->setContentsMargins(14, 0, 14, 0);
    dxButton6 = named(new QPushButton("CONFIRMAR", Panel1), "dxButton6");
    dxButton5 = named(new QPushButton("CANCELAR", Panel1), "dxButton5");
    dxButton6->setStyleSheet(style::button(style::kGreen));
    dxButton5->setStyleSheet(style::button(style::kDarkRed));
    panelButtons->addWidget(dxButton6);
    panelButtons->addWidget(dxButton5);
    p->addLayout(panelButtons);
    // The panel starts hidden; showPanel() places and shows it.
    Panel1->hide();

    // Each keystroke in the search field reruns the search, so the list narrows as the operator
    // types.
    on(Edit1, &QLineEdit::textChanged, this, [this] { search(); });
    // Moving the current row refreshes the description and photo.
    on(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showCurrent(); });
    on(dxButton3, &QPushButton::clicked, this, [this] { dxButton3Click(); });
    on(dxButton2, &QPushButton::clicked, this, [this] { dxButton2Click(); });
    on(dxButton1, &QPushButton::clicked, this, [this] { dxButton1Click(); });
    on(dxButton8, &QPushButton::clicked, this, [this] { dxButton8Click(); });
    on(dxButton4, &QPushButton::clicked, this, [this] { close(); });
    on(dxButton6, &QPushButton::clicked, this, [this] { dxButton6Click(); });
    on(dxButton5, &QPushButton::clicked, this, [this] { dxButton5Click(); });
    routeKeys();
}

// A panel left open from an earlier use is closed before the list is reloaded, so the window
// always opens on the list.
void TFrm_produtos::abrir(const Request&) {
    hidePanel();
    search();
    showCentred();
    Edit1->setFocus();
}

qint64 TFrm_produtos::currentRowid() const {
    const QModelIndex i = DBGrid1->currentIndex();
    // An index beyond the model's rows is treated like an empty list and returns 0.
    if (!i.isValid() || i.row() >= grid_->rowCount()) return 0;
    return grid_->rowid(i.row());
}

void TFrm_produtos::search(qint64 keepRowid) {
    searchProducts(*desk_.h, Edit1->text(), *grid_);
    // rowOf() gives a negative row for a rowid that is not listed, and the search then falls back
    // to the first row. For example, a product stored with rowid 42 at row 3 stays current, but if
    // the search text filters it out, row 0 becomes current.
    const int kept = keepRowid > 0 ? grid_->rowOf(keepRowid) : -1;
    const int row = kept >= 0 ? kept : 0;
    if (grid_->rowCount() > 0) DBGrid1->setCurrentIndex(grid_->index(row, 0));
    // A reloaded list may keep the same current index: show the product in any case.
    showCurrent();
}

void TFrm_produtos::showCurrent() {
    const std::optional<Product> p = readProduct(*desk_.h, currentRowid());
    DBMemo1->setPlainText(p ? p->descicao : QString());
    // False when nothing is current or the stored bytes are not JPEG, even though the label still
    // shows what productPhoto returns.
    showsPhoto_ = p && isJpeg(p->foto);
    ImageFoto->setPixmap(productPhoto(p ? p->foto : QByteArray(), kPhoto - QSize(4, 4)));
}

void TFrm_produtos::showPanel(const QString& title) {
    Panel1_titulo->setText(title);
    // Blocks the search field, list and buttons while the panel is up. Only the panel's own
    // CONFIRMAR and CANCELAR, or Escape, lead to hidePanel() and enable them again.
    content_->setEnabled(false);
    // Centres the panel: in a 900 by 580 window the 470 by 380 panel goes to (215, 100).
    Panel1->move((width() - Panel1->width()) / 2, (height() - Panel1->height()) / 2);
    Panel1->show();
    Panel1->raise();
}

void TFrm_produtos::hidePanel() {
    Panel1->hide();
    content_->setEnabled(true);
}

void TFrm_produtos::dxButton3Click() {
    // Zero makes dxButton6Click create a new product instead of changing one.
    editing_ = 0;
    Edit2->clear();
    Memo1->clear();
    // The price starts at the screen form of a default Money, and both stock fields start at "0".
    CurrencyEdit2->setText(data::Money().screen());
    CurrencyEdit3->setText("0");
    CurrencyEdit5->setText("0");
    showPanel("NOVO DE REGISTRO");
    Edit2->setFocus();
}

void TFrm_produtos::dxButton2Click() {
    const std::optional<Product> p = readProduct(*desk_.h, currentRowid());
    // With nothing listed the panel opens empty, and confirming it creates a product.
    editing_ = p ? p->rowid : 0;
    Edit2->setText(p ? p->nome : QString());
    CurrencyEdit2->setText(p ? p->valor.screen() : QString());
    CurrencyEdit3->setText(p ? QString::number(p->quantidade) : QString());
    // The minimum stock is shown as a whole number, rounded half away from zero: 2.5 shows as 3.
    CurrencyEdit5->setText(p ? QString::number(std::llround(p->minimo)) : QString());
    Memo1->setPlainText(p ? p->descicao : QString());
    showPanel(QString::fromUtf8("EDIÇÃO DE REGISTRO"));
    Edit2->setFocus();
}

void TFrm_produtos::dxButton6Click() {
    const ProductForm f{Edit2->text(), CurrencyEdit2->text(), CurrencyEdit3->text(), CurrencyEdit5->text(),
                        Memo1->toPlainText()};
    // Either the "new" title or a zero editing_ means creation, so the panel opened by Editar on
    // an empty list also creates a product.
    const bool creating = Panel1_titulo->text() == "NOVO DE REGISTRO" || editing_ == 0;
    const qint64 editing = creating ? 0 : editing_;
    // A refusal or a failure keeps the panel open with what was typed.
    shell::runAct<Stored>(desk_, this, {
        .notRecorded = QString::fromUtf8("O PRODUTO NÃO FOI GRAVADO"),
        .stays = kStays,
        .record = [&] { return storeProduct(*desk_.h, f, editing); },
        .refusal = [](const Stored& s) { return s.refusal; },
        .done = [&](const Stored& s) {
            hidePanel();
            // Searching with the stored rowid keeps that product current, including a newly
            // created one, unless the search text filters it out.
            search(s.rowid);
            DBGrid1->setFocus();
        },
    });
}

void TFrm_produtos::dxButton5Click() {
    hidePanel();
    DBGrid1->setFocus();
}

void TFrm_produtos::dxButton1Click() {
    const qint64 rowid = currentRowid();
    // With nothing listed there is nothing to delete.
    if (rowid == 0) return;
    // The row is taken before the list is reloaded, so the product that moves up into that row can
    // be selected afterwards.
    const int row = DBGrid1->currentIndex().row();
    if (!shell::recordAct(desk_, this, QString::fromUtf8("O PRODUTO NÃO FOI EXCLUÍDO"), kStays,
                          [&] { deleteProduct(*desk_.h, rowid); }))
        return;
    search();
    // The product that followed the deleted one becomes current (the last one at the end).
    if (shell::keepRowAfterDeletion(DBGrid1, row)) showCurrent();
}

void TFrm_produtos::dxButton8Click() {
    const qint64 rowid = currentRowid();
    if (rowid == 0) return;
    // The filter lists the usual spellings of the JPEG extensions; the checks below still apply to
    // whatever file is picked.
    const auto picked = desk_.dialogs.openFile("Alterar Imagem", "Imagem", "*.Jpg *.jpg *.JPG *.jpeg *.JPEG");
    if (!picked) return;
    const QString suffix = QFileInfo(*picked).suffix().toLower();
    QFile file(*picked);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    // Both the extension (compared in lower case, so "FOTO.JPG" passes) and the file's bytes must
    // be JPEG. A file that cannot be opened leaves the byte array empty.
    if ((suffix != "jpg" && suffix != "jpeg") || !isJpeg(bytes)) {
        desk_.dialogs.message(QString::fromUtf8("Escolha uma foto JPEG (arquivo .jpg): %1 não pôde ser lida como foto.")
                                  .arg(QFileInfo(*picked).fileName()));
        return;
    }
    if (!shell::recordAct(desk_, this, QString::fromUtf8("A FOTO NÃO FOI GRAVADA"), kStays,
                          [&] { setProductPhoto(*desk_.h, rowid, bytes); }))
        return;
    // Reloads the side view so the new photo shows and showsPhoto() turns true.
    showCurrent();
}

bool TFrm_produtos::handleKey(int key) {
    // Enter in the name field jumps to the stock field with its text selected, passing over the
    // price field.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && focusWidget() == Edit2) {
        CurrencyEdit3->setFocus();
        CurrencyEdit3->selectAll();
        return true;
    }
    // Escape first cancels an open panel; only with no panel open does it close the window.
    if (key == Qt::Key_Escape) {
        if (!Panel1->isHidden()) dxButton5Click();
        else close();
        return true;
    }
    // Other keys are not consumed here.
    return false;
}

void TFrm_produtos::resizeEvent(QResizeEvent* e) {
    DeskWindow::resizeEvent(e);
    // Keeps the panel centred when the window changes size, with the same formula as showPanel().
    Panel1->move((width() - Panel1->width()) / 2, (height() - Panel1->height()) / 2);
}

} // namespace sales
