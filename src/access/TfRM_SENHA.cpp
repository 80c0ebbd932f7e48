/*
 * Runs the login window: a typed password is looked up among the operators, and a match logs that
 * operator into the desk session and closes the window, while a miss logs out, refreshes the
 * register and shows a notice. The tentativa flag records that an attempt was made, and closeEvent
 * turns any close before one into an attempt, so the window cannot be dismissed without one. The
 * same window lets an operator change a password after typing the current one. When the operator
 * table is empty on opening, it offers to create the first operator and log in as them.
 */
#include "access/TfRM_SENHA.h"
#include "access/operators.h"
#include "access/password.h"
#include "data/reader.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace operators {

using namespace shell;

// The mask character is a style hint; the window's own sheet is where it takes effect.
TfRM_SENHA::TfRM_SENHA(shell::Desk& desk)
    : DeskWindow(desk, "fRM_SENHA", "ACESSO", true, style::passwordSheet(), Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(380, 190);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(22, 16, 22, 16);
    v->setSpacing(10);
    Label1 = titleLabel(this, "SENHA", 18, "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setAlignment(Qt::AlignCenter);
    v->addWidget(Label1);
    v->addWidget(Edit1);

    auto* row = new QHBoxLayout;
    dxButton2 = named(new QPushButton("OK", this), "dxButton2");
    dxButton11 = named(new QPushButton("CANCELAR", this), "dxButton11");
    row->addWidget(dxButton2);
    row->addWidget(dxButton11);
    v->addLayout(row);
    dxButton4 = named(new QPushButton("MUDAR SUA SENHA", this), "dxButton4");
    v->addWidget(dxButton4);
    SpeedButton1 = named(new QPushButton("OK", this), "SpeedButton1");
    // Hidden; clicking it, pressing Return in Edit1 and the two visible buttons all run the same
    // attempt.
    SpeedButton1->hide();
    for (QPushButton* b : {dxButton2, dxButton11, dxButton4}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
    }

    on(Edit1, &QLineEdit::returnPressed, this, [this] { SpeedButton1Click(); });
    on(dxButton2, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    // CANCELAR is an attempt too, made with whatever is in the field, so a password that matches
    // no operator logs out just as OK would.
    on(dxButton11, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    on(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    on(dxButton4, &QPushButton::clicked, this, [this] { dxButton4Click(); });
}

void TfRM_SENHA::abrir(const Request&) {
    showCentred();
    Edit1->setFocus();
    // The count runs after the window is shown, so the first-operator questions appear over it; an
    // empty Filter counts every operator.
    if (data::countOf(desk_.h->TbOperador, data::Filter()) == 0) criarPrimeiroOperador();
}

void TfRM_SENHA::closeEvent(QCloseEvent* e) {
    // Before the first attempt the window cannot simply be closed: closing is an attempt.
    if (!tentativa) runGuarded(this, [this] { SpeedButton1Click(); });
    // If the attempt above did not set tentativa, for example because it threw, the close is
    // refused and the window stays open.
    if (tentativa) e->accept();
    else e->ignore();
}

void TfRM_SENHA::logIn(qint64 rowid, const QString& nome) {
    desk_.session.logIn(rowid, nome);
    // Set before close() so that closeEvent accepts the close instead of making a second attempt.
    tentativa = true;
    close();
}

void TfRM_SENHA::SpeedButton1Click() {
    auto& t = desk_.h->TbOperador;
    const QString typed = Edit1->text();
    // The field is emptied before the lookup, so the typed password does not stay in it whatever
    // the lookup does.
    Edit1->clear();
    std::optional<operators::FoundOperator> found;
    try {
        found = operators::findByPassword(t, typed);
    } catch (...) {
        t.close();
        // A failed lookup closes the handle on the way out, as the normal path does below, and the
        // error goes on to the caller.
        throw;
    }
    t.close();
    if (found) {
        logIn(found->rowid, found->nome);
        return;
    }
    desk_.session.logOut();
    desk_.refreshRegister();
    tentativa = true;
    close();
    // The notice is shown only after the window has closed.
    desk_.MOSTRAAVISO("Erro \"Senha incorreta\"");
}

void TfRM_SENHA::dxButton4Click() {
    auto& t = desk_.h->TbOperador;
    auto& d = desk_.dialogs;
    auto atual = d.input("DIGITE SUA SENHA ATUAL", "SENHA:", true);
    if (!atual) return;
    // The rowid whose password changes comes from whichever operator the current password matches,
    // not from the session.
    auto found = operators::findByPassword(t, *atual);
    if (!found) {
        t.close();
        d.message("SENHA ATUAL NÃO CONFERE");
        return;
    }
    auto nova = d.input("DIGITE SUA NOVA SENHA", "SENHA:", true);
    std::optional<QString> repetida;
    if (nova) repetida = d.input("REPITA SUA SENHA ", "SENHA:", true);
    // From here on, each exit closes the handle the lookup used, as the login path does after its
    // lookup.
    if (!nova || !repetida) {
        t.close();
        return;
    }
    if (*nova != *repetida) {
        t.close();
        d.message("NOVA SENHA NÃO CONFERE");
        return;
    }
    const qint64 rowid = found->rowid;
    runAct<operators::SetPasswordResult>(desk_, this, {
        .notRecorded = QString::fromUtf8("A SENHA NÃO FOI GRAVADA"),
        .stays = QString::fromUtf8("a senha atual continua valendo."),
        .settle = [&] { t.close(); },
        .record = [&] { return operators::setPassword(desk_.db, t, rowid, *nova); },
        .refusal = [](operators::SetPasswordResult r) {
            return r == operators::SetPasswordResult::Done ? QString() : operators::refusalText(r);
        },
        .done = [&](operators::SetPasswordResult) {
            t.close();
            d.message("SENHA ALTERADA COM SUCESSO");
        },
    });
}

void TfRM_SENHA::criarPrimeiroOperador() {
    auto& d = desk_.dialogs;
    if (!d.question("Nenhum operador cadastrado.\nDeseja cadastrar agora o primeiro operador, com acesso a todas "
                    "as funções?",
                    "PRIMEIRO ACESSO"))
        return;
    auto nome = d.input("NOVO OPERADOR", "NOME:");
    if (!nome) return;
    // A name of only spaces is refused; the trimmed name is what gets stored and logged in.
    if (nome->trimmed().isEmpty()) {
        d.message("INFORME O NOME DO OPERADOR");
        return;
    }
    auto senha = d.input("DIGITE SUA SENHA ", "SENHA:", true);
    if (!senha) return;
    auto repetida = d.input("REPITA SUA SENHA ", "SENHA:", true);
    if (!repetida) return;
    if (*senha != *repetida) {
        d.message("SENHA NÃO CONFERE");
        return;
    }
    // The empty check comes after the match check, so two empty entries get kPasswordEmpty rather
    // than a mismatch message.
    if (senha->isEmpty()) {
        d.message(operators::kPasswordEmpty);
        return;
    }
    auto& t = desk_.h->TbOperador;
    std::optional<qint64> rowid;
    const bool recorded =
        recordAct(desk_, this, QString::fromUtf8("O OPERADOR NÃO FOI GRAVADO"), QString::fromUtf8("nenhum operador foi cadastrado."),
                  [&] { rowid = operators::createFirstOperator(desk_.db, t, nome->trimmed(), *senha); });
    // The handle is closed whether or not the write succeeded.
    t.close();
    if (!recorded) return;
    // Created by another workstation meanwhile: the login goes on as usual.
    if (!rowid) return;
    logIn(*rowid, nome->trimmed());
}

} // namespace operators
