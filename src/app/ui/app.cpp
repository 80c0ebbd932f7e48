#include "app/ui/app.h"
#include "app/TDataModule1.h"
#include "app/databasefile.h"
#include "access/access.h"
#include "access/ui/windows.h"
#include "app/TFrm_Principal.h"
#include "billing/ui/windows.h"
#include "cash/relay.h"
#include "cash/shift.h"
#include "cash/ui/windows.h"
#include "data/settings.h"
#include "print/ui/windows.h"
#include "sales/ui/windows.h"
#include "settings/empresa.h"
#include "settings/ui/autobackup.h"
#include "settings/ui/soundplayer.h"
#include "settings/ui/windows.h"
#include "shell/eventlog.h"
#include "shell/ui/guard.h"
#include "stay/roomstatus.h"
#include "stay/ui/windows.h"
#include "shell/ui/style.h"
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QFileInfo>
#include <cstdio>

namespace app {

using namespace shell;

App::App(const Options& o)
    : shell::Desk(*o.clock, *o.dialogs), options(o), sounds(std::make_unique<settings::SoundPlayer>()),
      backups(std::make_unique<settings::ui::AutoBackup>(*this)),
      windows_(std::make_unique<shell::WindowRegistry>(*this)) {
    shell::setErrorHandler([this](QObject* sender, const QString& message) { Trataerros(sender, message); });
    // Each subsystem registers its windows and wires them; billing before sales, so that an
    // addition refreshes the account before the lookup closes.
    operators::ui::registerWindows(*windows_);
    settings::ui::registerWindows(*windows_);
    cash::ui::registerWindows(*windows_);
    stay::ui::registerWindows(*windows_);
    billing::ui::registerWindows(*windows_);
    sales::ui::registerWindows(*windows_);
    print::ui::registerWindows(*windows_);
}

App::~App() {
    // Nothing follows the acts any more; windows go in the reverse order of their creation,
    // before the handles and the connection.
    db.setChangeListener({});
    // A copy still being written is waited for, on its own connection.
    backups.reset();
    pageCheckWatch_.reset();
    DataModule1.reset();
    windows_->clear();
    Frm_Principal.reset();
    h.reset();
    db.close();
    shell::setErrorHandler({});
}

App::Start App::start() {
    House house = findHouse({options.programDir, options.dataDir, options.configFile});
    const QString rememberedFile = options.configFile.isEmpty() ? QString() : rememberedDatabase(options.configFile);
    const bool remembered = !house.database.isEmpty() && !rememberedFile.isEmpty() &&
                            house.settingsFile == data::settingsPath(QFileInfo(rememberedFile).absoluteFilePath());
    bool picked = false;
    QString path;
    if (house.database.isEmpty()) {
        auto chosen = dialogs.openFile("Localizar o Banco de dados", "Banco de dados", "*.ABS");
        if (!chosen) return Start::Cancelled;
        path = *chosen;
        house = houseOfFile(path);
        picked = true;
    }
    try {
        connectAndCreate(house);
    } catch (const data::DbError& e) {
        if (remembered) rememberDatabase(options.configFile, {});
        dialogs.message(e.message());
        return Start::Failed;
    }
    // Not being able to remember it only means the next start asks again.
    if (picked && !options.configFile.isEmpty()) rememberDatabase(options.configFile, path);
    if (auto* screen = QGuiApplication::primaryScreen()) Frm_Principal->setGeometry(screen->availableGeometry());
    Frm_Principal->showMaximized();
    return Start::Running;
}

void App::connectAndCreate(const QString& path) {
    if (!data::Database::isConnectionString(path)) return connectAndCreate(houseOfFile(path));
    // A server named here has no file beside which its settings would be: they are the
    // lumivarte.ini of the program's folder (or of the user's data folder), never one in the
    // current folder or at the root.
    const QString folder = !options.programDir.isEmpty() ? options.programDir : options.dataDir;
    if (folder.isEmpty())
        throw data::DbError("Não há pasta para o lumivarte.ini deste terminal: indique a pasta do programa.");
    connectAndCreate(House{path, QDir(folder).absoluteFilePath("lumivarte.ini"), true});
}

void App::connectAndCreate(const House& house) {
    // A server is named by a connection string; anything else there would be taken for a file.
    if (house.onServer && !data::Database::isConnectionString(house.database))
        throw data::DbError(QString("O servidor indicado em %1 ([banco] servidor) não é uma conexão válida; use, por "
                                    "exemplo, \"service=casa\" ou \"host=servidor dbname=casa sslmode=verify-full\".")
                                .arg(house.settingsFile));
    // While another desk holds the file, the desk says so instead of a blank screen.
    db.setLockWaitNotice([this](qint64 waitedMs) {
        if (!lockWaitSplash_) {
            lockWaitSplash_ = std::make_unique<QLabel>();
            lockWaitSplash_->setObjectName("lockWaitSplash");
            lockWaitSplash_->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
            lockWaitSplash_->setAlignment(Qt::AlignCenter);
            lockWaitSplash_->setStyleSheet(style::waitingSplash());
            lockWaitSplash_->setFixedSize(620, 110);
            if (auto* screen = QGuiApplication::primaryScreen())
                lockWaitSplash_->move(screen->availableGeometry().center() - lockWaitSplash_->rect().center());
        }
        lockWaitSplash_->setText(QString("Aguardando outro terminal liberar o banco de dados... %1 s")
                                     .arg((waitedMs + 500) / 1000));
        lockWaitSplash_->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    try {
        // On a server the key is not used: the server's own login guards the house.
        if (house.onServer)
            db.open(house.database, QString(), data::Database::OpenCheck::Background);
        else
            db.open(house.database, data::databaseKey(house.database), data::Database::OpenCheck::Background);
    } catch (const data::DbError& e) {
        db.setLockWaitNotice({});
        lockWaitSplash_.reset();
        // Where the server was chosen, so that the operator knows what to check or change.
        if (house.onServer && !house.settingsFile.isEmpty())
            throw data::DbError(QString("%1\n\nO servidor do banco de dados é escolhido em %2 ([banco] servidor).")
                                    .arg(e.message(), house.settingsFile));
        throw;
    } catch (...) {
        db.setLockWaitNotice({});
        lockWaitSplash_.reset();
        throw;
    }
    db.setLockWaitNotice({});
    lockWaitSplash_.reset();
    databasePath = db.path();
    settingsFile = house.settingsFile;
    watchPageCheck();
    h = std::make_unique<data::Handles>(db);
    db.setChangeListener([this](const data::Changes& c) { follow(c); });
    createWindows();
    // A relay address that is set but unusable is said once here, not at every closing.
    if (const QString problem = cash::relaySettingProblem(data::relayAddress(settingsFile)); !problem.isEmpty())
        Trataerros(nullptr, problem);
}

void App::watchPageCheck() {
    pageCheckWatch_ = std::make_unique<QTimer>();
    pageCheckWatch_->setInterval(200);
    QObject::connect(pageCheckWatch_.get(), &QTimer::timeout, [this] {
        const std::optional<QString> verdict = db.pageCheckVerdict();
        if (!verdict) return;
        pageCheckWatch_->stop();
        if (!verdict->isEmpty()) Trataerros(nullptr, *verdict);
    });
    pageCheckWatch_->start();
}

void App::createWindows() {
    Frm_Principal = std::make_unique<TFrm_Principal>(*this);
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

void App::follow(const data::Changes& c) {
    // What follows an act never fails the act, which is stored: an error here is only logged.
    shell::runGuarded(nullptr, [&] {
        const QString rooms = h->Tbquarto.def().name;
        // The board follows a room whose status was set (a new room comes with its status), a
        // room that went or was renamed, and a new status picture, which shows on every tile of
        // its status. It repaints once the handler that acted is done, with the rooms handle as
        // that handler leaves it.
        const bool boardChanged = !c.rows(rooms, "estatus").empty() || !c.rows(rooms, "Nome").empty() ||
                                  c.manyRows(rooms) || c.touches(h->TbImagem.def().name);
        if (boardChanged && Frm_Principal && !boardRepaintQueued_) {
            boardRepaintQueued_ = true;
            QMetaObject::invokeMethod(Frm_Principal.get(), [this] {
                boardRepaintQueued_ = false;
                Frm_Principal->boardChanged();
            }, Qt::QueuedConnection);
        }
        if (c.touches(h->tbcaixaAbertura.def().name)) refreshRegister();
        // The company's texts (the tickets' header) and the logo with them; a new logo alone is
        // shown by the company window and reaches the main window with the next saving.
        if (!c.rows(h->TbEmpresa.def().name, "nome").empty()) refreshCompany();
    });
}

void App::holdBoard() {
    ++boardHolds_;
    if (Frm_Principal) Frm_Principal->Timer1->stop();
}

void App::releaseBoard() {
    if (boardHolds_ > 0 && --boardHolds_ == 0 && Frm_Principal) Frm_Principal->Timer1->start();
}

QWidget* App::mainWindow() { return Frm_Principal.get(); }

void App::showStatus(const QString& text) {
    if (Frm_Principal) Frm_Principal->Label_status->setText(text);
}

void App::previewReport(const print::ReportLayout& r) { windows_->open(print::ui::PREVIEW, r); }

void App::playSound(const QString& som) { sounds->play(*h, som); }

void App::playWords(const QStringList& words) { sounds->playWords(*h, clock, words); }

void App::automaticBackup() { backups->start(); }

void App::openRoom(const QString& nome, const QString& codigoqaurto) {
    if (Frm_Principal) Frm_Principal->checar_quarto(nome, codigoqaurto);
}

} // namespace app
