/*
 * The main motel window holds several parts. A top bar shows the week day, operator, clock, date,
 * shift document, cash padlock and company banner. Below it sit the room board and a toggled
 * monitor panel. The navigation bar's buttons go through an access gate before opening their
 * windows. Timer_inicira runs the start-up once, two seconds after the first show. Timer1 ticks
 * each second for the clock, the day change and a periodic board refresh. Timer_inciacao drives
 * the shutdown, which closes the tables before the window may close. Session signals repaint the
 * operator, register, day and company displays; the refresh methods only ask the App to reload
 * them.
 */
#include "app/TFrm_Principal.h"
#include "access/ui/windows.h"
#include "billing/ui/windows.h"
#include "cash/ui/windows.h"
#include "sales/ui/windows.h"
#include "settings/ui/windows.h"
#include "stay/ui/windows.h"
#include "app/navigation.h"
#include <QKeyEvent>
#include "cash/cashclosing.h"
#include "billing/calendar.h"
#include "billing/holidays.h"
#include "app/desktopentry.h"
#include "stay/elapsed.h"
#include "app/roomdispatch.h"
#include "app/ui/app.h"
#include "cash/shift.h"
#include "shell/ui/guard.h"
#include "app/ui/roomboard.h"
#include "app/monitor.h"
#include "app/ui/monitorpanel.h"
#include "shell/ui/style.h"
#include "cash/ui/registergate.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"
#include "stay/roomstatus.h"
#include "settings/empresa.h"
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace app {

using namespace shell;

namespace {

// The splash logo is painted in code on a 420×140 black pixmap: a gradient disc with a letter,
// then the title and its tagline to the right.
QPixmap splashLogo() {
    QPixmap pm(420, 140);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(210, 70, 200);
    g.setColorAt(0, style::kLogoLight);
    g.setColorAt(1, style::kLogoDark);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(70, 70), 52, 52);
    p.setPen(Qt::black);
    p.setFont(QFont("DejaVu Serif", 40, QFont::Bold));
    p.drawText(QRectF(18, 18, 104, 104), Qt::AlignCenter, "L");
    p.setPen(style::kLogoText);
    p.setFont(QFont("DejaVu Sans", 30, QFont::Bold));
    p.drawText(QRectF(140, 20, 280, 60), Qt::AlignLeft | Qt::AlignVCenter, "LUMI-VARTE");
    p.setPen(Qt::white);
    p.setFont(QFont("DejaVu Sans", 13));
    p.drawText(QRectF(142, 80, 280, 30), Qt::AlignLeft | Qt::AlignVCenter, "Gerenciamento de Motel");
    return pm;
}

// Each navigation button records its design width in the "baseWidth" property. fitNavigationBar
// scales from that value, so a widget without the property keeps its width.
ClickLabel* navButton(QWidget* parent, const char* name, const QString& caption, int width,
                      const char* bg = "black", int px = 11) {
    auto* b = named(new ClickLabel(caption, parent), name);
    b->setFixedWidth(width);
    b->setProperty("baseWidth", width);
    b->setStyleSheet(style::panelButton(bg, px));
    return b;
}

} // namespace

TFrm_Principal::TFrm_Principal(App& app) : app_(app) {
    setObjectName("Frm_Principal");
    setWindowTitle("Lumi-Varte - Gerenciamento de Motel");
    setWindowFlag(Qt::FramelessWindowHint);
    setStyleSheet(style::panel("QMainWindow", "black"));
    resize(1024, 768);

    auto* central = new QWidget(this);
    central->setObjectName("central");
    central->setStyleSheet(style::panel("#central", "black"));
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The top bar and the navigation bar must exist before the connections below, which use the
    // widgets they create. The top bar is fetched back later by its object name "topBar".
    buildTopBar(central);

    auto* middle = new QWidget(central);
    auto* mh = new QHBoxLayout(middle);
    mh->setContentsMargins(0, 0, 0, 0);
    mh->setSpacing(0);
    boardArea = named(new QWidget(middle), "boardArea");
    auto* bl = new QVBoxLayout(boardArea);
    bl->setContentsMargins(0, 0, 0, 0);
    // The monitor panel starts hidden; Panel_bt_monitorClick toggles it and fills it first.
    Panel_monitor = new MonitorPanel(middle);
    Panel_monitor->hide();
    monitorReader_ = std::make_unique<MonitorReader>(app_.db);
    mh->addWidget(boardArea, 1);
    mh->addWidget(Panel_monitor);

    buildNavigationBar(central);
    // Top to bottom: the top bar, then the board with the monitor beside it (taking the spare
    // height), then the navigation bar.
    v->addWidget(findChild<QWidget*>("topBar"));
    v->addWidget(middle, 1);
    v->addWidget(Panel1);
    setCentralWidget(central);

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);
    // Single-shot, and started only by the first showEvent, so the start-up sequence runs once,
    // two seconds after the window first appears.
    Timer_inicira = named(new QTimer(this), "Timer_inicira");
    Timer_inicira->setInterval(2000);
    Timer_inicira->setSingleShot(true);
    // Repeats every second, but its handler acts only while the splash caption reads "Finalizando
    // Sistema"; on any other tick it returns at once.
    Timer_inciacao = named(new QTimer(this), "Timer_inciacao");
    Timer_inciacao->setInterval(1000);
    on(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    on(Timer_inicira, &QTimer::timeout, this, [this] { Timer_iniciraTimer(); });
    on(Timer_inciacao, &QTimer::timeout, this, [this] { Timer_inciacaoTimer(); });
    // Panel7 ("X") begins the shutdown sequence; Panel8 ("-") only minimizes the window.
    on(Panel7, &ClickLabel::clicked, this, [this] { Panel7Click(); });
    on(Panel8, &ClickLabel::clicked, this, [this] { showMinimized(); });
    on(Panel_caixa, &ClickLabel::clicked, this, [this] { Panel_caixaClick(); });
    on(Panel_botao7, &ClickLabel::clicked, this, [this] { openLogin(); });
    on(Panel_botao4, &ClickLabel::clicked, this, [this] { Panel_botao4Click(); });
    // "Estoque": the status text says "Produtos" before the access check, even when refused.
    on(Panel_botao5, &ClickLabel::clicked, this, [this] {
        if (!operatorName().isEmpty()) Label_status->setText("Produtos");
        if (pass("Panel_botao5")) app_.windows().open(sales::ui::PRODUTOS);
    });
    on(Panel_botao3, &ClickLabel::clicked, this, [this] {
        if (pass("Panel_botao3")) app_.windows().open(sales::ui::VENDA);
    });
    // "Movimentação": the cash query; "Resumo": the open shift by payment type.
    on(Panel5, &ClickLabel::clicked, this, [this] {
        if (pass("Panel5")) app_.windows().open(cash::ui::CAIXA);
    });
    on(Panel_resumo, &ClickLabel::clicked, this, [this] {
        if (pass("Panel_resumo")) app_.windows().open(cash::ui::RESUMO);
    });
    // "Entrada/Saque": entries and exits of values, with the withdrawal one button away.
    on(Panel_botao6, &ClickLabel::clicked, this, [this] {
        if (pass("Panel_botao6")) app_.windows().open(cash::ui::ENTRADA_SAIDA);
    });
    on(Panel_bt_monitor, &ClickLabel::clicked, this, [this] { Panel_bt_monitorClick(); });
    on(Panel_monitor->Panel_1, &ClickLabel::clicked, this, [this] { Speed_ver_Tempo_limpesa(); });
    // Clicking the company banner clears the filter on the shared room handle the board reads,
    // then reloads the board, so every room shows again.
    on(Image100, &ClickLabel::clicked, this, [this] { app_.h->Tbquarto.setFiltered(false); repaintBoard(); });

    buildBoard();
    buildSplash();
    const shell::Session* session = &app_.session;
    // The show methods only read the Session. Speed_VERCAIXA, Abrir_empresa, showWeekDay and
    // Speed_feriado change it, and these connections then repaint the labels.
    connect(session, &shell::Session::operatorChanged, this, [this] { showOperator(); });
    connect(session, &shell::Session::registerChanged, this, [this] { showRegister(); });
    connect(session, &shell::Session::dayChanged, this, [this] { showDay(); });
    connect(session, &shell::Session::companyChanged, this, [this] { showCompany(); });
    // The clock runs from the window's creation.
    Timer1->start();
}

TFrm_Principal::~TFrm_Principal() = default;

void TFrm_Principal::buildTopBar(QWidget* parent) {
    auto* top = named(new QWidget(parent), "topBar");
    // The fixed 175 pixels hold the 41-pixel info line and, below it, the company banner, which
    // takes the rest.
    top->setFixedHeight(175);
    auto* v = new QVBoxLayout(top);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* line = new QWidget(top);
    line->setFixedHeight(41);
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(8, 0, 0, 0);
    h->setSpacing(6);
    Label_diasemana = named(new QLabel(line), "Label_diasemana");
    Label_diasemana->setStyleSheet(style::whiteText(16, true));
    Label_diasemana->setFixedWidth(150);
    PaneL_USUARIO = named(new QLabel(line), "PaneL_USUARIO");
    PaneL_USUARIO->setStyleSheet(style::greyText(14));
    PaneL_USUARIO->setAlignment(Qt::AlignCenter);
    PaneL_USUARIO->setMinimumWidth(180);
    Label_HORA = named(new QLabel(line), "Label_HORA");
    Label_HORA->setStyleSheet(style::whiteText(28, true));
    Label_HORA->setAlignment(Qt::AlignCenter);
    RxLabel_data = named(new QLabel(line), "RxLabel_data");
    RxLabel_data->setStyleSheet(style::whiteText(16, true));
    RxLabel_data->setFixedWidth(120);

    // The cash indicator: exactly one of the two pictures is visible.
    auto* cashFrame = named(new QFrame(line), "Panel_indicador_caixa");
    cashFrame->setFrameShape(QFrame::Box);
    cashFrame->setStyleSheet(style::boxFrame("QFrame#Panel_indicador_caixa"));
    auto* ch = new QHBoxLayout(cashFrame);
    ch->setContentsMargins(2, 2, 2, 2);
    Image_CAIXA1 = named(new QLabel(cashFrame), "Image_CAIXA1");
    Image_CAIXA2 = named(new QLabel(cashFrame), "Image_CAIXA2");
    for (QLabel* l : {Image_CAIXA1, Image_CAIXA2}) {
        l->setFixedSize(30, 30);
        ch->addWidget(l);
    }
    // Both padlocks start hidden; showRegister reveals exactly one of them only once the register
    // state is known.
    Image_CAIXA1->hide();
    Image_CAIXA2->hide();
    Label_caixadoc = named(new QLabel(line), "Label_caixadoc");
    Label_caixadoc->setStyleSheet(style::dimText());
    Label_caixadoc->setMinimumWidth(140);
    Label_caixadoc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Panel8 = named(new ClickLabel("-", line), "Panel8");
    Panel7 = named(new ClickLabel("X", line), "Panel7");
    for (ClickLabel* b : {Panel8, Panel7}) {
        b->setFixedSize(41, 41);
        b->setStyleSheet(style::panelButton(style::kPanelGrey, 18));
    }
    // The loop gave both buttons grey; the close button is then restyled dark red.
    Panel7->setStyleSheet(style::panelButton(style::kDarkRed, 18));

    h->addWidget(Label_diasemana);
    h->addWidget(PaneL_USUARIO, 1);
    h->addWidget(Label_HORA, 1);
    h->addWidget(RxLabel_data);
    h->addWidget(Label_caixadoc);
    h->addWidget(cashFrame);
    h->addWidget(Panel8);
    h->addWidget(Panel7);
    v->addWidget(line);

    // The company banner: showLogo sets its pixmap. The holiday label is its child, so it is drawn
    // on top of the picture.
    Image100 = named(new ClickLabel(QString(), top), "Image100");
    Image100->setScaledContents(true);
    Image100->setCursor(Qt::ArrowCursor);
    Image100->setStyleSheet(style::darkFill());
    v->addWidget(Image100, 1);
    RxLabel_feriado = named(new QLabel(Image100), "RxLabel_feriado");
    RxLabel_feriado->setStyleSheet(style::holidayBanner());
    RxLabel_feriado->hide();

    // Hidden state of the window.
    Label_conta_valor = named(new QLabel("30", top), "Label_conta_valor");
    Label_status = named(new QLabel(top), "Label_status");
    LabelnOME = named(new QLabel(top), "LabelnOME");
    Label_CNPJ = named(new QLabel(top), "Label_CNPJ");
    Label_END = named(new QLabel(top), "Label_END");
    Edit_bairro = named(new QLabel(top), "Edit_bairro");
    Edit_telefone = named(new QLabel(top), "Edit_telefone");
    for (QLabel* l : {Label_conta_valor, Label_status, LabelnOME, Label_CNPJ, Label_END, Edit_bairro, Edit_telefone})
        l->hide();
}

void TFrm_Principal::buildNavigationBar(QWidget* parent) {
    Panel1 = named(new QWidget(parent), "Panel1");
    Panel1->setFixedHeight(30);
    Panel1->setStyleSheet(style::panel("#Panel1", "black"));
    auto* h = new QHBoxLayout(Panel1);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    Panel_caixa = navButton(Panel1, "Panel_caixa", "CAIXA FECHADO", 104);
    Panel5 = navButton(Panel1, "Panel5", "Movimentação", 92);
    Panel_botao3 = navButton(Panel1, "Panel_botao3", "Venda Rápida", 104);
    Panel_botao4 = navButton(Panel1, "Panel_botao4", "Menu", 62);
    Panel_botao5 = navButton(Panel1, "Panel_botao5", "Estoque", 104);
    Panel_botao6 = navButton(Panel1, "Panel_botao6", "Entrada/Saque", 104);
    Panel_resumo = navButton(Panel1, "Panel_resumo", "Resumo", 80);
    Panel_bt_monitor = navButton(Panel1, "Panel_bt_monitor", "Monitor", 75, style::kMonitorTeal, 13);
    auto* filler = new QLabel(Panel1);
    filler->setStyleSheet(style::filler());
    // "Login" follows the stretching filler, so it sits at the right end of the bar.
    Panel_botao7 = navButton(Panel1, "Panel_botao7", "Login", 104);
    for (QWidget* w : std::initializer_list<QWidget*>{Panel_caixa, Panel5, Panel_botao3, Panel_botao4, Panel_botao5,
                                                       Panel_botao6, Panel_resumo, Panel_bt_monitor})
        h->addWidget(w);
    h->addWidget(filler, 1);
    h->addWidget(Panel_botao7);
}

void TFrm_Principal::buildSplash() {
    // Panel14 is the splash overlay. It is a direct child of the window, outside the layouts, so
    // stretchOverlays sizes it to the whole window. A click on it hides it.
    Panel14 = named(new ClickLabel(QString(), this), "Panel14");
    Panel14->setStyleSheet(style::panel("#Panel14", "black"));
    Panel14->setCursor(Qt::ArrowCursor);
    auto* v = new QVBoxLayout(Panel14);
    v->setContentsMargins(0, 40, 0, 40);
    v->setSpacing(18);
    v->addStretch(1);
    Panel15 = named(new QLabel(Panel14), "Panel15");
    Panel15->setStyleSheet(style::whiteText(18, true));
    Panel15->setAlignment(Qt::AlignCenter);
    Gauge1 = named(new QProgressBar(Panel14), "Gauge1");
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setFixedSize(420, 22);
    Gauge1->setStyleSheet(style::progressBar());
    Image2 = named(new QLabel(Panel14), "Image2");
    Image2->setPixmap(splashLogo());
    Image2->setAlignment(Qt::AlignCenter);
    auto* line = new QLabel("LUMI-HOTEL Gerenciador de Hotel e Motel", Panel14);
    line->setStyleSheet(style::yellowLine());
    line->setAlignment(Qt::AlignCenter);
    v->addWidget(Panel15);
    v->addWidget(Gauge1, 0, Qt::AlignHCenter);
    v->addWidget(Image2);
    v->addWidget(line);
    v->addStretch(1);
    on(Panel14, &ClickLabel::clicked, this, [this] { Panel14->hide(); });

    // The notice overlay, shown over the whole window by showNotice and removed by hideNotice.
    Panel_AVISO = named(new QLabel("IMPRIMINDO", this), "Panel_AVISO");
    Panel_AVISO->setAlignment(Qt::AlignCenter);
    Panel_AVISO->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel_AVISO->setWordWrap(true);
    Panel_AVISO->setStyleSheet(style::noticeBanner());
    Panel_AVISO->hide();
}

void TFrm_Principal::stretchOverlays() {
    Panel14->setGeometry(rect());
    Panel_AVISO->setGeometry(rect());
    // The holiday label sits 8 pixels from the left and 6 pixels above the banner's bottom, placed
    // by its size hint. With a 134-pixel banner and a 20-pixel hint, y is 108.
    RxLabel_feriado->move(8, Image100->height() - RxLabel_feriado->sizeHint().height() - 6);
    RxLabel_feriado->adjustSize();
}

void TFrm_Principal::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    stretchOverlays();
    fitNavigationBar();
}

void TFrm_Principal::fitNavigationBar() {
    // The buttons keep their widths up to the board's reference width and widen with a wider
    // window, so that the bar spans it as it spans the reference screen.
    const double factor = std::max(1.0, double(width()) / RoomBoard::ReferenceWidth);
    for (ClickLabel* b : Panel1->findChildren<ClickLabel*>()) {
        const int base = b->property("baseWidth").toInt();
        // Widgets without "baseWidth" read 0 and are left alone.
        if (base > 0) b->setFixedWidth(int(base * factor));
    }
}

void TFrm_Principal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // startupArmed_ stops later shows, such as restoring after minimizing, from running the
    // start-up again.
    if (!startupArmed_) {
        startupArmed_ = true;
        Timer_inicira->start();
    }
}

void TFrm_Principal::closeEvent(QCloseEvent* e) {
    // Only the shutdown sequence may close the window.
    if (!flag) e->ignore();
    else e->accept();
}

// Shows the splash with "CARREGANDO..." and opens the room, product, hourly-table and product-item
// handles. It then starts Timer_inciacao, whose ticks do nothing under that caption until
// Timer_iniciraTimer stops it.
void TFrm_Principal::creationStep() {
    Panel15->setText("CARREGANDO...");
    stretchOverlays();
    Panel14->show();
    Panel14->raise();
    auto& h = *app_.h;
    h.Tbquarto.open();
    h.TbProdutos.open();
    h.TbTabelaHora.open();
    h.TbIteisProduto.open();
    h.TbProdutos.open();
    app_.pause(1000);
    Timer_inciacao->start();
}

void TFrm_Principal::showNotice(const QString& text) {
    Panel_AVISO->setText(text);
    Panel_AVISO->setGeometry(rect());
    Panel_AVISO->show();
    Panel_AVISO->raise();
}

void TFrm_Principal::hideNotice() { Panel_AVISO->hide(); }

// With pauseMs of 0 the gauge value is set without any pause.
void TFrm_Principal::progress(int value, int pauseMs) {
    Gauge1->setValue(value);
    if (pauseMs > 0) app_.pause(pauseMs);
}

void TFrm_Principal::Timer_iniciraTimer() {
    Timer_inicira->stop();
    Panel_AVISO->setGeometry(rect());
    // A step that fails is logged and the start-up goes on; the register gate stays closed
    // unless the cash indicator refresh itself succeeded.
    if (!app_.options.executable.isEmpty())
        runGuarded(this, [this] {
            QString dir = app_.options.desktopDir.isEmpty() ? desktopFolder() : app_.options.desktopDir;
            writeDesktopEntry(dir, app_.options.executable);
        });
    // Stops the idle repeating timer creationStep may have started, so it cannot tick during the
    // start-up.
    Timer_inciacao->stop();
    progress(1, 100);
    progress(15, 100);
    progress(23, 100);
    progress(35, 100);
    // refreshRegister updates the Session; registerChanged then makes showRegister pick the
    // padlock and the cash button's caption.
    runGuarded(this, [this] { Speed_VERCAIXA(); });
    progress(52, 1000);
    Panel14->show();
    Panel14->raise();
    progress(78, 100);
    progress(91, 100);
    runGuarded(this, [this] { Speed_feriado(); });
    app_.pause(100);
    // Until this sets the Session's day, Timer1Timer skips its day-change check, because the
    // stored day is not valid.
    showWeekDay();
    app_.pause(1000);
    // Timer1 has run since the constructor; starting it again restarts its one-second period.
    Timer1->start();
    progress(100, 1000);
    runGuarded(this, [this] { Abrir_empresa(); });
    // A second screen turned to the guest shows the guest's screen from the start.
    if (QGuiApplication::screens().size() > 1)
        runGuarded(this, [this] { app_.windows().open(billing::ui::TELA_CLIENTE, {true}); });
    app_.pause(1000);
    // The splash is hidden only after the last pause, once every step has run or been logged.
    Panel14->hide();
}

void TFrm_Principal::showWeekDay() {
    const QDate today = app_.clock.now().date();
    app_.session.setDay(today, billing::weekDayName(today));
}

void TFrm_Principal::Panel7Click() {
    Panel14->show();
    Panel14->raise();
    Panel15->setText("Finalizando Sistema");
    // The next Timer_inciacao tick, about a second later, finds the shutdown caption and runs the
    // sequence.
    Timer_inciacao->start();
}

void TFrm_Principal::Timer_inciacaoTimer() {
    // The caption acts as the switch: ticks started by creationStep see "CARREGANDO..." and return
    // without stopping anything.
    if (Panel15->text() != "Finalizando Sistema") return;
    Timer_inciacao->stop();
    Timer1->stop();
    auto& h = *app_.h;
    progress(1, 50);
    progress(15, 50);
    progress(23, 50);
    progress(35, 0);
    // Each table is paired with the gauge value shown once it is closed.
    struct Step { data::Table* table; int value; };
    for (auto [t, value] : {Step{&h.TbConfig_valor, 36}, Step{&h.TbTipoquarto, 37}, Step{&h.Tbquarto, 38},
                            Step{&h.TbProdutos, 39}, Step{&h.TbTabelaHora, 40}}) {
        t->close();
        app_.pause(50);
        progress(value, 0);
    }
    h.TbIteisProduto.close();
    app_.pause(100);
    progress(41, 0);
    h.TbTabelaHora.close();
    progress(42, 0);
    app_.pause(50);
    progress(43, 0);
    for (auto [t, value] : {Step{&h.TbCaixa, 44}, Step{&h.TbOperador, 45}, Step{&h.TbEmpresa, 52}}) {
        t->close();
        progress(value, 0);
    }
    app_.pause(50);
    Panel14->show();
    progress(78, 50);
    progress(91, 50);
    progress(100, 50);
    // The copy at shutdown is written after the window has gone (the run waits for it at its end).
    app_.automaticBackup();
    // Set just before close(), so closeEvent accepts this close and no other.
    flag = true;
    close();
    // Ends the event loop once the window has gone.
    QApplication::quit();
}

void TFrm_Principal::Timer1Timer() {
    const QDateTime now = app_.clock.now();
    // Keeps the first five characters of the time text: hours and minutes when it reads hh:mm:ss.
    Label_HORA->setText(data::timeText(now.time()).left(5));
    RxLabel_data->setText(data::dateText(now.date()));
    // The day comparison runs only after the start-up has stored a valid day in the Session.
    if (app_.session.day().isValid() && now.date() != app_.session.day()) {
        // Past midnight: today's week day and holiday decide the tariff from now on.
        showWeekDay();
        Speed_feriado();
    }
    int counter = Label_conta_valor->text().toInt() + 1;
    Label_conta_valor->setText(QString::number(counter));
    // The counter runs from the label's text. From "30" the first tick reaches 31 and refreshes at
    // once, then resets to "0". Later refreshes come every 31 ticks, about every 31 seconds,
    // updating the board, the cleaning list and the room counts together.
    if (counter > 30) {
        Label_conta_valor->setText("0");
        repaintBoard();
        Speed_ver_Tempo_limpesa();
        BitBtn_monitor();
    }
}

// Filled by the board: cash indicator, holidays, company data and the tiles.
namespace {

// The two pictures of the cash indicator: an open padlock on green, a closed one on red.
QPixmap cashPicture(bool open) {
    const int s = 30;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, open ? style::kPadlockOpenLight : style::kPadlockClosedLight);
    g.setColorAt(1, open ? style::kPadlockOpenDark : style::kPadlockClosedDark);
    p.setPen(QPen(style::kPadlockEdge, 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), 5, 5);
    // Shackle: closed it enters the body on both sides; open it is lifted off the right side.
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    if (open) {
        shackle.moveTo(9, 14);
        shackle.lineTo(9, 9);
        shackle.arcTo(QRectF(9, 3, 11, 11), 180, -180);
        shackle.lineTo(20, 10.5);
    } else {
        shackle.moveTo(10, 14);
        shackle.lineTo(10, 10);
        shackle.arcTo(QRectF(10, 4.5, 10, 10), 180, -180);
        shackle.lineTo(20, 14);
    }
    p.drawPath(shackle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(7, 13.5, 16, 12), 2, 2);
    p.setBrush(open ? style::kPadlockOpenDark : style::kPadlockClosedHole);
    p.drawEllipse(QPointF(15, 18.5), 2, 2);
    p.drawRect(QRectF(14.2, 19, 1.6, 4));
    return pm;
}

} // namespace

void TFrm_Principal::buildBoard() {
    // The board reads the shared room handle app_.h->Tbquarto. A click on a tile goes to
    // checar_quarto, and the board's notices go to the App's notice.
    DBCtrlGrid1 = new RoomBoard(app_.db, app_.h->Tbquarto, boardArea);
    boardArea->layout()->addWidget(DBCtrlGrid1);
    DBCtrlGrid1->openRoom = [this](const QString& nome, const QString& codigoqaurto) { checar_quarto(nome, codigoqaurto); };
    DBCtrlGrid1->notice = [this](const QString& text) { app_.MOSTRAAVISO(text); };
    // The padlock pictures are painted once here; showRegister only toggles which one is visible.
    Image_CAIXA1->setPixmap(cashPicture(true));
    Image_CAIXA2->setPixmap(cashPicture(false));
    Image_CAIXA1->setToolTip("Caixa aberto");
    Image_CAIXA2->setToolTip("Caixa fechado");
}

void TFrm_Principal::repaintBoard() { DBCtrlGrid1->reload(); }

void TFrm_Principal::Speed_ver_Tempo_limpesa() {
    // The cleaning list is read for the Session's current shift document.
    Panel_monitor->showCleanings(monitorReader_->cleaningList(app_.session.shiftDocument()));
}

void TFrm_Principal::BitBtn_monitor() { Panel_monitor->showCounts(monitorReader_->countRooms()); }

void TFrm_Principal::Panel_bt_monitorClick() {
    // Toggles the panel. Showing it refreshes both figures first. The button is teal while the
    // panel is shown and red while it is hidden.
    const bool show = Panel_monitor->isHidden();
    if (show) {
        // Shown with today's figures rather than those of the last clock step.
        Speed_ver_Tempo_limpesa();
        BitBtn_monitor();
    }
    Panel_monitor->setVisible(show);
    Panel_bt_monitor->setStyleSheet(style::panelButton(show ? style::kMonitorTeal : style::kAlertRed, 13));
}

// With no operator logged in, a tile click opens the login instead. With the register closed,
// requireOpenRegister refuses and nothing else happens.
void TFrm_Principal::checar_quarto(const QString& nome, const QString& codigoqaurto) {
    if (operatorName().isEmpty()) {
        openLogin();
        return;
    }
    if (!cash::requireOpenRegister(app_)) return;
    // The clock stops while the room is read; the window opened then holds the board for as
    // long as it is shown. An error on the way leaves the clock off, as every error ends the
    // operation where it failed.
    Timer1->stop();
    std::optional<RoomAction> found;
    {
        data::Table& q = app_.h->Tbquarto;
        data::HandleScope keep(q);
        if (data::openOnFirst(q, data::Filter().eq("nome", nome).eq("codigoqaurto", codigoqaurto))) {
            if (q.text("estatus") == stay::status::OCULPADO) {
                // The account charges from the minutes elapsed up to this click, computed from the
                // room as it is under the write lock.
                data::UnitOfWork work(app_.db);
                // The row is located again by its rowid under the lock and its status checked
                // again. If it changed since the first read, no elapsed time is computed.
                if (q.locate(q.rowid()) && q.text("estatus") == stay::status::OCULPADO)
                    stay::computeElapsed(q, app_.clock.now());
                work.commit();
            }
            // The action is chosen from the room as read inside this block, after any elapsed time
            // was written.
            found = roomActionFor(q);
        }
    }
    // Either no room matched both name and code, or the handle could not open on it. No window
    // will restart the clock, so it is restarted here.
    if (!found) {
        app_.MOSTRAAVISO("Quarto não localizado");
        Timer1->start();
        return;
    }
    const RoomAction& a = *found;
    switch (a.kind) {
    case RoomAction::Kind::NovaConta: openNovaConta(a.novaConta); break;
    case RoomAction::Kind::Limpesa: openLimpesa(a.nome, a.codigoqaurto); break;
    case RoomAction::Kind::Conta: openConta(a.codigoqaurto, a.obs); break;
    // No window opens for this room, so the clock is restarted here.
    case RoomAction::Kind::Nothing: Timer1->start(); break;
    }
}

void TFrm_Principal::Mudar_imagem(const QString& numero) {
    // A number with no room leaves the board untouched and shows a notice.
    if (!stay::hasRoomNumbered(*app_.h, numero)) {
        app_.MOSTRAAVISO("erro quarto");
        return;
    }
    boardChanged();
}

void TFrm_Principal::boardChanged() {
    // The tiles show their statuses' pictures at once.
    DBCtrlGrid1->forgetPictures();
    repaintBoard();
}

QString TFrm_Principal::operatorName() const { return app_.session.operatorName(); }

void TFrm_Principal::showOperator() { PaneL_USUARIO->setText(app_.session.operatorName()); }

void TFrm_Principal::Speed_VERCAIXA() { app_.refreshRegister(); }

void TFrm_Principal::showRegister() {
    // Until the register has been read neither picture shows: the gate counts it as closed.
    const shell::Session& s = app_.session;
    // While the register is unknown, both padlocks stay hidden and the cash button keeps its
    // design caption "CAIXA FECHADO".
    Image_CAIXA1->setVisible(s.registerKnown() && s.registerOpen());
    Image_CAIXA2->setVisible(s.registerKnown() && !s.registerOpen());
    if (s.registerKnown()) {
        Panel_caixa->setStyleSheet(style::panelButton(s.registerOpen() ? style::kOpenGreen : style::kAlertRed));
        Panel_caixa->setText(s.registerOpen() ? "Fechar Caixa" : "Abrir Caixa");
    }
    // The shift document label is updated even while the register state is unknown.
    Label_caixadoc->setText(s.shiftDocument());
}

void TFrm_Principal::Speed_feriado() { app_.session.setHoliday(billing::holidayOn(*app_.h, app_.clock.now().date())); }

void TFrm_Principal::showDay() {
    const shell::Session& s = app_.session;
    Label_diasemana->setText(s.weekDay());
    RxLabel_feriado->setText(s.holiday());
    RxLabel_feriado->setVisible(s.isHoliday());
    // The label's size follows its text, so it is placed again for the new holiday name.
    if (s.isHoliday()) stretchOverlays();
}

void TFrm_Principal::Abrir_empresa() { app_.refreshCompany(); }

void TFrm_Principal::showCompany() {
    // The company values on the hidden labels, as the tickets print them.
    const shell::CompanyValues& c = app_.session.company();
    LabelnOME->setText(c.nome);
    Label_CNPJ->setText(c.cnpj);
    Label_END->setText(c.endereco);
    Edit_bairro->setText(c.bairro);
    Edit_telefone->setText(c.telefone);
}

void TFrm_Principal::showLogo(const QByteArray& foto) {
    // An empty logo leaves the picture as it was; one that cannot be read is logged and the
    // start-up goes on.
    if (!foto.isEmpty()) runGuarded(this, [&] { Image100->setPixmap(QPixmap::fromImage(settings::decodeLogo(foto))); });
}

void TFrm_Principal::openLogin() { app_.windows().open(operators::ui::SENHA); }
void TFrm_Principal::Panel_botao4Click() {
    // "Menu" opens the settings window only after the gate passes.
    if (pass("Panel_botao4")) app_.windows().open(settings::ui::CONFIGURACOES);
}
// The request comes from roomActionFor, built from the room as read under the click.
void TFrm_Principal::openNovaConta(const stay::NovaContaRequest& r) { app_.windows().open(stay::ui::NOVA_CONTA, r); }
// The cleaning window re-arms the board's clock when it closes.
void TFrm_Principal::openLimpesa(const QString& nome, const QString& codigoqaurto) {
    app_.windows().open(stay::ui::LIMPEZA, {nome, codigoqaurto});
}
// The account window re-arms the board's clock when it is left.
void TFrm_Principal::openConta(const QString& codigoqaurto, const QString& obs) {
    app_.windows().open(billing::ui::CONTA, {codigoqaurto, obs});
}
void TFrm_Principal::Panel_caixaClick() {
    if (!pass("Panel_caixa")) return;
    // "Abrir Caixa" opens the opening window with the current date and time text.
    if (Panel_caixa->text() == "Abrir Caixa") {
        const QDateTime now = app_.clock.now();
        app_.windows().open(cash::ui::ABRIR_CAIXA, {data::dateText(now.date()) + " " + data::timeText(now.time())});
        return;
    }
    // Any other caption ("Fechar Caixa", or the design caption before the first indicator
    // refresh): the closing of the shift the shift row describes.
    const cash::ShiftOpening opening = cash::readShiftOpening(app_.h->tbcaixaAbertura);
    // The opening is read before the indicator refresh, so the closing window receives the shift
    // row as it was at the click.
    app_.refreshRegister();
    app_.windows().open(cash::ui::FECHAR_CAIXA, opening);
}

bool TFrm_Principal::pass(const QString& control) {
    // The gate for this control name is checked against whether an operator is logged in, the
    // register state and the operator's rights, through app_.acesso. "F1" and "F5" are gated by
    // these same names.
    switch (checkGate(gateOf(control), !operatorName().isEmpty(), registerOpen(),
                      [this](int position) { return app_.acesso(position); })) {
    case GateResult::Pass: return true;
    // A refusal for lack of a login opens the login window; the other refusals only show a notice.
    case GateResult::Login: openLogin(); return false;
    case GateResult::RegisterClosed: app_.MOSTRAAVISO("CAIXA FECHADO ABRA O CAIXA"); return false;
    case GateResult::NoAccess: app_.MOSTRAAVISO("SEM ACESSO"); return false;
    }
    // Reached only by a value outside the four results, which is refused.
    return false;
}

void TFrm_Principal::keyPressEvent(QKeyEvent* e) {
    // F1: the command window; F5: the direct sale, behind the register check of "Venda Rápida"
    // (without its access check).
    if (e->key() == Qt::Key_F1 || e->key() == Qt::Key_F5) {
        const QString key = e->key() == Qt::Key_F1 ? "F1" : "F5";
        // A failure while gating or opening is handled by runGuarded instead of leaving the key
        // handler.
        runGuarded(this, [&] {
            if (!pass(key)) return;
            if (key == "F5") app_.windows().open(sales::ui::VENDA);
            else app_.windows().open(settings::ui::COMANDO);
        });
        return;
    }
    // Every other key gets the default handling.
    QMainWindow::keyPressEvent(e);
}
bool TFrm_Principal::registerOpen() const { return app_.session.registerOpen(); }

} // namespace app
