/*
 * Edits the single company record and its logo. abrir reads the record with loadEmpresa into eight
 * line edits and, when logo bytes are stored, decodes them into Image_logo. "OK" builds an Empresa
 * from the same edits, lets pixProblem veto it, stores it through recordAct and closes only when
 * that succeeds. "Modificar logomarca" puts TbEmpresa into edit, asks for a .jpg, stores its bytes
 * as they are and shows them only once they are stored.
 */
#include "settings/TFrm_empresa.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include "settings/empresa.h"
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace settings {

using namespace shell;

TFrm_empresa::TFrm_empresa(shell::Desk& desk)
    : DeskWindow(desk, "Frm_empresa", "Dados da Empresa", false, {}, Qt::Dialog) {
    setFixedWidth(520);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(18, 14, 18, 14);
    v->setSpacing(4);
    Label_logomarca = titleLabel(this, "LOGOMARCA INICIAL", 14, "Label_logomarca");
    v->addWidget(Label_logomarca);
    Image_logo = named(new QLabel(this), "Image_logo");
    Image_logo->setFixedSize(480, 120);
    Image_logo->setScaledContents(true);
    Image_logo->setStyleSheet(style::logoFrame());
    v->addWidget(Image_logo);
    Button_logomarca = named(new QPushButton("Modificar logomarca", this), "Button_logomarca");
    v->addWidget(Button_logomarca, 0, Qt::AlignLeft);
    v->addSpacing(8);

    // Each call appends a caption, then the edit, then 4 pixels of space, all in the one vertical
    // column.
    auto field = [&](const QString& label, const char* name) {
        v->addWidget(captionLabel(this, label, 12));
        auto* e = named(new QLineEdit(this), name);
        v->addWidget(e);
        v->addSpacing(4);
        return e;
    };
    Edit_nome = field("Nome do estabelecimento:", "Edit_nome");
    Edit_cnpj = field("Cnpj:", "Edit_cnpj");
    Edit_ende = field("Endereço/Bairro:/Cidade", "Edit_ende");
    // The caption asks for an e-mail, but abrir and Button_OKClick read and write this edit as the
    // record's cidade field.
    Edit_cidade = field("Email ( a cada fechamento de caixa um email será enviado )", "Edit_cidade");
    Edit_telefone = field("Telefones", "Edit_telefone");
    Edit_pixchave = field("Chave PIX ( vazia: sem QR Code do PIX no fechamento )", "Edit_pixchave");
    // Capped at billing::kPixKeyMax characters, so a key longer than that cannot be typed at all.
    Edit_pixchave->setMaxLength(billing::kPixKeyMax);
    auto* pixPlace = new QHBoxLayout;
    v->addLayout(pixPlace);
    // The two PIX fields sit side by side, and each column's stretch is its own maximum length: a
    // field allowed twice the characters of the other gets twice the width.
    auto pixField = [&](const QString& label, const char* name, int max) {
        auto* col = new QVBoxLayout;
        col->addWidget(captionLabel(this, label, 12));
        auto* e = named(new QLineEdit(this), name);
        e->setMaxLength(max);
        col->addWidget(e);
        pixPlace->addLayout(col, max);
        return e;
    };
    Edit_pixnome = pixField("Nome do recebedor no PIX", "Edit_pixnome", billing::kPixNameMax);
    Edit_pixcidade = pixField("Cidade no PIX", "Edit_pixcidade", billing::kPixCityMax);
    v->addSpacing(8);
    Button_OK = named(new QPushButton("OK", this), "Button_OK");
    Button_OK->setMinimumWidth(120);
    v->addWidget(Button_OK, 0, Qt::AlignHCenter);

    on(Button_logomarca, &QPushButton::clicked, this, [this] { Button_logomarcaClick(); });
    on(Button_OK, &QPushButton::clicked, this, [this] { Button_OKClick(); });
}

void TFrm_empresa::abrir(const Request&) {
    // The edits are filled from the stored record on every opening, so text typed earlier and
    // never confirmed with "OK" is gone.
    const settings::Empresa e = settings::loadEmpresa(desk_.h->TbEmpresa);
    Edit_nome->setText(e.nome);
    Edit_cnpj->setText(e.cnpj);
    Edit_ende->setText(e.endereco);
    Edit_cidade->setText(e.cidade);
    Edit_telefone->setText(e.telefone);
    Edit_pixchave->setText(e.pixChave);
    Edit_pixnome->setText(e.pixNome);
    Edit_pixcidade->setText(e.pixCidade);
    showCentred();
    // A logo that cannot be read is logged; the window stays usable to replace it.
    if (!e.foto.isEmpty()) runGuarded(this, [&] { showLogo(e.foto); });
}

void TFrm_empresa::showLogo(const QByteArray& jpeg) {
    Image_logo->setPixmap(QPixmap::fromImage(settings::decodeLogo(jpeg)));
}

void TFrm_empresa::Button_logomarcaClick() {
    auto& t = desk_.h->TbEmpresa;
    // The record stays in edit from here until storeLogo or the post below.
    t.open();
    t.edit();
    auto picked = desk_.dialogs.openFile("Localizar o Banco de dados", "Imagens", "*.jpg");
    // A cancelled file dialog posts the edit with no field changed, leaving the logo as it was.
    if (!picked) {
        t.post();
        return;
    }
    QFile f(*picked);
    // A file that cannot be read is raised as a DbError that names the chosen path.
    if (!f.open(QIODevice::ReadOnly)) throw data::DbError(QString("Cannot open file \"%1\"").arg(*picked));
    const QByteArray bytes = f.readAll();
    // Stored as it is, whatever the file holds; showing it is what may fail.
    if (!shell::recordAct(desk_, this, QString::fromUtf8("A LOGOMARCA NÃO FOI GRAVADA"),
                          "a logomarca continua a mesma.", [&] { settings::storeLogo(t, bytes); }))
        return;
    // Reached only when recordAct reports the bytes stored, so the picture shown is always the
    // logo now kept in the record.
    showLogo(bytes);
}

void TFrm_empresa::Button_OKClick() {
    // All eight edits go into the record, the three PIX ones included, even when the key is empty.
    settings::Empresa e;
    e.nome = Edit_nome->text();
    e.cnpj = Edit_cnpj->text();
    e.endereco = Edit_ende->text();
    e.cidade = Edit_cidade->text();
    e.telefone = Edit_telefone->text();
    e.pixChave = Edit_pixchave->text();
    e.pixNome = Edit_pixnome->text();
    e.pixCidade = Edit_pixcidade->text();
    // A key that does not read, or a name or city a payer's app would refuse, is told and nothing
    // is stored: the window stays open for the mending.
    const QString problem = settings::pixProblem(e);
    if (!problem.isEmpty()) {
        desk_.dialogs.message(problem);
        return;
    }
    // A failure keeps the window open as typed.
    if (!shell::recordAct(desk_, this, QString::fromUtf8("OS DADOS DA EMPRESA NÃO FORAM GRAVADOS"),
                          "os dados da empresa continuam como estavam.",
                          [&] { settings::storeEmpresa(desk_.h->TbEmpresa, e); }))
        return;
    // Reached only after pixProblem found nothing and storeEmpresa succeeded inside recordAct.
    close();
}

} // namespace settings
