/*
 * Drives the backup window: a start panel, a create panel and a restore panel stacked in one
 * place, with a unit list and a folder tree beside the last two. Picking a unit roots the tree
 * there. Picking a folder stores it in folder_, shows it as the destination and lists the copies
 * found in it, which also drops any picked copy. Picking a copy in that list sets file_, the full
 * path the restore uses. Both copy actions go through runCopy, which shows the resulting message
 * and returns to the start panel; OK stores the automatic copy's settings.
 */
#include "settings/TFrm_backup.h"
#include "settings/backups.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace settings {

using namespace shell;

namespace {

// The places a copy goes to or comes from: the user's folder, the whole system, and every drive
// mounted for removal (a pen drive, an external disk) or by hand.
QStringList units() {
    // The home folder and the root come first, so the combo opens on the home folder. Mounted
    // volumes follow only when they are valid, ready and under one of the three mount prefixes,
    // and each only once.
    QStringList out{QDir::homePath(), "/"};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        if (v.isValid() && v.isReady() &&
            (root.startsWith("/media/") || root.startsWith("/run/media/") || root.startsWith("/mnt/")) &&
            !out.contains(root))
            out << root;
    }
    return out;
}

// The unit a folder lies on: the longest unit that holds it.
QString unitOf(const QStringList& all, const QString& folder) {
    QString best;
    for (const QString& u : all) {
        // The prefix gets a trailing slash so "/media/pen2" does not count as lying on
        // "/media/pen"; the root already ends in one. The longest match wins: for "/media/pen/x"
        // both "/" and "/media/pen" match, and "/media/pen" is kept. An empty result means no unit
        // holds the folder.
        const QString prefix = u.endsWith('/') ? u : u + '/';
        if ((folder == u || folder.startsWith(prefix)) && u.size() > best.size()) best = u;
    }
    return best;
}

} // namespace

TFrm_backup::TFrm_backup(shell::Desk& desk)
    : DeskWindow(desk, "Frm_backup", "Backup", true, style::gridSheet(), Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(960, 580);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(10);

    auto* top = new QHBoxLayout;
    Button_criar = named(new QPushButton("Criar Backup", this), "Button_criar");
    Button_restaurar = named(new QPushButton("Restaurar backup", this), "Button_restaurar");
    for (QPushButton* b : {Button_criar, Button_restaurar}) {
        b->setMinimumSize(170, 34);
        top->addWidget(b);
    }
    top->addStretch(1);
    v->addLayout(top);

    auto* middle = new QHBoxLayout;
    // The unit and the folder tree, beside the create and the restore panels.
    Panel_pastas = named(new QWidget(this), "Panel_pastas");
    auto* pastas = new QVBoxLayout(Panel_pastas);
    pastas->setContentsMargins(0, 0, 0, 0);
    pastas->addWidget(captionLabel(Panel_pastas, "Unidade"));
    Combo_unidade = named(new QComboBox(Panel_pastas), "Combo_unidade");
    Combo_unidade->addItems(units());
    pastas->addWidget(Combo_unidade);
    pastas->addWidget(captionLabel(Panel_pastas, QString::fromUtf8("Diretório")));
    folders_ = new QFileSystemModel(this);
    // Only folders are listed, without "." and "..". The model is read-only, so the tree can
    // neither rename nor move them.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setReadOnly(true);
    Tree_diretorio = named(new QTreeView(Panel_pastas), "Tree_diretorio");
    Tree_diretorio->setModel(folders_);
    // Only the name column stays; every other column of the file model is hidden.
    for (int c = 1; c < folders_->columnCount(); ++c) Tree_diretorio->hideColumn(c);
    Tree_diretorio->header()->hide();
    pastas->addWidget(Tree_diretorio, 1);
    Panel_pastas->setMinimumWidth(360);
    middle->addWidget(Panel_pastas, 1);

    Paineis = named(new QStackedWidget(this), "Paineis");
    Panel_inicio = named(new QWidget(Paineis), "Panel_inicio");
    auto* inicio = new QVBoxLayout(Panel_inicio);
    auto* titulo = titleLabel(Panel_inicio, "BACKUP DA BASE DE DADOS", 24);
    titulo->setAlignment(Qt::AlignCenter);
    inicio->addStretch(1);
    inicio->addWidget(titulo);
    // The note starts with the wording for a local file; abrir sets the wording that fits this
    // desk's database each time the window opens.
    Label_nota = named(captionLabel(Panel_inicio, backupNote(false)), "Label_nota");
    Label_nota->setAlignment(Qt::AlignCenter);
    inicio->addWidget(Label_nota);
    inicio->addStretch(1);

    Panel_criar = named(new QWidget(Paineis), "Panel_criar");
    auto* criar = new QVBoxLayout(Panel_criar);
    criar->addWidget(captionLabel(Panel_criar, "Diretorio de destino"));
    Label_destino = named(new QLabel(Panel_criar), "Label_destino");
    Label_destino->setWordWrap(true);
    Label_destino->setStyleSheet(style::yellowText(14));
    criar->addWidget(Label_destino);
    criar->addStretch(1);
    Button_criar_backup = named(new QPushButton("Criar backup", Panel_criar), "Button_criar_backup");
    Button_criar_backup->setStyleSheet(style::button(style::kGreen));
    Button_criar_backup->setMinimumHeight(36);
    criar->addWidget(Button_criar_backup);

    Panel_restaurar = named(new QWidget(Paineis), "Panel_restaurar");
    auto* restaurar = new QVBoxLayout(Panel_restaurar);
    restaurar->addWidget(captionLabel(Panel_restaurar, "Banco de Dados"));
    List_banco = named(new QListWidget(Panel_restaurar), "List_banco");
    restaurar->addWidget(List_banco, 1);
    Label_arquivo = named(new QLabel(Panel_restaurar), "Label_arquivo");
    Label_arquivo->setWordWrap(true);
    Label_arquivo->setStyleSheet(style::yellowText(14));
    restaurar->addWidget(Label_arquivo);
    Button_restaurar_backup = named(new QPushButton("Restaurar backup", Panel_restaurar), "Button_restaurar_backup");
    Button_restaurar_backup->setStyleSheet(style::button(style::kDarkRed));
    Button_restaurar_backup->setMinimumHeight(36);
    restaurar->addWidget(Button_restaurar_backup);

    // The stack is switched by widget in showPanel, so the order of adding only decides which
    // panel shows first.
    for (QWidget* p : {Panel_inicio, Panel_criar, Panel_restaurar}) Paineis->addWidget(p);
    middle->addWidget(Paineis, 1);
    v->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    Check_automatico = named(new QCheckBox(QString::fromUtf8("Backup automático (após o fechamento do caixa e ao "
                                                             "sair do sistema)"), this),
                             "Check_automatico");
    bottom->addWidget(Check_automatico);
    bottom->addSpacing(12);
    bottom->addWidget(captionLabel(this, "Local"));
    Edit_local = named(new QLineEdit(this), "Edit_local");
    Edit_local->setMaxLength(120);
    bottom->addWidget(Edit_local, 1);
    Button_local = named(new QPushButton("...", this), "Button_local");
    Button_local->setFixedWidth(40);
    bottom->addWidget(Button_local);
    v->addLayout(bottom);
    Button_OK = named(new QPushButton("OK", this), "Button_OK");
    Button_OK->setFixedWidth(160);
    v->addWidget(Button_OK, 0, Qt::AlignHCenter);

    on(Button_criar, &QPushButton::clicked, this, [this] { CriarClick(); });
    on(Button_restaurar, &QPushButton::clicked, this, [this] { RestaurarClick(); });
    on(Button_criar_backup, &QPushButton::clicked, this, [this] { CriarBackupClick(); });
    on(Button_restaurar_backup, &QPushButton::clicked, this, [this] { RestaurarBackupClick(); });
    on(Button_OK, &QPushButton::clicked, this, [this] { OKClick(); });
    // Choosing a unit re-roots the tree and makes the unit itself the picked folder.
    on(Combo_unidade, &QComboBox::currentTextChanged, this, [this](const QString& u) { setUnit(u); });
    // A move in the tree picks that folder's full path. selectFolder blocks this signal while it
    // moves the tree itself, then calls folderPicked once.
    on(Tree_diretorio->selectionModel(), &QItemSelectionModel::currentChanged, this,
       [this](const QModelIndex& current, const QModelIndex&) { folderPicked(folders_->filePath(current)); });
    on(List_banco, &QListWidget::currentTextChanged, this, [this](const QString& name) { selectBackup(name); });
    on(Button_local, &QPushButton::clicked, this, [this] {
        // An empty answer from the folder dialog leaves Local as it was.
        if (auto picked = desk_.dialogs.chooseFolder("Local do backup automático")) Edit_local->setText(*picked);
    });
    routeKeys();
}

void TFrm_backup::abrir(const Request&) {
    // The settings are read afresh at every opening, so an edit left unsaved when the window last
    // closed is not shown again.
    const BackupConfig c = loadBackupConfig(desk_.h->Tbconfig);
    Check_automatico->setChecked(c.automatic);
    Edit_local->setText(c.local);
    Label_nota->setText(backupNote(desk_.db.onServer()));
    showPanel(Panel_inicio);
    showCentred();
}

void TFrm_backup::showPanel(QWidget* panel) {
    Paineis->setCurrentWidget(panel);
    // The unit and the folder tree show only on the create and restore panels.
    Panel_pastas->setVisible(panel != Panel_inicio);
}

void TFrm_backup::setUnit(const QString& root) {
    // An empty unit, as from an empty combo, leaves the tree and the picked folder as they are.
    if (root.isEmpty()) return;
    // setRootPath returns the model's index for the path, which becomes the tree's root. The unit
    // itself then becomes the picked folder, so its copies are listed at once.
    Tree_diretorio->setRootIndex(folders_->setRootPath(root));
    folderPicked(root);
}

void TFrm_backup::CriarClick() {
    showPanel(Panel_criar);
    showFolder();
}

void TFrm_backup::RestaurarClick() {
    showPanel(Panel_restaurar);
    showFolder();
}

// Before any folder has been picked, the combo's current unit serves as the folder; after one has,
// that same folder is picked again.
void TFrm_backup::showFolder() {
    // The folder's copies are listed afresh: a copy made a moment ago is offered at once.
    if (folder_.isEmpty()) setUnit(Combo_unidade->currentText());
    else folderPicked(folder_);
}

void TFrm_backup::selectFolder(const QString& folder) {
    // The folder is made absolute before matching, so it is compared with the units' full paths.
    // When no unit holds it, the root is taken.
    const QString path = QDir(folder).absolutePath();
    QString unit = unitOf(units(), path);
    if (unit.isEmpty()) unit = "/";
    {
        // The combo's signals are blocked so that setting its text does not run setUnit, which
        // would pick the unit itself instead of this folder. A unit missing from the list is added
        // first, so setCurrentText can select it.
        const QSignalBlocker quiet(Combo_unidade);
        if (Combo_unidade->findText(unit) < 0) Combo_unidade->addItem(unit);
        Combo_unidade->setCurrentText(unit);
    }
    // The tree is re-rooted here by hand, since the combo's signal was held back.
    Tree_diretorio->setRootIndex(folders_->setRootPath(unit));
    const QModelIndex at = folders_->index(path);
    // When the model gives no index for the path, the tree's selection is left alone; the folder
    // is picked below all the same.
    if (at.isValid()) {
        // The selection signals are blocked so currentChanged does not run folderPicked a second
        // time.
        const QSignalBlocker quiet(Tree_diretorio->selectionModel());
        Tree_diretorio->setCurrentIndex(at);
        Tree_diretorio->scrollTo(at);
    }
    folderPicked(path);
}

void TFrm_backup::folderPicked(const QString& folder) {
    // Any change of folder drops the picked copy, because file_ was a path inside the old folder.
    // The list shows what backupsIn finds there for this desk's kind of database.
    folder_ = folder;
    Label_destino->setText(folder);
    List_banco->clear();
    List_banco->addItems(backupsIn(folder, desk_.db.onServer()));
    file_.clear();
    Label_arquivo->clear();
}

void TFrm_backup::selectBackup(const QString& fileName) {
    // file_ is the copy's name joined to the current folder; an empty name clears it.
    file_ = fileName.isEmpty() ? QString() : QDir(folder_).filePath(fileName);
    Label_arquivo->setText(file_);
    // When the name comes from a call rather than a click, the current row is moved to match it.
    // This is done only when some row is already current, and with the list's signals blocked so
    // this method is not entered again.
    if (!fileName.isEmpty() && List_banco->currentItem() && List_banco->currentItem()->text() != fileName) {
        const auto found = List_banco->findItems(fileName, Qt::MatchExactly);
        if (!found.isEmpty()) {
            const QSignalBlocker quiet(List_banco);
            List_banco->setCurrentItem(found.first());
        }
    }
}

void TFrm_backup::runCopy(const std::function<QString()>& copy) {
    // A copy of a large house takes seconds: the desk shows that it works on it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The copy runs on this thread until it returns. The wait cursor is pushed before the call and
    // popped after it, so the two calls stay paired.
    const QString told = copy();
    QApplication::restoreOverrideCursor();
    desk_.dialogs.message(told);
    // The start panel comes back and hides the tree. The next create or restore click lists the
    // folder afresh.
    showPanel(Panel_inicio);
}

void TFrm_backup::CriarBackupClick() {
    // The copy goes to the picked folder. makeBackup's message is shown in every case, success or
    // not.
    runCopy([this] { return makeBackup(desk_.db, folder_).message; });
}

void TFrm_backup::RestaurarBackupClick() {
    // Every row of the house is replaced by the copy's, on every desk: the operator confirms it.
    if (!file_.isEmpty() && QFileInfo(file_).isFile() &&
        !desk_.dialogs.question(QString::fromUtf8("Restaurar a cópia %1?\nTodos os dados atuais do sistema serão "
                                                  "substituídos pelos da cópia, em todos os terminais.")
                                    .arg(file_),
                                "Restaurar backup"))
        return;
    runCopy([this] { return restoreBackup(desk_.db, file_).message; });
}

void TFrm_backup::OKClick() {
    // The Local text is trimmed before it is stored.
    const BackupConfig c{Check_automatico->isChecked(), Edit_local->text().trimmed()};
    // recordAct shows these two lines if storing fails. The window closes only when recordAct
    // returns true.
    if (recordAct(desk_, this, QString::fromUtf8("A CONFIGURAÇÃO DO BACKUP NÃO FOI GRAVADA"),
                  QString::fromUtf8("a configuração anterior continua valendo."),
                  [&] { saveBackupConfig(desk_.h->Tbconfig, c); }))
        close();
}

bool TFrm_backup::handleKey(int key) {
    // Escape closes the window; any other key is left for the default handling.
    if (key != Qt::Key_Escape) return false;
    close();
    return true;
}

} // namespace settings
