#include "billing/TFrm_tela_cliente.h"
#include "print/qrcode.h"
#include "settings/empresa.h"
#include "shell/ui/guard.h"
#include "shell/ui/widgets.h"
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace billing {

using namespace shell;

TFrm_tela_cliente::TFrm_tela_cliente(shell::Desk& desk)
    : DeskWindow(desk, "Frm_tela_cliente", QString::fromUtf8("Tela apara visualização do Cliente"), false, {},
                 Qt::Window | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Unlike the desk's other windows it blocks nothing: the desk goes on working beside it.
    setWindowModality(Qt::NonModal);
    setStyleSheet("#Frm_tela_cliente { background: black; } QLabel { color: white; background: black; }");
    resize(1024, 700);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    Panel2 = named(new QLabel(this), "Panel2");
    Panel2->setFixedHeight(80);
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setStyleSheet("font-size: 34px; font-weight: bold; color: #ffd400;");
    Panel2->installEventFilter(this);
    v->addWidget(Panel2);
    for (const char* name : {"Panel1", "Panel_QAURTO", "Panel_entrada", "Panel_saida", "Panel_valor",
                             "Panel_consumo", "Panel_total_geral"}) {
        auto* p = named(new QLabel(this), name);
        p->setAlignment(Qt::AlignCenter);
        p->setStyleSheet(QString("font-size: %1px; font-weight: bold;").arg(accountPanels.empty() ? 40 : 34));
        p->hide();
        accountPanels.push_back(p);
        v->addWidget(p);
    }
    Panel_pix = named(new QWidget(this), "Panel_pix");
    auto* pix = new QVBoxLayout(Panel_pix);
    auto* pixCaption = new QLabel("PAGUE COM PIX", Panel_pix);
    pixCaption->setAlignment(Qt::AlignCenter);
    pixCaption->setStyleSheet("font-size: 34px; font-weight: bold; color: #32bcad;");
    Image_pix = named(new QLabel(Panel_pix), "Image_pix");
    Image_pix->setAlignment(Qt::AlignCenter);
    pix->addWidget(pixCaption);
    pix->addWidget(Image_pix, 1, Qt::AlignHCenter);
    Panel_pix->hide();
    v->addWidget(Panel_pix, 1);
    Image_logo = named(new QLabel(this), "Image_logo");
    Image_logo->setAlignment(Qt::AlignCenter);
    v->addWidget(Image_logo, 1);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    on(Timer1, &QTimer::timeout, this, [this] { refresh(); });
    Timer1->start();
    refresh();
}

void TFrm_tela_cliente::abrir(const Request& r) {
    // The house's logo, read afresh each time the screen is shown.
    const QImage logo = settings::decodeLogo(settings::loadEmpresa(desk_.h->TbEmpresa).foto);
    Image_logo->setPixmap(logo.isNull() ? QPixmap()
                                        : QPixmap::fromImage(logo.scaled(600, 300, Qt::KeepAspectRatio,
                                                                         Qt::SmoothTransformation)));
    refresh();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (r.secondScreen && screens.size() > 1) {
        // The guest's screen: borderless and full, never over the desk's own screen.
        setWindowFlag(Qt::FramelessWindowHint, true);
        // The window belongs to that screen, also where each screen is a display of its own (a
        // geometry alone would leave it on the desk's screen).
        setScreen(screens.at(1));
        setGeometry(screens.at(1)->geometry());
        showFullScreen();
        return;
    }
    setWindowFlag(Qt::FramelessWindowHint, false);
    show();
}

void TFrm_tela_cliente::setView(const GuestView& v) {
    view_ = v;
    refresh();
}

void TFrm_tela_cliente::setPayment(const GuestView& v, const QString& pixPayload) {
    payment_ = v;
    // A code is only ever shown beside the closing whose total it asks for.
    const QImage code = v.account ? print::qrImageWithin(pixPayload, 320) : QImage();
    Image_pix->setPixmap(code.isNull() ? QPixmap() : QPixmap::fromImage(code));
    Panel_pix->setVisible(!code.isNull());
    Image_logo->setVisible(code.isNull());
    refresh();
}

void TFrm_tela_cliente::refresh() {
    const QDateTime now = desk_.clock.now();
    Panel2->setText(guestClockLine(now));
    const QStringList lines = guestAccountLines(payment_.account ? payment_ : view_, now);
    for (size_t i = 0; i < accountPanels.size(); ++i) {
        QLabel* p = accountPanels[i];
        if (int(i) < lines.size()) {
            p->setText(lines.at(int(i)));
            p->show();
        } else {
            // Nothing of an earlier guest stays on the screen.
            p->clear();
            p->hide();
        }
    }
}

bool TFrm_tela_cliente::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel2 && event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return DeskWindow::eventFilter(watched, event);
}

} // namespace billing
