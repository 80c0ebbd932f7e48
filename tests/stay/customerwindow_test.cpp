// The customer window, reached from "Clientes" in the settings menu, and the customer the check-in
// takes: always the one of the document typed at the check-in.
#include "app/TFrm_Principal.h"
#include "data/reader.h"
#include "settings/Tfrm_configuracoes.h"
#include "stay/TFrm_Cliente.h"
#include "stay/Tfrm_novaCOnta.h"
#include "appfixture.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using data::Filter;

namespace {

struct Desk : testsupport::AppFixture {
    explicit Desk(const QString& rights = "1111111111111111") : AppFixture(true) {
        testsupport::loginOperator(*this, "MARIA", rights);
        menu = &app->window<settings::Tfrm_configuracoes>();
        w = &app->window<stay::TFrm_Cliente>();
    }
    settings::Tfrm_configuracoes* menu;
    stay::TFrm_Cliente* w;

    void openFromMenu() {
        menu->abrir();
        QTest::mouseClick(menu->Button_clientes, Qt::LeftButton);
    }
    // "Novo", the fields typed, "CONFIRMAR".
    void add(const QString& rg, const QString& nome, const QString& estatus = {}, const QString& ocorrencia = {}) {
        QTest::mouseClick(w->Button_novo, Qt::LeftButton);
        QTest::keyClicks(w->Edit_rg, rg);
        QTest::keyClicks(w->Edit_nome, nome);
        QTest::keyClicks(w->Edit_estatus, estatus);
        QTest::keyClicks(w->Edit_ocorrencia, ocorrencia);
        QTest::mouseClick(w->Button_confirmar, Qt::LeftButton);
    }
    void search(const QString& documento) {
        w->Edit_documento->clear();
        QTest::keyClicks(w->Edit_documento, documento);
        QTest::mouseClick(w->Button_consultar, Qt::LeftButton);
    }
    QStringList listed() {
        QStringList out;
        for (int r = 0; r < w->list().rowCount(); ++r)
            out << QStringList{w->list().text(r, 0), w->list().text(r, 1), w->list().text(r, 2), w->list().text(r, 3)}.join('|');
        return out;
    }
    void select(int row) { w->DBGrid1->setCurrentIndex(w->list().index(row, 0)); }
    QString room(const QString& nome, const char* field) {
        return data::readOne(h().Tbquarto, Filter().eq("nome", nome), [&](const data::Table& q) { return q.text(field); })
            .value_or("(no room)");
    }
};

} // namespace

TEST(CustomerWindow, OpensFromTheSettingsMenuWithPosition16) {
    {
        Desk d("111111111111111");   // position 16 not granted
        d.openFromMenu();
        EXPECT_EQ(d.dialogs.messages(), QStringList{"SEM ACESSO"});
        EXPECT_FALSE(d.w->isVisible());
        EXPECT_FALSE(d.menu->isVisible()) << "the entry closes the menu also when refused";
    }
    Desk d("0000000000000001");
    d.openFromMenu();
    EXPECT_TRUE(d.menu->Button_clientes->isEnabled());
    EXPECT_TRUE(d.w->isVisible());
    EXPECT_FALSE(d.menu->isVisible());
    EXPECT_TRUE(d.dialogs.messages().isEmpty());
}

// The register through the window: new customers (document in upper case, the operator as the one
// who recorded them), the search by document, an empty search listing everyone, a change, a
// duplicate document refused with the panel left open, and deleting.
TEST(CustomerWindow, NewSearchEditDuplicateAndDelete) {
    Desk d;
    d.openFromMenu();
    EXPECT_TRUE(d.listed().isEmpty());
    QTest::mouseClick(d.w->Button_excluir, Qt::LeftButton);
    QTest::mouseClick(d.w->Button_editar, Qt::LeftButton);
    EXPECT_TRUE(d.w->Panel_cliente->isHidden()) << "an empty list edits nothing";
    EXPECT_TRUE(d.dialogs.asked.empty());

    d.add("rg111", "Ana Souza", "BOM", "sempre paga");
    d.add("rg222", "Joao Lima", "RUIM", "quebrou o espelho");
    EXPECT_TRUE(d.w->Panel_cliente->isHidden());
    EXPECT_EQ(d.listed(), (QStringList{"RG111|Ana Souza|BOM|sempre paga", "RG222|Joao Lima|RUIM|quebrou o espelho"}));
    EXPECT_EQ(d.w->currentRowid(), d.w->list().rowid(1)) << "the customer stored is current";
    EXPECT_EQ(data::readOne(d.h().QrClientes, Filter().eq("rg", "RG111"), [](const data::Table& c) {
                  return c.text("responsavel");
              }).value_or(""),
              "MARIA");

    d.search("rg222");
    EXPECT_EQ(d.w->Edit_documento->text(), "RG222") << "typed in upper case";
    EXPECT_EQ(d.listed(), QStringList{"RG222|Joao Lima|RUIM|quebrou o espelho"});
    d.search("RG999");
    EXPECT_TRUE(d.listed().isEmpty());
    d.search("");
    EXPECT_EQ(d.listed().size(), 2) << "an empty document lists everyone, also after a search";

    // A change to another customer's document is refused; the panel stays for a correction.
    d.select(1);
    QTest::mouseClick(d.w->Button_editar, Qt::LeftButton);
    EXPECT_EQ(d.w->Panel_cliente_titulo->text(), "EDITAR CLIENTE");
    EXPECT_EQ(d.w->Edit_rg->text(), "RG222");
    d.w->Edit_rg->setText("RG111");
    QTest::mouseClick(d.w->Button_confirmar, Qt::LeftButton);
    EXPECT_EQ(d.dialogs.messages(), QStringList{"Já existe um cliente com este documento. Nada foi gravado."});
    EXPECT_FALSE(d.w->Panel_cliente->isHidden());
    d.w->Edit_rg->setText("RG333");
    d.w->Edit_estatus->setText("BOM");
    QTest::mouseClick(d.w->Button_confirmar, Qt::LeftButton);
    EXPECT_TRUE(d.w->Panel_cliente->isHidden());
    EXPECT_EQ(d.listed(), (QStringList{"RG111|Ana Souza|BOM|sempre paga", "RG333|Joao Lima|BOM|quebrou o espelho"}));

    // A new customer with a document already held: refused, nothing added.
    d.dialogs.asked.clear();
    d.add("rg111", "Outra Ana");
    EXPECT_EQ(d.dialogs.messages().size(), 1);
    QTest::keyClick(d.w->Edit_nome, Qt::Key_Escape);
    EXPECT_TRUE(d.w->Panel_cliente->isHidden()) << "Esc leaves the panel";
    EXPECT_EQ(d.listed().size(), 2);

    d.select(0);
    QTest::mouseClick(d.w->Button_excluir, Qt::LeftButton);
    EXPECT_EQ(d.listed(), QStringList{"RG333|Joao Lima|BOM|quebrou o espelho"}) << "deleted without a question";
    EXPECT_EQ(d.dialogs.asked.size(), 1u);
    QTest::keyClick(d.w->DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(d.w->isVisible());
}

// The check-in copies into the stay the name of the customer whose document was typed at the
// check-in: never the customer the customer window found last, and nobody for a document the
// register does not hold.
TEST(CustomerWindow, TheCheckInTakesTheCustomerOfTheDocumentTypedThere) {
    Desk d;
    testsupport::openShift(d.h(), "caixa050303080000");
    d.app->Frm_Principal->Speed_VERCAIXA();
    d.openFromMenu();
    d.add("RG111", "ANA SOUZA");
    d.add("RG222", "JOAO LIMA");
    d.search("RG111");
    ASSERT_EQ(d.listed().size(), 1) << "the customer window shows ANA";
    QTest::mouseClick(d.w->Button_OK, Qt::LeftButton);

    struct Case {
        QString room, numero, documento, telefone;
    };
    const Case cases[] = {{"SUITE 01", "NUMERO1", "rg222", "JOAO LIMA"},
                          {"SUITE 02", "NUMERO2", "XYZ1A23", ""},
                          {"SUITE 03", "NUMERO3", "", ""},
                          {"SUITE 04", "NUMERO4", "rg111", "ANA SOUZA"}};
    auto& nova = d.app->window<stay::Tfrm_novaCOnta>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room.toStdString());
        nova.abrir({c.numero, c.room, {}, {}, true});
        QTest::keyClicks(nova.Edit_RG1, c.documento);
        QTest::mouseClick(nova.dxButton1, Qt::LeftButton);
        EXPECT_EQ(d.room(c.room, "estatus"), "OCULPADO");
        EXPECT_EQ(d.room(c.room, "telefone"), c.telefone);
    }
}
