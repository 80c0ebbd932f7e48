/*
 * Full-screen product lookup driven by typed letters. Keystrokes build the search text in a label,
 * and each change runs searchProducts into the grid model and makes the first row current. Each
 * move of the current row reads that product again and shows its photo, name, price, stock and
 * description on the side panel. Choosing a row (a double-click, or Enter on the grid) reads the
 * product once more and emits productChosen with a QuantityRequest. That request carries the mode
 * and owner given to abrir, the photo already shown and a stock warning.
 */
#include "sales/TFrm_cons_produtos.h"
#include "sales/products.h"
#include "sales/ui/productphoto.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace sales {

using namespace shell;

namespace {

// This is the photo size; the side panel is 24 pixels wider to hold its 12-pixel margins.
constexpr QSize kPhoto(300, 225);

// A value in large yellow letters over its small caption.
QLabel* valueOver(QVBoxLayout* side, QWidget* parent, const char* name, const QString& captionText) {
    // Adds the value label, an unnamed caption under it and 6 pixels of space. Only the value
    // label is returned, since it is the only one whose text changes.
    auto* value = label(parent, name, {}, style::yellowText(22));
    value->setWordWrap(true);
    side->addWidget(value);
    side->addWidget(label(parent, nullptr, captionText, style::sideCaption()));
    side->addSpacing(6);
    return value;
}

} // namespace

TFrm_cons_produtos::TFrm_cons_produtos(shell::Desk& desk)
    : DeskWindow(desk, "Frm_cons_produtos", "CONSULTA DE PRODUTOS", false,
                 style::productQuerySheet()) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    Panel3 = named(new QLabel("CONSULTA DE PRODUTOS", this), "Panel3");
    Panel3->setAlignment(Qt::AlignCenter);
    Panel3->setFixedHeight(46);
    Panel3->setStyleSheet(style::queryTitleBar());
    v->addWidget(Panel3);
    Panel_letra = named(new QLabel(this), "Panel_letra");
    Panel_letra->setFixedHeight(48);
    Panel_letra->setStyleSheet(style::letterBar());
    v->addWidget(Panel_letra);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(10, 10, 10, 6);
    middle->setSpacing(12);
    grid_ = new GridModel(lookupColumns(), this);
    DBGrid3 = recordGrid(this, "DBGrid3", grid_);
    DBGrid3->verticalHeader()->setDefaultSectionSize(32);
    // Column 1 takes the free width, while columns 0 and 2 fit their contents.
    DBGrid3->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    DBGrid3->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid3->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    middle->addWidget(DBGrid3, 1);

    auto* sideFrame = named(new QWidget(this), "Panel_lateral");
    sideFrame->setAttribute(Qt::WA_StyledBackground);
    sideFrame->setStyleSheet(style::framedPanel("#Panel_lateral", style::kDeepBlack, 1, style::kLine));
    sideFrame->setFixedWidth(kPhoto.width() + 24);
    auto* side = new QVBoxLayout(sideFrame);
    side->setContentsMargins(12, 12, 12, 12);
    side->setSpacing(2);
    ImageFoto = named(new QLabel(sideFrame), "ImageFoto");
    ImageFoto->setFixedSize(kPhoto);
    ImageFoto->setAlignment(Qt::AlignCenter);
    side->addWidget(ImageFoto);
    side->addSpacing(10);
    DBText_nome = valueOver(side, sideFrame, "DBText_nome", "PRODUTO");
    DBText_valor = valueOver(side, sideFrame, "DBText_valor", "VALOR");
    DBText_estoque = valueOver(side, sideFrame, "DBText_estoque", "ESTOQUE");
    auto* descCaption = captionLabel(sideFrame, QString::fromUtf8("Descrição"));
    DBMemo_descricao = named(new QPlainTextEdit(sideFrame), "DBMemo_descricao");
    DBMemo_descricao->setReadOnly(true);
    side->addWidget(descCaption);
    side->addWidget(DBMemo_descricao, 1);
    middle->addWidget(sideFrame);
    v->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 0, 10, 10);
    Label1 = named(new QLabel(this), "Label1");
    Label1->setStyleSheet(style::whiteText(16, true));
    Panel5 = named(new ClickLabel("<<<< SAIR DA CONSULTA", this), "Panel5");
    Panel5->setAlignment(Qt::AlignCenter);
    Panel5->setFixedSize(260, 40);
    Panel5->setCursor(Qt::PointingHandCursor);
    Panel5->setStyleSheet(style::panelButton(style::kDarkRed, 15));
    bottom->addWidget(Label1, 1);
    bottom->addWidget(Panel5);
    v->addLayout(bottom);

    // Each move of the current row refreshes the side panel.
    on(DBGrid3->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showCurrent(); });
    on(DBGrid3, &QTableView::doubleClicked, this, [this] { choose(); });
    on(Panel5, &ClickLabel::clicked, this, [this] { Panel5Click(); });
    routeKeys();
}

void TFrm_cons_produtos::abrir(const LookupRequest& r) {
    // Mode and owner are kept for the QuantityRequest built by choose. The letters stay from the
    // last lookup unless the request asks for them to be cleared.
    modo_ = r.modo;
    owner_ = r.owner;
    if (r.clearLetters) clearLetters();
    desk_.showStatus("consulta");
    search();
    // Full screen: over the main window, or the whole screen before it is up.
    if (QWidget* main = desk_.mainWindow(); main && main->isVisible()) setGeometry(main->geometry());
    else if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    // The window is raised and activated so that keys reach it, with focus on the grid so that
    // Enter chooses the current row.
    showMaximized();
    raise();
    activateWindow();
    DBGrid3->setFocus();
}

qint64 TFrm_cons_produtos::currentRowid() const {
    const QModelIndex i = DBGrid3->currentIndex();
    // 0 means no product: there is no current row, or the current row is past the model's rows
    // after a new search.
    if (!i.isValid() || i.row() >= grid_->rowCount()) return 0;
    return grid_->rowid(i.row());
}

void TFrm_cons_produtos::search() {
    const int count = searchProducts(*desk_.h, Panel_letra->text(), *grid_);
    // showCurrent is called directly, because setting the same index, or no index, does not emit
    // currentChanged.
    if (count > 0) DBGrid3->setCurrentIndex(grid_->index(0, 0));
    showCurrent();
    Label1->setText(lookupResultLine(count));
}

void TFrm_cons_produtos::showCurrent() {
    const std::optional<Product> p = readProduct(*desk_.h, currentRowid());
    // The photo bytes are kept so that choose can pass them on without reading them again.
    foto_ = p ? p->foto : QByteArray();
    ImageFoto->setPixmap(productPhoto(foto_, kPhoto));
    DBText_nome->setText(p ? p->nome : QString());
    DBText_valor->setText(p ? p->valor.screen() : QString());
    DBText_estoque->setText(p ? QString::number(p->quantidade) : QString());
    DBMemo_descricao->setPlainText(p ? p->descicao : QString());
}

void TFrm_cons_produtos::choose() {
    const std::optional<Product> p = readProduct(*desk_.h, currentRowid());
    if (!p) {
        // Nothing listed, or the product went away meanwhile: the list shows what there is now.
        if (currentRowid() != 0) search();
        return;
    }
    QuantityRequest r;
    r.modo = modo_;
    r.owner = owner_;
    r.productRowid = p->rowid;
    r.nome = p->nome;
    r.foto = foto_;
    // The warning is built from the stock on hand and the product's minimum, read at the moment of
    // choosing.
    r.warning = stockWarning(p->quantidade, p->minimo);
    emit productChosen(r);
}

void TFrm_cons_produtos::clearLetters() { Panel_letra->clear(); }

void TFrm_cons_produtos::typed(const QString& letters) {
    Panel_letra->setText(letters);
    search();
}

void TFrm_cons_produtos::Panel5Click() {
    // Clears the "consulta" status that abrir set on the desk, then closes the window.
    desk_.showStatus(QString());
    close();
}

bool TFrm_cons_produtos::handleKey(int key) {
    const QString letters = Panel_letra->text();
    // Qt gives both letter cases the same upper-case key code, so typing "c" then "a" searches for
    // "CA".
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        typed(letters + QChar('A' + (key - Qt::Key_A)));
        return true;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return true;   // digits are not searched for
    switch (key) {
    case Qt::Key_Space: typed(letters + ' '); return true;
    // Backspace drops the last character and does nothing to empty letters; each change runs the
    // search again.
    case Qt::Key_Backspace: typed(letters.left(letters.size() - 1)); return true;
    case Qt::Key_Escape:
        // The letters go first; on the list, Esc also closes the window in the same stroke.
        if (!letters.isEmpty()) clearLetters();
        // With "AB" typed and the focus off the grid, the first Esc clears the letters and the
        // second Esc closes the window.
        if (letters.isEmpty() || focusWidget() == DBGrid3) close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Off the grid, Enter is left to the default handling.
        if (focusWidget() != DBGrid3) return false;
        choose();
        return true;
    default: return false;
    }
}

} // namespace sales
