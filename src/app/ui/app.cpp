#include "app/ui/app.h"
#include "app/TDataModule1.h"
#include "access/TFrm_Operador.h"
#include "access/TfRM_SENHA.h"
#include "access/access.h"
#include "app/TFrm_Principal.h"
#include "cash/TForm_abri_caixa.h"
#include "cash/TFRM_FECHA_CAIXA.h"
#include "cash/TFrm_EntradaSaida.h"
#include "cash/Tfrm_despesas.h"
#include "cash/Tfrm_saque.h"
#include "print/Tfrm_impressao.h"
#include "print/ui/TFrmRelMaster.h"
#include "shell/eventlog.h"
#include "shell/ui/guard.h"
#include "data/settings.h"
#include "cash/relay.h"
#include "cash/shift.h"
#include "settings/empresa.h"
#include "settings/ui/soundplayer.h"
#include "settings/TFrm_empresa.h"
#include "settings/Tfrm_imagem_tela.h"
#include "settings/Tfrm_configuracoes.h"
#include "settings/TFrm_sobre.h"
#include "stay/Tfrm_novaCOnta.h"
#include "stay/Tfrm_mudarMaquina.h"
#include "stay/Tfrm_limpesa.h"
#include "stay/TFrm_manutencao.h"
#include "stay/maintenance.h"
#include "billing/TFrm_fechamento.h"
#include "billing/TForm_gravar_fechamento.h"
#include "billing/TFrm_feriados.h"
#include "sales/TFrm_adcionar_produto.h"
#include "sales/TFrm_cons_produtos.h"
#include "sales/TFrm_produtos.h"
#include "sales/TFrm_venda.h"
#include "billing/TfrM_CONDIGURACOESVALOES.h"
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QFileInfo>
#include <cstdio>

namespace app {

using namespace shell;

App::App(const Options& o)
    : shell::Desk(*o.clock, *o.dialogs), options(o), sounds(std::make_unique<settings::SoundPlayer>()) {
    shell::setErrorHandler([this](QObject* sender, const QString& message) { Trataerros(sender, message); });
}

App::~App() {
    // Windows go in the reverse order of their creation, before the handles and the connection.
    DataModule1.reset();
    // [window teardown]
    Frm_EntradaSaida.reset();
    frm_saque.reset();
    Frm_sobre.reset();
    Frm_manutencao.reset();
    frm_configuracoes.reset();
    frm_imagem_tela.reset();
    FrmRelMaster.reset();
    frm_impressao.reset();
    frm_despesas.reset();
    frM_CONDIGURACOESVALOES.reset();
    Frm_feriados.reset();
    Frm_venda.reset();
    Frm_adcionar_produto.reset();
    Frm_cons_produtos.reset();
    Frm_produtos.reset();
    Form_gravar_fechamento.reset();
    Frm_fechamento.reset();
    frm_limpesa.reset();
    frm_novaCOnta.reset();
    frm_mudarMaquina.reset();
    FRM_FECHA_CAIXA.reset();
    Form_abri_caixa.reset();
    Frm_empresa.reset();
    fRM_SENHA.reset();
    Frm_Operador.reset();
    Frm_Principal.reset();
    h.reset();
    db.close();
    shell::setErrorHandler({});
}

App::Start App::start() {
    QString path = QDir(options.programDir).filePath("dados.ABS");
    if (!QFileInfo::exists(path)) {
        auto picked = dialogs.openFile("Localizar o Banco de dados", "Banco de dados", "*.ABS");
        if (!picked) return Start::Cancelled;
        path = *picked;
    }
    try {
        connectAndCreate(path);
    } catch (const data::DbError& e) {
        dialogs.message(e.message());
        return Start::Failed;
    }
    if (auto* screen = QGuiApplication::primaryScreen()) Frm_Principal->setGeometry(screen->availableGeometry());
    Frm_Principal->showMaximized();
    return Start::Running;
}

void App::connectAndCreate(const QString& path) {
    db.open(QFileInfo(path).absoluteFilePath(), data::databaseKey(path));
    databasePath = db.path();
    h = std::make_unique<data::Handles>(db);
    createWindows();
    // A relay address that is set but unusable is said once here, not at every closing.
    if (const QString problem = cash::relaySettingProblem(data::relayAddress(databasePath)); !problem.isEmpty())
        Trataerros(nullptr, problem);
}

void App::createWindows() {
    Frm_Principal = std::make_unique<TFrm_Principal>(*this);
    // [window creation: each later window is created here at its place in the creation order]
    Frm_Operador = std::make_unique<operators::TFrm_Operador>(*this);
    fRM_SENHA = std::make_unique<operators::TfRM_SENHA>(*this);
    Frm_empresa = std::make_unique<settings::TFrm_empresa>(*this);
    Form_abri_caixa = std::make_unique<cash::TForm_abri_caixa>(*this);
    FRM_FECHA_CAIXA = std::make_unique<cash::TFRM_FECHA_CAIXA>(*this);
    frm_mudarMaquina = std::make_unique<stay::Tfrm_mudarMaquina>(*this);
    frm_novaCOnta = std::make_unique<stay::Tfrm_novaCOnta>(*this);
    frm_limpesa = std::make_unique<stay::Tfrm_limpesa>(*this);
    Frm_fechamento = std::make_unique<billing::TFrm_fechamento>(*this);
    {
        // "Mudar de Quarto" in the account hands the stay over to the room change.
        stay::Tfrm_mudarMaquina* change = frm_mudarMaquina.get();
        QObject::connect(Frm_fechamento.get(), &billing::TFrm_fechamento::roomChangeRequested, change,
                         [change](const stay::RoomChangeHandOver& r) { shell::runGuarded(change, [&] { change->abrir(r); }); });
    }
    Form_gravar_fechamento = std::make_unique<billing::TForm_gravar_fechamento>(*this);
    {
        billing::TFrm_fechamento* account = Frm_fechamento.get();
        billing::TForm_gravar_fechamento* closing = Form_gravar_fechamento.get();
        QObject::connect(account, &billing::TFrm_fechamento::closingRequested, closing,
                         [closing](const billing::ClosingRequest& r) { shell::runGuarded(closing, [&] { closing->abrir(r); }); });
        QObject::connect(closing, &billing::TForm_gravar_fechamento::accountClosed, account,
                         [account] { shell::runGuarded(account, [&] { account->closedByClosing(); }); });
        for (auto changed : {&billing::TForm_gravar_fechamento::consumptionClosed,
                             &billing::TForm_gravar_fechamento::accountChanged})
            QObject::connect(closing, changed, account,
                             [account] { shell::runGuarded(account, [&] { account->recomputeConsumption(); }); });
    }
    Frm_produtos = std::make_unique<sales::TFrm_produtos>(*this);
    Frm_cons_produtos = std::make_unique<sales::TFrm_cons_produtos>(*this);
    Frm_adcionar_produto = std::make_unique<sales::TFrm_adcionar_produto>(*this);
    {
        // The account's F2 opens the lookup for its stay; a chosen product goes to the quantity
        // window; an addition refreshes the account that shows that stay and closes the lookup.
        billing::TFrm_fechamento* account = Frm_fechamento.get();
        sales::TFrm_cons_produtos* lookup = Frm_cons_produtos.get();
        sales::TFrm_adcionar_produto* quantity = Frm_adcionar_produto.get();
        QObject::connect(account, &billing::TFrm_fechamento::productsRequested, lookup, [lookup](const QString& codigo) {
            shell::runGuarded(lookup, [&] { lookup->abrir({sales::MODO_CONTA, codigo, true}); });
        });
        QObject::connect(lookup, &sales::TFrm_cons_produtos::statusText, Frm_Principal->Label_status, &QLabel::setText);
        QObject::connect(lookup, &sales::TFrm_cons_produtos::productChosen, quantity,
                         [quantity](const sales::QuantityRequest& r) { shell::runGuarded(quantity, [&] { quantity->abrir(r); }); });
        QObject::connect(quantity, &sales::TFrm_adcionar_produto::consumptionAdded, lookup,
                         [account, lookup](const QString& modo, const QString& owner) {
                             shell::runGuarded(lookup, [&] {
                                 if (modo == sales::MODO_CONTA && account->Panel_registro->text() == owner)
                                     account->recomputeConsumption();
                                 if (modo == sales::MODO_VENDA) lookup->clearLetters();
                                 lookup->close();
                             });
                         });
    }
    Frm_venda = std::make_unique<sales::TFrm_venda>(*this);
    {
        // The sale's F2 opens the lookup in the counter-sale mode; the quantity window hands the
        // chosen product and quantity to this desk's sale.
        sales::TFrm_venda* sale = Frm_venda.get();
        sales::TFrm_cons_produtos* lookup = Frm_cons_produtos.get();
        QObject::connect(sale, &sales::TFrm_venda::productsRequested, lookup, [lookup] {
            shell::runGuarded(lookup, [&] { lookup->abrir({sales::MODO_VENDA, sales::VENDA_AVULSO, false}); });
        });
        QObject::connect(Frm_adcionar_produto.get(), &sales::TFrm_adcionar_produto::saleItemChosen, sale,
                         [sale](const sales::ProductValues& p, qint64 quantity) {
                             shell::runGuarded(sale, [&] { sale->addItem(p, quantity); });
                         });
    }
    Frm_feriados = std::make_unique<billing::TFrm_feriados>(*this);
    frM_CONDIGURACOESVALOES = std::make_unique<billing::TfrM_CONDIGURACOESVALOES>(*this);
    frm_despesas = std::make_unique<cash::Tfrm_despesas>(*this);
    frm_impressao = std::make_unique<print::Tfrm_impressao>(*this);
    FrmRelMaster = std::make_unique<print::TFrmRelMaster>(*this);
    frm_imagem_tela = std::make_unique<settings::Tfrm_imagem_tela>(*this);
    frm_configuracoes = std::make_unique<settings::Tfrm_configuracoes>(*this);
    Frm_manutencao = std::make_unique<stay::TFrm_manutencao>(*this);
    Frm_sobre = std::make_unique<settings::TFrm_sobre>(*this);
    frm_saque = std::make_unique<cash::Tfrm_saque>(*this);
    Frm_EntradaSaida = std::make_unique<cash::TFrm_EntradaSaida>(*this);
    DataModule1 = std::make_unique<TDataModule1>(*this);
    Frm_Principal->creationStep();
}

void App::MOSTRAAVISO(const QString& text) {
    noticeLog << text;
    if (Frm_Principal) Frm_Principal->showNotice(text);
    pause(1000);
    if (Frm_Principal) Frm_Principal->hideNotice();
}

void App::Trataerros(QObject*, const QString& message) {
    if (db.damaged()) {
        // Nothing more goes into a damaged file, not even the log of its damage.
        std::fprintf(stderr, "error (database damaged, not logged in it): %s\n", qPrintable(message));
        if (!damageReported_) {
            damageReported_ = true;
            dialogs.message(QString("O banco de dados %1 está danificado. Nada mais será gravado nele: feche o "
                                    "programa e restaure uma cópia de segurança.\n\n%2").arg(databasePath, message));
        }
        return;
    }
    try {
        if (h) shell::logEvent(*h, clock.now(), message);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "could not log error \"%s\": %s\n", qPrintable(message), e.what());
    }
    if (shell::isInvalidDateMessage(message)) MOSTRAAVISO("Data inválida, proceda a correção.");
}

bool App::acesso(int position) {
    if (!session.loggedIn()) return false;
    return operators::granted(db, session.operatorRowid(), position);
}

void App::refreshRegister() {
    const cash::ShiftState shift = cash::readShiftState(h->tbcaixaAbertura);
    session.setRegister(shift.open, shift.documento);
}

void App::refreshCompany() {
    const settings::Empresa e = settings::loadEmpresa(h->TbEmpresa);
    session.setCompany({e.nome, e.cnpj, e.endereco, e.bairro, e.telefone});
    if (Frm_Principal) Frm_Principal->showLogo(e.foto);
}

void App::refreshHoliday() {
    if (Frm_Principal) Frm_Principal->Speed_feriado();
}

void App::roomStatusChanged(const QString& numero) {
    if (Frm_Principal) Frm_Principal->Mudar_imagem(numero);
}

void App::holdBoard() {
    ++boardHolds_;
    if (Frm_Principal) Frm_Principal->Timer1->stop();
}

void App::releaseBoard() {
    if (boardHolds_ > 0 && --boardHolds_ == 0 && Frm_Principal) Frm_Principal->Timer1->start();
}

QWidget* App::mainWindow() { return Frm_Principal.get(); }

void App::openWindow(Window w) {
    switch (w) {
    case Window::Empresa: Frm_empresa->abrir(); break;
    case Window::Valores: frM_CONDIGURACOESVALOES->abrir(); break;
    case Window::Impressao: frm_impressao->showSettings(); break;
    case Window::Operador: Frm_Operador->abrir({operators::rightsOf(db, session.operatorRowid())}); break;
    case Window::Imagens: frm_imagem_tela->abrir(); break;
    case Window::Feriados: Frm_feriados->abrir(); break;
    case Window::Sobre: Frm_sobre->abrir(); break;
    case Window::Despesas: frm_despesas->abrir(); break;
    case Window::Saque: frm_saque->abrir(); break;
    case Window::Manutencao: Frm_manutencao->abrir(stay::roomNames(*h)); break;
    }
}

void App::previewReport(const print::ReportLayout& r) { FrmRelMaster->mostrar(r); }

void App::playSound(const QString& som) { sounds->play(*h, som); }

void App::playWords(const QStringList& words) { sounds->playWords(*h, clock, words); }

} // namespace app
