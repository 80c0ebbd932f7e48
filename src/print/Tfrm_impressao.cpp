/*
 * Builds the print settings window and moves its values between the controls and the stored print
 * settings. abrir fills the eight radio groups, the interval, the port and the printer model from
 * storage, then shows the window. OK reads them back into a PrintSettings and stores it through
 * recordAct; only when that succeeds does it store the model and close. A stored queue port shows
 * as the queue's bare name with the queue destination selected, and chosenPorta puts the prefix
 * back. The test button prints from the controls as shown, stored or not.
 */
#include "print/Tfrm_impressao.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include "print/printsettings.h"
#include "print/escpos.h"
#include "print/printerport.h"
#include "data/dberror.h"
#include "data/settings.h"
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace print {

using namespace shell;

namespace {
// The item index chosen in each group is what the settings store; "Perguntar" exists only in the
// three-way list.
const QStringList kAsk3 = {"Imprimir direto", "Perguntar", "Não Imprimir"};
const QStringList kDirect2 = {"Imprimir direto", "Não Imprimir"};
const QStringList kYesNo = {"Sim", "Não"};
const QStringList kDestinations = {"Porta, dispositivo ou arquivo", "Fila CUPS"};
// Index of the queue entry in kDestinations; every destination test compares against it.
constexpr int kQueue = 1;
// Longest port text kept. In queue mode the name is shortened by the prefix length, so the stored
// port with its prefix still fits.
constexpr int kPortaLength = 80;
} // namespace

Tfrm_impressao::Tfrm_impressao(shell::Desk& desk)
    : DeskWindow(desk, "frm_impressao", {}, true,
                  style::printSettingsSheet(), Qt::Window | Qt::FramelessWindowHint) {

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 14);
    v->setSpacing(10);
    auto* title = titleLabel(this, "Impressão", 18);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    // This order is the order of groups(), which maps group i onto choice[i] of the settings.
    RadioGroup1 = named(new shell::RadioGroup("Impressão Finalização", kAsk3, this), "RadioGroup1");
    RadioGroup2 = named(new shell::RadioGroup("Impressão Venda Direta", kAsk3, this), "RadioGroup2");
    RadioGroup3 = named(new shell::RadioGroup("Impressão Entrada", kDirect2, this), "RadioGroup3");
    RadioGroup4 = named(new shell::RadioGroup("Imprimir Abertura de caixa", kYesNo, this), "RadioGroup4");
    RadioGroup5 = named(new shell::RadioGroup("Imprimir Fechamento de caixa", kYesNo, this), "RadioGroup5");
    RadioGroup6 = named(new shell::RadioGroup("Imprimir Saque", kYesNo, this), "RadioGroup6");
    RadioGroup7 = named(new shell::RadioGroup("Adcionar mais Tempo", kYesNo, this), "RadioGroup7");
    RadioGroup8 = named(new shell::RadioGroup("Imprimir quando limpar", kYesNo, this), "RadioGroup8");

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->addWidget(RadioGroup1, 0, 0, 1, 2);
    grid->addWidget(RadioGroup2, 1, 0, 1, 2);
    grid->addWidget(RadioGroup3, 2, 0);
    grid->addWidget(RadioGroup4, 2, 1);
    grid->addWidget(RadioGroup5, 3, 0);
    grid->addWidget(RadioGroup6, 3, 1);
    grid->addWidget(RadioGroup7, 4, 0);
    grid->addWidget(RadioGroup8, 4, 1);
    v->addLayout(grid);

    auto* port = new QGroupBox("Porta (Lpt1, usb001", this);
    auto* ph = new QHBoxLayout(port);
    ComboBox_destino = named(new QComboBox(port), "ComboBox_destino");
    ComboBox_destino->addItems(kDestinations);
    Edit_porta = named(new QLineEdit(port), "Edit_porta");
    Edit_porta->setMaxLength(kPortaLength);
    ph->addWidget(ComboBox_destino);
    ph->addWidget(Edit_porta, 1);

    auto* model = new QGroupBox("Modelo da impressora", this);
    auto* mh = new QHBoxLayout(model);
    ComboBox_modelo = named(new QComboBox(model), "ComboBox_modelo");
    for (const auto& p : print::printerProfiles()) ComboBox_modelo->addItem(p.name);
    mh->addWidget(ComboBox_modelo, 1);

    auto* refresh = new QGroupBox("Atualização dos quartos", this);
    auto* rh = new QHBoxLayout(refresh);
    auto* intervalLabel = new QLabel("Tempo de Intervalo", refresh);
    intervalLabel->setStyleSheet(style::whiteText(12, false));
    // A spin box without arrows, so the interval is typed as a whole number from 0 up.
    CurrencyEdit1 = named(new QSpinBox(refresh), "CurrencyEdit1");
    CurrencyEdit1->setRange(0, 999999999);
    CurrencyEdit1->setButtonSymbols(QAbstractSpinBox::NoButtons);
    CurrencyEdit1->setAlignment(Qt::AlignRight);
    CurrencyEdit1->setMinimumWidth(90);
    rh->addWidget(intervalLabel);
    rh->addWidget(CurrencyEdit1);

    v->addWidget(port);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(model, 3);
    bottom->addWidget(refresh, 2);
    v->addLayout(bottom);

    Button_teste = named(new QPushButton("Página de teste", this), "Button_teste");
    Button_teste->setMinimumWidth(140);
    dxButton1 = named(new QPushButton("OK", this), "dxButton1");
    dxButton1->setMinimumWidth(120);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button_teste);
    buttons->addStretch(1);
    buttons->addWidget(dxButton1);
    v->addLayout(buttons);

    on(ComboBox_destino, &QComboBox::currentIndexChanged, this, [this] { destinationChanged(); });
    on(Button_teste, &QPushButton::clicked, this, [this] { Button_testeClick(); });
    on(dxButton1, &QPushButton::clicked, this, [this] { dxButton1Click(); });
    // Run once by hand so the length limit and placeholder match the first destination before any
    // change signal arrives.
    destinationChanged();
    // At least 560 pixels wide, otherwise as large as the layout asks.
    resize(sizeHint().expandedTo(QSize(560, 0)));
}

std::array<shell::RadioGroup*, 8> Tfrm_impressao::groups() const {
    return {RadioGroup1, RadioGroup2, RadioGroup3, RadioGroup4, RadioGroup5, RadioGroup6, RadioGroup7, RadioGroup8};
}

void Tfrm_impressao::abrir(const Request&) {
    // The row is read again on each opening, so choices left unsaved in a closed window are
    // replaced.
    const print::PrintSettings s = print::loadPrintSettings(desk_.h->tmimpressao);
    const auto g = groups();
    for (int i = 0; i < print::PrintSettings::kGroups; ++i) g[i]->setItemIndex(s.choice[i]);
    CurrencyEdit1->setValue(s.interval);
    const QString queue = print::queueOf(s.porta);
    // An empty queue name from queueOf means the port is a device or a file, shown as stored.
    ComboBox_destino->setCurrentIndex(queue.isEmpty() ? 0 : kQueue);
    Edit_porta->setText(queue.isEmpty() ? s.porta : queue);
    // The model comes from the settings file, not the row; an unknown name falls back to the first
    // profile.
    ComboBox_modelo->setCurrentText(print::printerProfile(data::printerModel(desk_.settingsFile)).name);
    showCentred();
}

void Tfrm_impressao::destinationChanged() {
    const bool queue = ComboBox_destino->currentIndex() == kQueue;
    Edit_porta->setMaxLength(queue ? kPortaLength - int(print::kQueuePrefix.size()) : kPortaLength);
    Edit_porta->setPlaceholderText(queue ? "nome da fila no CUPS" : "lpt1, usb001, /dev/usb/lp0 ou um arquivo");
}

QString Tfrm_impressao::chosenPorta() const {
    return ComboBox_destino->currentIndex() == kQueue ? print::queuePorta(Edit_porta->text()) : Edit_porta->text();
}

void Tfrm_impressao::Button_testeClick() {
    const print::PrinterProfile& p = print::printerProfile(ComboBox_modelo->currentText());
    const QString porta = chosenPorta();
    // Built from the controls, not from the stored row, so a port can be tried before OK.
    print::Ticket t = print::testPageTicket(p, porta, desk_.clock.now());
    t.company = desk_.session.company();
    try {
        const QString where = print::printTicketVia(p, porta, desk_.settingsFile, t);
        desk_.dialogs.message("Página de teste enviada para " + where);
    } catch (const data::DbError& e) {
        desk_.dialogs.message("Página de teste não impressa: " + e.message());
    }
}

void Tfrm_impressao::dxButton1Click() {
    print::PrintSettings s;
    const auto g = groups();
    for (int i = 0; i < print::PrintSettings::kGroups; ++i) s.choice[i] = g[i]->itemIndex();
    s.interval = CurrencyEdit1->value();
    s.porta = chosenPorta();
    // A failure keeps the window open with the choices as made.
    if (!shell::recordAct(desk_, this, QString::fromUtf8("A CONFIGURAÇÃO DE IMPRESSÃO NÃO FOI GRAVADA"),
                          QString::fromUtf8("a configuração anterior continua valendo."),
                          [&] { print::storePrintSettings(desk_.h->tmimpressao, s); }))
        return;
    // The model is stored only after the row was, so a refused row leaves the settings file
    // untouched too.
    data::storePrinterModel(desk_.settingsFile, ComboBox_modelo->currentText());
    close();
}

} // namespace print
