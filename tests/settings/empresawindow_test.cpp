// The company window, the company loader of the main window and the screen pictures window.
#include "app/TFrm_Principal.h"
#include "settings/TFrm_empresa.h"
#include "settings/Tfrm_imagem_tela.h"
#include "settings/empresa.h"
#include "appfixture.h"
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::AppFixture;

namespace {

// Drives the company window, the main window's company loader and the screen pictures window
// through an AppFixture: each test seeds tables directly, works the widgets, then checks both the
// widgets and the stored columns. The helpers here draw a 40 by 20 image of one colour and encode
// it in the given format so stored blobs can be compared byte for byte, write bytes to a file in
// the fixture's directory, count rows of erros, and write a company row. File dialogs are answered
// through f.dialogs: with no queued answer the pick is treated as cancelled, and a queued path
// answers the next dialog. The erros row count is how each test checks that nothing, or an exact
// number of failures, was logged.
QByteArray encoded(const QColor& c, const char* format) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(c);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

// Returns the full path so a test can queue it as the answer to the next file dialog.
QString writeFile(AppFixture& f, const QString& name, const QByteArray& bytes) {
    const QString path = f.dir.filePath(name);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    return path;
}

// The tests read this row count as the number of errors logged since the fixture was created, so
// each expected value is a running total.
int errorCount(AppFixture& f) {
    data::Table t(f.app->db, "erros");
    t.open();
    return t.recordCount();
}

// Writes the company straight into TbEmpresa, bypassing the window, then closes the table so the
// window or loader under test has to open it again. An empty QByteArray for foto leaves the logo
// empty, which several tests rely on.
void setCompany(AppFixture& f, const settings::Empresa& e) {
    auto& t = f.h().TbEmpresa;
    t.open();
    t.edit();
    t.setText("nome", e.nome);
    t.setText("cnpj", e.cnpj);
    t.setText("endereco", e.endereco);
    t.setText("bairro", e.bairro);
    t.setText("telefone", e.telefone);
    t.setText("cidade", e.cidade);
    t.setBlob("foto", e.foto);
    t.post();
    t.close();
}

} // namespace

TEST(CompanyWindow, LoadsEditsAndStoresTheCompanyAndRefreshesTheMainWindow) {
    AppFixture f;
    const QByteArray logo = encoded(Qt::red, "JPEG");
    // Values go in the order nome, cnpj, endereco, bairro, telefone, cidade, foto, so the sixth
    // value lands in cidade and shows in Edit_cidade.
    setCompany(f, {"MOTEL LUA", "11.222.333/0001-44", "Rua A, 10", "Centro", "(11) 5555-0000", "caixa@lua.example", logo});
    auto& w = f.app->window<settings::TFrm_empresa>();
    w.abrir();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Dados da Empresa");
    EXPECT_EQ(w.Edit_nome->text(), "MOTEL LUA");
    EXPECT_EQ(w.Edit_cnpj->text(), "11.222.333/0001-44");
    EXPECT_EQ(w.Edit_ende->text(), "Rua A, 10");
    EXPECT_EQ(w.Edit_cidade->text(), "caixa@lua.example");
    EXPECT_EQ(w.Edit_telefone->text(), "(11) 5555-0000");
    EXPECT_FALSE(w.Image_logo->pixmap().isNull());

    w.Edit_nome->clear();
    // keyClicks types like a user, so any input handling on Edit_nome runs, unlike the setText
    // used for the phone just below.
    QTest::keyClicks(w.Edit_nome, "MOTEL SOL");
    w.Edit_telefone->setText("(11) 4444-1111");
    // OK stores the edited fields, hides the window and refreshes the main window, and the checks
    // that follow read that refreshed state.
    QTest::mouseClick(w.Button_OK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());

    auto& p = *f.app->Frm_Principal;
    EXPECT_EQ(p.LabelnOME->text(), "MOTEL SOL");
    EXPECT_EQ(p.Label_CNPJ->text(), "11.222.333/0001-44");
    EXPECT_EQ(p.Label_END->text(), "Rua A, 10");
    EXPECT_EQ(p.Edit_bairro->text(), "Centro") << "kept, though the window does not show it";
    EXPECT_EQ(p.Edit_telefone->text(), "(11) 4444-1111");
    EXPECT_FALSE(p.Image100->pixmap().isNull());
    EXPECT_TRUE(f.h().TbEmpresa.isOpen()) << "the loader leaves the company open for the tickets";

    data::Table t(f.app->db, "empresa");
    t.open();
    EXPECT_EQ(t.text("nome"), "MOTEL SOL");
    EXPECT_EQ(t.text("cidade"), "caixa@lua.example");
    // The logo blob comes back byte for byte, so saving the window does not re-encode the picture
    // it loaded.
    EXPECT_EQ(t.blob("foto"), logo);
    EXPECT_EQ(errorCount(f), 0);
}

// The house's PIX key, merchant name and city are edited with the rest, trimmed, within the
// lengths a PIX code holds.
TEST(CompanyWindow, EditsThePixFields) {
    AppFixture f;
    setCompany(f, {"MOTEL LUA", "11.222.333/0001-44", "Rua A, 10", "Centro", "(11) 5555-0000", "caixa@lua.example", {}});
    auto& w = f.app->window<settings::TFrm_empresa>();
    w.abrir();
    EXPECT_EQ(w.Edit_pixchave->text(), "");
    // The spaces around the key are typed on purpose; the stored key read back below has them
    // trimmed.
    QTest::keyClicks(w.Edit_pixchave, " lua@exemplo.com.br ");
    QTest::keyClicks(w.Edit_pixnome, "Motel Lua Azul de Campinas e Regiao");
    QTest::keyClicks(w.Edit_pixcidade, "Campinas");
    EXPECT_EQ(w.Edit_pixnome->text(), "Motel Lua Azul de Campina") << "25 characters at most";
    QTest::mouseClick(w.Button_OK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());

    // Reading back through loadEmpresa shows that the PIX fields were stored, while name and
    // phone, untouched in the window, keep their seeded values.
    const settings::Empresa e = settings::loadEmpresa(f.h().TbEmpresa);
    EXPECT_EQ(e.pixChave, "lua@exemplo.com.br");
    EXPECT_EQ(e.pixNome, "Motel Lua Azul de Campina");
    EXPECT_EQ(e.pixCidade, "Campinas");
    EXPECT_EQ(e.nome, "MOTEL LUA");
    EXPECT_EQ(e.telefone, "(11) 5555-0000");

    w.abrir();
    EXPECT_EQ(w.Edit_pixchave->text(), "lua@exemplo.com.br");
    EXPECT_EQ(w.Edit_pixcidade->text(), "Campinas");
    // Clearing only the key and saving is enough for loadPixAccount to report the account as not
    // enabled.
    w.Edit_pixchave->clear();
    QTest::mouseClick(w.Button_OK, Qt::LeftButton);
    EXPECT_FALSE(settings::loadPixAccount(f.h().TbEmpresa).enabled());
    EXPECT_EQ(errorCount(f), 0);
}

// The key is stored in the form a bank registers it; a key that does not read, or a merchant name
// or city a payer's app would refuse, is told and nothing is stored, the window open for mending.
TEST(CompanyWindow, ThePixKeyIsStoredCanonicalOrRefused) {
    AppFixture f;
    setCompany(f, {"MOTEL LUA", "", "", "", "", "", {}});
    auto& w = f.app->window<settings::TFrm_empresa>();
    // Each case gives the typed key, name and city, then either the canonical key expected in
    // storage or the exact message expected when the save is refused. For example, "(41)
    // 99876-5432" is stored as "+5541998765432", a bare "41998765458" is refused as ambiguous, and
    // "419.987.654-58" is accepted as a CPF.
    const struct {
        const char* key;
        const char* name;
        const char* city;
        const char* stored;   // nullptr: refused
        const char* told;
    } cases[] = {
        {"(41) 99876-5432", "", "Curitiba", "+5541998765432", nullptr},
        {"123.456.789-09", "", "Curitiba", "12345678909", nullptr},
        {"123.456.789-00", "", "Curitiba", nullptr, "Chave PIX: o CPF 12345678900 tem os dígitos verificadores errados"},
        {"41998765458", "", "Curitiba", nullptr,
         "Chave PIX: 41998765458 pode ser um CPF ou um celular; digite o CPF com pontos e traço (123.456.789-09) ou o "
         "telefone com o DDD entre parênteses ((41) 99876-5432)"},
        {"419.987.654-58", "", "Curitiba", "41998765458", nullptr},
        {"lua@exemplo.com.br", "", "", nullptr, "Cidade no PIX: digite a cidade da empresa"},
        {"lua@exemplo.com.br", "***", "Curitiba", nullptr, "Nome do recebedor no PIX: digite um nome com letras"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each round first stores a known key and city, so a refused save can be told apart from
        // the value the previous case stored.
        settings::Empresa before = settings::loadEmpresa(f.h().TbEmpresa);
        before.pixChave = "+5511999990000";
        before.pixCidade = "Santos";
        settings::storeEmpresa(f.h().TbEmpresa, before);
        w.abrir();
        w.Edit_pixchave->setText(c.key);
        w.Edit_pixnome->setText(c.name);
        w.Edit_pixcidade->setText(c.city);
        // Counting the messages before the click lets each case check for exactly one new message,
        // or for none.
        const auto told = f.dialogs.messages().size();
        QTest::mouseClick(w.Button_OK, Qt::LeftButton);
        const settings::Empresa e = settings::loadEmpresa(f.h().TbEmpresa);
        if (c.stored) {
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(e.pixChave, c.stored);
            EXPECT_EQ(f.dialogs.messages().size(), told);
            continue;
        }
        EXPECT_TRUE(w.isVisible());
        ASSERT_EQ(f.dialogs.messages().size(), told + 1);
        EXPECT_EQ(f.dialogs.messages().back(), c.told);
        EXPECT_EQ(e.pixChave, "+5511999990000") << "nothing stored";
        EXPECT_EQ(e.pixCidade, "Santos");
        // A refused save leaves the window open, so it is closed here before the next round's
        // abrir.
        w.close();
    }
    EXPECT_EQ(errorCount(f), 0);
}

TEST(CompanyWindow, ModifyLogo) {
    AppFixture f;
    auto& w = f.app->window<settings::TFrm_empresa>();
    w.abrir();
    auto& d = f.dialogs;

    // Cancelled: nothing new stored.
    QTest::mouseClick(w.Button_logomarca, Qt::LeftButton);
    // The cancelled pick still asks once, and the dialog kind, title and filter are checked
    // exactly as given.
    ASSERT_EQ(d.asked.size(), 1u);
    EXPECT_EQ(d.asked[0].kind, "openFile");
    EXPECT_EQ(d.asked[0].title, "Localizar o Banco de dados");
    EXPECT_EQ(d.asked[0].text, "Imagens (*.jpg)");
    EXPECT_EQ(f.h().TbEmpresa.state(), data::Table::State::Browse) << "posted in every case";
    EXPECT_TRUE(f.h().TbEmpresa.blob("foto").isEmpty());

    const QByteArray jpeg = encoded(Qt::blue, "JPEG");
    // The queued path answers the next file dialog, so this click stores the blue JPEG.
    d.answers = {writeFile(f, "logo.jpg", jpeg)};
    QTest::mouseClick(w.Button_logomarca, Qt::LeftButton);
    EXPECT_FALSE(w.Image_logo->pixmap().isNull());
    {
        data::Table t(f.app->db, "empresa");
        t.open();
        EXPECT_EQ(t.blob("foto"), jpeg);
    }
    EXPECT_EQ(errorCount(f), 0);

    // A file that is no JPEG is stored all the same; showing it is logged as an error.
    const QByteArray notJpeg = "isto nao e uma imagem";
    d.answers = {writeFile(f, "falso.jpg", notJpeg)};
    QTest::mouseClick(w.Button_logomarca, Qt::LeftButton);
    data::Table t(f.app->db, "empresa");
    t.open();
    EXPECT_EQ(t.blob("foto"), notJpeg);
    // The bytes are stored even though they cannot be shown, and the failed showing adds exactly
    // one erros row.
    EXPECT_EQ(errorCount(f), 1);
    // And again at the next showing and at the company loader, which still fills the labels.
    w.abrir();
    EXPECT_EQ(errorCount(f), 2);
    // The company loader also tries to show the stored bytes and logs a third error.
    f.app->Frm_Principal->Abrir_empresa();
    EXPECT_EQ(errorCount(f), 3);
}

TEST(CompanyLoader, AnEmptyLogoLeavesTheMainWindowsLogoAsItWas) {
    AppFixture f;
    auto& p = *f.app->Frm_Principal;
    QPixmap before(10, 10);
    before.fill(Qt::green);
    p.Image100->setPixmap(before);
    setCompany(f, {"CASA", "1", "Rua B", "Bairro", "9999", "x@y", {}});
    p.Abrir_empresa();
    EXPECT_EQ(p.LabelnOME->text(), "CASA");
    EXPECT_EQ(p.Edit_bairro->text(), "Bairro");
    // Equal cacheKey values show that the very same pixmap is still set, not just a copy that
    // looks the same.
    EXPECT_EQ(p.Image100->pixmap().cacheKey(), before.cacheKey());
}

TEST(CompanyLoader, DemoHouseLogoReachesTheMainWindow) {
    // The true argument is the only change from the other fixtures in this file; the checks expect
    // a filled company name and a logo, with no error logged.
    AppFixture f(true);
    auto& p = *f.app->Frm_Principal;
    p.Abrir_empresa();
    EXPECT_FALSE(p.LabelnOME->text().isEmpty());
    EXPECT_FALSE(p.Image100->pixmap().isNull());
    EXPECT_EQ(errorCount(f), 0);
}

namespace {

// The language is kept as text in column pergunta9 of impressao, so it is read back as text such
// as "2".
QString storedLanguage(AppFixture& f) {
    data::Table t(f.app->db, "impressao");
    t.open();
    return t.text("pergunta9");
}

// Writes any text, numeric or not, so a test can plant a value the window cannot parse.
void setLanguage(AppFixture& f, const QString& v) {
    data::Table t(f.app->db, "impressao");
    t.open();
    t.edit();
    t.setText("pergunta9", v);
    t.post();
}

} // namespace

TEST(ScreenPictures, LanguageRoundTrip) {
    AppFixture f;
    auto& w = f.app->window<settings::Tfrm_imagem_tela>();
    EXPECT_EQ(w.windowTitle(), "Edição de Imagem da tela");
    EXPECT_EQ(w.ComboBox_idioma->count(), 3);
    EXPECT_EQ(w.ComboBox_idioma->itemText(1), "Ingles");

    // A new house has nothing stored: the first language.
    w.abrir();
    // With nothing stored, index 0 is selected, and abrir leaves TbImagem open until the window
    // closes.
    EXPECT_EQ(w.ComboBox_idioma->currentIndex(), 0);
    EXPECT_TRUE(f.h().TbImagem.isOpen());
    w.ComboBox_idioma->setCurrentIndex(2);
    QTest::mouseClick(w.Button_OK, Qt::LeftButton);
    // The chosen index is stored as its decimal text.
    EXPECT_EQ(storedLanguage(f), "2");
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(f.h().TbImagem.isOpen());

    setLanguage(f, "1");
    w.abrir();
    EXPECT_EQ(w.ComboBox_idioma->currentText(), "Ingles");
    // Closed any other way: the pictures are closed too, the language is not stored.
    w.ComboBox_idioma->setCurrentIndex(0);
    w.close();
    EXPECT_FALSE(f.h().TbImagem.isOpen());
    EXPECT_EQ(storedLanguage(f), "1");
}

TEST(ScreenPictures, ANonNumericLanguageStopsTheShowing) {
    AppFixture f;
    setLanguage(f, "ingles");
    auto& w = f.app->window<settings::Tfrm_imagem_tela>();
    // The stored text "ingles" is not a number, so abrir throws data::DbError and the window is
    // never shown.
    EXPECT_THROW(w.abrir(), data::DbError);
    EXPECT_FALSE(w.isVisible());
}

TEST(ScreenPictures, ClickingAPictureReplacesThatColumn) {
    AppFixture f;
    auto& w = f.app->window<settings::Tfrm_imagem_tela>();
    w.abrir();
    // The picture label is looked up by its object name and has to be a shell::ClickLabel for the
    // click to reach it.
    auto* livre = w.findChild<shell::ClickLabel*>("DBImage_livre");
    ASSERT_NE(livre, nullptr);
    data::Table t(f.app->db, "imagem");
    t.open();
    // Both blobs are taken first so the later checks can show that only the clicked column
    // changes.
    const QByteArray oldLivre = t.blob("livre");
    const QByteArray oldOculpado = t.blob("oculpado");
    t.close();
    EXPECT_FALSE(livre->pixmap().isNull());

    // Cancelled: nothing.
    QTest::mouseClick(livre, Qt::LeftButton);
    ASSERT_EQ(f.dialogs.asked.size(), 1u);
    EXPECT_EQ(f.dialogs.asked[0].text, "Bitmaps (*.bmp)");

    const QByteArray bmp = encoded(Qt::yellow, "BMP");
    f.dialogs.answers = {writeFile(f, "novo.bmp", bmp)};
    QTest::mouseClick(livre, Qt::LeftButton);
    t.open();
    EXPECT_EQ(t.blob("livre"), bmp);
    EXPECT_EQ(t.blob("oculpado"), oldOculpado);
    t.close();
    // Pixel (5,5) lies inside the 40 by 20 image, so a yellow pixel shows that the label now
    // displays the new bitmap.
    EXPECT_EQ(livre->pixmap().toImage().pixelColor(5, 5), QColor(Qt::yellow));

    // A file that is no picture is refused and logged; the column keeps its picture.
    f.dialogs.answers = {writeFile(f, "falso.bmp", "nada")};
    QTest::mouseClick(livre, Qt::LeftButton);
    t.open();
    EXPECT_EQ(t.blob("livre"), bmp);
    EXPECT_EQ(errorCount(f), 1);
    // The new picture differs from the original, so the earlier equality proves the column was
    // replaced.
    EXPECT_NE(oldLivre, bmp);
}
