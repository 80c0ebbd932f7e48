/*
 * Edits the five status pictures of the single "imagem" record and the display language kept in
 * the print settings. abrir reads the language, reopens the picture table and fills the slots. A
 * click on a slot stores a picked bitmap into that slot's column and redraws all five. OK stores
 * the language and closes, and the picture table is closed again whenever the window closes.
 */
#include "settings/Tfrm_imagem_tela.h"
#include "shell/ui/act.h"
#include "shell/ui/guard.h"
#include "shell/ui/style.h"
#include "shell/ui/widgets.h"
#include "print/printsettings.h"
#include "settings/empresa.h"
#include "settings/sounds.h"
#include <QFileInfo>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace settings {

using namespace shell;

namespace {
// Captions by index, matching kStatusPictureColumns position for position; the strings are shown
// as they stand.
const char* const kCaptions[5] = {"Oculpado", "Manutenção", "Livre", "Limpando", "Reservado"};
}

Tfrm_imagem_tela::Tfrm_imagem_tela(shell::Desk& desk)
    : DeskWindow(desk, "frm_imagem_tela", "Edição de Imagem da tela", false, {}, Qt::Dialog) {

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(18, 12, 18, 14);
    v->setSpacing(10);
    Label_titulo = titleLabel(this, "Imagem da Tela", 18, "Label_titulo");
    Label_titulo->setAlignment(Qt::AlignCenter);
    v->addWidget(Label_titulo);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(4);
    // Slot i pairs caption i with column i; the column is captured by value, so each label's click
    // stores into its own column.
    for (int i = 0; i < 5; ++i) {
        const QString column = settings::kStatusPictureColumns[i];
        auto* label = captionLabel(this, QString::fromUtf8(kCaptions[i]), 12);
        label->setAlignment(Qt::AlignCenter);
        DBImage[i] = new ClickLabel(QString(), this);
        DBImage[i]->setObjectName("DBImage_" + column);
        DBImage[i]->setFixedSize(128, 80);
        DBImage[i]->setScaledContents(true);
        DBImage[i]->setStyleSheet(style::imageSlot());
        DBImage[i]->setToolTip("Clique para trocar a imagem");
        grid->addWidget(label, 0, i);
        grid->addWidget(DBImage[i], 1, i);
        on(DBImage[i], &ClickLabel::clicked, this, [this, column] { pictureClick(column); });
    }
    v->addLayout(grid);

    auto* row = new QHBoxLayout;
    auto* idioma = captionLabel(this, "Idioma", 12);
    ComboBox_idioma = named(new QComboBox(this), "ComboBox_idioma");
    ComboBox_idioma->addItems(settings::kLanguages);
    ComboBox_idioma->setMinimumWidth(160);
    row->addWidget(idioma);
    row->addWidget(ComboBox_idioma);
    row->addStretch(1);
    Button_som = named(new QPushButton("Importar Som", this), "Button_som");
    Button_som->setToolTip("Guarda um arquivo .wav no banco de dados, para todos os terminais");
    row->addWidget(Button_som);
    Button_OK = named(new QPushButton("OK", this), "Button_OK");
    Button_OK->setMinimumWidth(120);
    row->addWidget(Button_OK);
    v->addLayout(row);

    on(Button_OK, &QPushButton::clicked, this, [this] { Button_OKClick(); });
    on(Button_som, &QPushButton::clicked, this, [this] { Button_somClick(); });
}

void Tfrm_imagem_tela::Button_somClick() {
    const auto path = desk_.dialogs.openFile("Importar Som", "Som", "*.wav");
    if (!path) return;
    // A failed import returns here without the success message; the texts passed describe that
    // failure.
    if (!shell::recordAct(desk_, this, QString::fromUtf8("O SOM NÃO FOI GRAVADO"), "os sons continuam como estavam.",
                          [&] { settings::importSound(*desk_.h, *path); }))
        return;
    desk_.dialogs.message("SOM IMPORTADO: " + QFileInfo(*path).fileName());
}

void Tfrm_imagem_tela::abrir(const Request&) {
    // Reading the language first: a stored text that is not a number stops the showing here.
    const int language = print::readLanguage(desk_.h->tmimpressao);
    auto& t = desk_.h->TbImagem;
    // Closing and reopening the handle makes the record read afresh before the pictures are drawn.
    t.close();
    t.open();
    // An index outside the combo's items, such as 3 with three languages or any negative one,
    // leaves no item selected.
    ComboBox_idioma->setCurrentIndex(language >= 0 && language < ComboBox_idioma->count() ? language : -1);
    showPictures();
    showCentred();
}

void Tfrm_imagem_tela::showPictures() {
    auto& t = desk_.h->TbImagem;
    for (int i = 0; i < 5; ++i) {
        QPixmap pm;
        // An empty or undecodable blob leaves the pixmap null, so that slot shows blank.
        pm.loadFromData(t.blob(settings::kStatusPictureColumns[i]));
        DBImage[i]->setPixmap(pm);
    }
}

void Tfrm_imagem_tela::pictureClick(const QString& column) {
    auto picked = desk_.dialogs.openFile("Abrir imagem", "Bitmaps", "*.bmp");
    if (!picked) return;
    // The file is read and checked before the act; readBitmapFile raises DbError for a file that
    // is not a picture, and then nothing is stored.
    const QByteArray bytes = settings::readBitmapFile(*picked);
    shell::recordAct(desk_, this, QString::fromUtf8("A IMAGEM NÃO FOI GRAVADA"), "as imagens continuam as mesmas.",
                     [&] { settings::storeStatusPicture(desk_.h->TbImagem, column, bytes); });
    // Redrawn whether the act succeeded or not, so the slots always show what the record holds.
    showPictures();
}

void Tfrm_imagem_tela::Button_OKClick() {
    const int language = ComboBox_idioma->currentIndex();
    // A failure keeps the window open with the language as chosen.
    if (!shell::recordAct(desk_, this, QString::fromUtf8("O IDIOMA NÃO FOI GRAVADO"), "o idioma continua o mesmo.",
                          [&] { print::storeLanguage(desk_.h->tmimpressao, language); }))
        return;
    // On success the picture table is released before the window closes.
    desk_.h->TbImagem.close();
    close();
}

void Tfrm_imagem_tela::closeEvent(QCloseEvent* e) {
    // Every way the window closes, including close() from OK, releases the picture table here.
    desk_.h->TbImagem.close();
    QWidget::closeEvent(e);
}

} // namespace settings
