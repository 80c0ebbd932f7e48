/*
 * Asks for a whole quantity of one product and passes it on according to the request's mode. abrir
 * sets the window up from a QuantityRequest and shows a unit-cost field only for a stock entry; a
 * timer blinks the quantity frame until a non-zero number is typed. In the account mode the units
 * are recorded through addProduct inside runAct. For a counter sale or a stock entry the product
 * is read again and emitted by signal, without storing anything. Both paths end in added, which
 * resets the field, closes the products table, emits consumptionAdded and closes the window.
 */
#include "sales/TFrm_adcionar_produto.h"
#include "data/bounds.h"
#include "sales/products.h"
#include "sales/ui/productphoto.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace sales {

using namespace shell;

namespace {
// This is the size of the product picture, and the OK button takes its width.
constexpr QSize kPicture(200, 150);
}

TFrm_adcionar_produto::TFrm_adcionar_produto(shell::Desk& desk)
    : DeskWindow(desk, "Frm_adcionar_produto", "Adcionar Produto", true) {
    setFixedSize(600, 330);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(16, 14, 16, 14);
    h->setSpacing(16);

    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    Label3 = named(new QLabel("PRODUTO", this), "Label3");
    Label3->setStyleSheet(style::greyText(12));
    DBText1 = named(new QLabel(this), "DBText1");
    DBText1->setStyleSheet(style::yellowTitle(20));
    DBText1->setWordWrap(true);
    Label2 = captionLabel(this, "DIGITE A QUANTIDADE", 15, "Label2");
    Panel811 = named(new QFrame(this), "Panel811");
    Panel811->setFixedHeight(86);
    auto* frame = new QVBoxLayout(Panel811);
    frame->setContentsMargins(7, 7, 7, 7);
    Panel_quantidade = named(new QLineEdit(Panel811), "Panel_quantidade");
    Panel_quantidade->setAlignment(Qt::AlignCenter);
    // The validator accepts an optional minus sign and at most nine digits, so any full number
    // typed fits a qint64. Zero and out-of-range values are handled later by quantityToAdd.
    Panel_quantidade->setValidator(
        new QRegularExpressionValidator(QRegularExpression("-?[0-9]{0,9}"), Panel_quantidade));
    Panel_quantidade->setStyleSheet(style::quantityEdit());
    frame->addWidget(Panel_quantidade);
    Label_custo = captionLabel(this, QString::fromUtf8("CUSTO UNITÁRIO"), 15, "Label_custo");
    Currency_custo = moneyEdit(this, "Currency_custo", Qt::AlignCenter, data::bounds::Sign::NonNegative);
    Label_custo->hide();
    Currency_custo->hide();
    Label11 = named(new QLabel(this), "Label11");
    Label11->setStyleSheet(style::alertText());
    left->addWidget(Label3);
    left->addWidget(DBText1);
    left->addSpacing(8);
    left->addWidget(Label2);
    left->addWidget(Panel811);
    left->addWidget(Label_custo);
    left->addWidget(Currency_custo);
    left->addWidget(Label11);
    left->addStretch(1);
    h->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    Image1 = named(new QLabel(this), "Image1");
    Image1->setFixedSize(kPicture);
    Image1->setAlignment(Qt::AlignCenter);
    Panel6 = named(new ClickLabel("OK", this), "Panel6");
    Panel6->setAlignment(Qt::AlignCenter);
    Panel6->setFixedSize(kPicture.width(), 52);
    Panel6->setCursor(Qt::PointingHandCursor);
    Panel6->setStyleSheet(style::panelButton(style::kGreen, 20));
    right->addWidget(Image1);
    right->addStretch(1);
    right->addWidget(Panel6);
    h->addLayout(right);

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(100);
    on(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    on(Panel6, &ClickLabel::clicked, this, [this] { Panel6Click(); });
    // The quantity starts at 0, so the frame blinks until a quantity is typed.
    setQuantity(0);
    paintFrame("white");
    routeKeys();
}

void TFrm_adcionar_produto::abrir(const QuantityRequest& r) {
    request_ = r;
    // A stock entry also takes the unit cost: the product's cost when it has one, else its price.
    const bool entry = r.modo == MODO_ENTRADA;
    Label_custo->setVisible(entry);
    Currency_custo->setVisible(entry);
    // The stock entry window is 80 pixels taller, to hold the cost caption and field.
    setFixedSize(600, entry ? 410 : 330);
    if (entry) {
        const std::optional<Product> p = readProduct(*desk_.h, r.productRowid);
        // A missing product offers a cost of 0, and a zero cost falls back to the price, so a
        // product with cost 0 and price 12.50 offers 12.50.
        Currency_custo->setValue(!p ? 0 : (p->custo.isZero() ? p->valor : p->custo).toDouble());
    }
    DBText1->setText(r.nome);
    Label11->setText(r.warning);
    Image1->setPixmap(productPhoto(r.foto, kPicture));
    showCentred();
    // Focus and selection on the quantity let the first keystroke replace the old value.
    Panel_quantidade->setFocus();
    Panel_quantidade->selectAll();
    Timer1->start();
}

std::optional<qint64> TFrm_adcionar_produto::quantity() const {
    const QString text = Panel_quantidade->text().trimmed();
    // An empty field counts as 0, which the blink treats as "no quantity yet" and quantityToAdd
    // turns into 1.
    if (text.isEmpty()) return 0;
    bool ok = false;
    const qint64 q = text.toLongLong(&ok);
    // The validator lets a lone "-" through, and toLongLong fails on it, so it gives no quantity
    // rather than 0.
    if (!ok) return std::nullopt;
    return q;
}

void TFrm_adcionar_produto::setQuantity(qint64 q) {
    Panel_quantidade->setText(QString::number(q));
    Panel_quantidade->selectAll();
}

void TFrm_adcionar_produto::add() {
    // In the account mode the units go to request_.owner's account; in modes other than these
    // three, add does nothing.
    if (request_.modo == MODO_CONTA) addTo(request_.owner, true, 0);
    else if (request_.modo == MODO_VENDA || request_.modo == MODO_ENTRADA) handOver();
}

// A zero quantity is not an error: the field is set to 1 and the user confirms again. A non-number
// or an out-of-range number is explained in a message and refused.
std::optional<qint64> TFrm_adcionar_produto::quantityToAdd() {
    const std::optional<qint64> q = quantity();
    if (!q) {
        desk_.dialogs.message(QString::fromUtf8("Digite a quantidade em números inteiros"));
        return std::nullopt;
    }
    if (*q == 0) {
        setQuantity(1);
        return std::nullopt;
    }
    if (!data::bounds::quantityInRange(*q)) {
        desk_.dialogs.message(data::bounds::quantityRefusal());
        Panel_quantidade->selectAll();
        return std::nullopt;
    }
    return q;
}

// record runs addProduct, which may put the units on a different stay code and writes that code
// into addedTo. refusal turns each refused outcome into its message, and a closed stay also closes
// the window. The other three outcomes give no message and reach done.
void TFrm_adcionar_produto::addTo(const QString& owner, bool roomAccount, qint64 next) {
    const std::optional<qint64> q = quantityToAdd();
    if (!q) return;
    const qint64 productRowid = request_.productRowid;
    QString addedTo;
    shell::runAct<AddOutcome>(desk_, this, {
        .notRecorded = QString::fromUtf8("O PRODUTO NÃO FOI LANÇADO"),
        .stays = QString::fromUtf8("a conta continua como estava."),
        .record = [&] { return addProduct(*desk_.h, owner, productRowid, *q, roomAccount, &addedTo); },
        .refusal = [](AddOutcome outcome) -> QString {
            switch (outcome) {
            case AddOutcome::ProductGone:
                return QString::fromUtf8("Este produto não existe mais: foi excluído em outro terminal");
            case AddOutcome::StayClosed:
                return QString::fromUtf8("ESTA CONTA JÁ FOI FECHADA EM OUTRO TERMINAL. Nada foi gravado.");
            case AddOutcome::QuantityOutOfRange: return data::bounds::quantityRefusal();
            case AddOutcome::NeedsQuantity:
            case AddOutcome::Merged:
            case AddOutcome::Created: break;
            }
            return {};
        },
        .afterRefusal = [&](AddOutcome outcome) {
            if (outcome == AddOutcome::StayClosed) close();
        },
        .done = [&](AddOutcome outcome) {
            // A quantity still to be typed writes nothing and tells nothing: the field shows 1.
            if (outcome == AddOutcome::NeedsQuantity) setQuantity(1);
            else {
                // When the stay went on under a new code, listeners get the old and new codes
                // before the addition is reported under the new one.
                if (addedTo != owner) emit stayFollowed(owner, addedTo);
                added(addedTo, next);
            }
        },
    });
}

// The product is read again so that a product deleted on another terminal is caught. Its current
// code, name and type are then emitted with either its current price (sale) or the cost typed
// (stock entry).
void TFrm_adcionar_produto::handOver() {
    const std::optional<qint64> q = quantityToAdd();
    if (!q) return;
    // The counter sale and the stock entry are this desk's own: nothing is stored until they are
    // finished.
    const std::optional<Product> p = readProduct(*desk_.h, request_.productRowid);
    if (!p) {
        desk_.dialogs.message(QString::fromUtf8("Este produto não existe mais: foi excluído em outro terminal"));
        return;
    }
    if (request_.modo == MODO_ENTRADA)
        emit stockItemChosen({p->codigo, p->nome, p->tipo, data::Money::fromDouble(Currency_custo->value())}, *q);
    else
        emit saleItemChosen({p->codigo, p->nome, p->tipo, p->valor}, *q);
    // After a sale or stock entry, the quantity offered next is 1.
    added(request_.owner, 1);
}

void TFrm_adcionar_produto::added(const QString& owner, qint64 next) {
    // The warning is cleared and the field is set to the next quantity before the products table
    // on the handle is closed, listeners are told and the window closes.
    Label11->clear();
    setQuantity(next);
    desk_.h->TbProdutos.close();
    emit consumptionAdded(request_.modo, owner);
    close();
}

void TFrm_adcionar_produto::Panel6Click() {
    // OK checks the quantity first, so a zero becomes 1 without adding anything; add then checks
    // the quantity again on its own.
    if (!quantityToAdd()) return;
    add();
    close();
}

void TFrm_adcionar_produto::paintFrame(const QString& colour) {
    colour_ = colour;
    Panel811->setStyleSheet(style::stockLight(colour));
}

// The timer runs every 100 ms, and each tick flips the frame between white and red until the field
// holds a non-zero number. A non-number counts as 0 here.
void TFrm_adcionar_produto::Timer1Timer() {
    // Green once a quantity is given; until then the frame blinks white and red.
    if (quantity().value_or(0) != 0) paintFrame("green");
    else paintFrame(colour_ == "white" ? "red" : "white");
}

bool TFrm_adcionar_produto::handleKey(int key) {
    switch (key) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_F5:
    case Qt::Key_Return:
    // Enter and F5 call add directly without Panel6Click's extra close; the window still closes
    // through added once an addition goes through.
    case Qt::Key_Enter: add(); return true;
    default: return false;
    }
}

void TFrm_adcionar_produto::hideEvent(QHideEvent* e) {
    // The blink stops whenever the window is hidden, and abrir starts it again on the next
    // showing.
    Timer1->stop();
    DeskWindow::hideEvent(e);
}

} // namespace sales
