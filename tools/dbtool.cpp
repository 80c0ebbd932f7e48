/*
 * Creates a new house and what it holds at first: the status pictures drawn with QPainter and
 * stored as bitmaps, the closed register, and, on request, a demonstration house with room types,
 * tariffs, rooms, products, company data, holidays, cost centres and a print port. createDatabase
 * makes the empty file or server house, then reopens it and does all seeding in one unit of work
 * committed at the end. addDemo fills its tables through its own Handles on that same connection,
 * opening, inserting into and closing each table in turn.
 */
#include "dbtool.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/singlerecord.h"
#include "data/unitofwork.h"
#include "data/handles.h"
#include "data/textformat.h"
#include "cash/shift.h"
#include "print/printsettings.h"
#include "settings/empresa.h"
#include "stay/roomstatus.h"
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tool {
namespace {

// Gradient colours from top to bottom, and the caption printed under the symbol.
struct Look {
    QColor top, bottom;
    QString caption;
};

// Any status that matches none of the four tests gets the green LIVRE look.
Look lookFor(const QString& status) {
    if (status == stay::status::OCULPADO) return {QColor(214, 40, 40), QColor(120, 10, 10), "OCUPADO"};
    if (status == stay::status::LIMPANDO) return {QColor(250, 190, 40), QColor(170, 110, 0), "LIMPEZA"};
    if (status == stay::status::MANUTENCAO) return {QColor(130, 130, 140), QColor(60, 60, 70), "MANUTENÇÃO"};
    if (status == stay::status::RESERVADO) return {QColor(60, 120, 230), QColor(20, 50, 140), "RESERVADO"};
    return {QColor(40, 190, 80), QColor(10, 100, 40), "LIVRE"};
}

void drawSymbol(QPainter& p, const QString& status, const QRectF& r, const QColor& notch) {
    QPen pen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPointF c = r.center();
    // s is half the square's height: statusPicture passes a 50 by 50 square, so s is 25 and a line
    // reaching c.x() - s starts 25 px left of the centre.
    double s = r.height() / 2.0;
    if (status == stay::status::OCULPADO) {  // a bed
        p.drawLine(QPointF(c.x() - s, c.y() + s * 0.6), QPointF(c.x() - s, c.y() - s * 0.6));
        p.drawLine(QPointF(c.x() - s, c.y() + s * 0.2), QPointF(c.x() + s, c.y() + s * 0.2));
        p.drawLine(QPointF(c.x() + s, c.y() + s * 0.6), QPointF(c.x() + s, c.y() - s * 0.1));
        p.drawLine(QPointF(c.x() - s * 0.3, c.y() - s * 0.1), QPointF(c.x() + s, c.y() - s * 0.1));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(c.x() - s * 0.6, c.y() - s * 0.2), s * 0.15, s * 0.15);
    } else if (status == stay::status::LIMPANDO) {  // a broom
        p.drawLine(QPointF(c.x() + s * 0.7, c.y() - s), QPointF(c.x() - s * 0.1, c.y() + s * 0.2));
        QPainterPath head;
        head.moveTo(c.x() - s * 0.3, c.y());
        head.lineTo(c.x() + s * 0.1, c.y() + s * 0.4);
        head.lineTo(c.x() - s * 0.4, c.y() + s * 0.9);
        head.lineTo(c.x() - s * 0.9, c.y() + s * 0.4);
        head.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(head);
    } else if (status == stay::status::MANUTENCAO) {  // an open-end wrench
        const QPointF head(c.x() + s * 0.45, c.y() - s * 0.45);
        // The handle uses a thicker pen than the other symbols, then the head is drawn as a filled
        // disc of radius 0.42 s with no outline.
        p.setPen(QPen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(c.x() - s * 0.75, c.y() + s * 0.75), head);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(head, s * 0.42, s * 0.42);
        // The jaw: a slot cut into the head, facing away from the handle.
        p.save();
        p.translate(head);
        p.rotate(-45);
        // The jaw is painted in notch, the top colour darkened, so it reads as a slot cut through
        // the white head; save and restore confine the translate and rotate to this rectangle.
        p.setBrush(notch);
        p.drawRect(QRectF(-s * 0.13, -s * 0.5, s * 0.26, s * 0.38));
        p.restore();
    } else if (status == stay::status::RESERVADO) {  // a clock
        p.drawEllipse(c, s * 0.85, s * 0.85);
        p.drawLine(c, QPointF(c.x(), c.y() - s * 0.55));
        p.drawLine(c, QPointF(c.x() + s * 0.4, c.y() + s * 0.1));
    } else {  // a check mark
        p.drawLine(QPointF(c.x() - s * 0.8, c.y()), QPointF(c.x() - s * 0.2, c.y() + s * 0.6));
        p.drawLine(QPointF(c.x() - s * 0.2, c.y() + s * 0.6), QPointF(c.x() + s * 0.9, c.y() - s * 0.6));
    }
}

QByteArray encode(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // 90 is the quality handed to the image writer; the buffer collects the encoded bytes in
    // memory instead of in a file.
    img.save(&buf, format, 90);
    return bytes;
}

QByteArray companyLogo(const QString& name) {
    // A wide banner: the horizontal gradient is dark at both ends and lighter in the middle, the
    // name is centred in the rectangle shortened by 30 px at the bottom and the tagline in the
    // part below y = 80, so the two lines do not overlap.
    QImage img(900, 134, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 900, 0);
    g.setColorAt(0, QColor(20, 0, 40));
    g.setColorAt(0.5, QColor(90, 10, 80));
    g.setColorAt(1, QColor(20, 0, 40));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(255, 215, 90));
    QFont f("DejaVu Serif", 40, QFont::Bold);
    p.setFont(f);
    p.drawText(img.rect().adjusted(0, 0, 0, -30), Qt::AlignCenter, name);
    p.setFont(QFont("DejaVu Sans", 14));
    p.setPen(Qt::white);
    p.drawText(img.rect().adjusted(0, 80, 0, 0), Qt::AlignCenter, "suítes · pernoite · conforto");
    p.end();
    return encode(img, "JPG");
}

void setRow(data::Table& t, std::initializer_list<std::pair<const char*, QString>> fields) {
    for (const auto& [f, v] : fields) t.setText(f, v);
}

void addDemo(data::Database& db) {
    data::Handles h(db);
    const QStringList types{"STANDARD", "LUXO", "SUPER LUXO"};
    h.TbTipoquarto.open();
    for (const auto& t : types) {
        h.TbTipoquarto.insert();
        h.TbTipoquarto.setText("nome", t);
        h.TbTipoquarto.post();
    }
    h.TbTipoquarto.close();

    // Prices per type: 2 hours, half-hour unit, daily, overnight; weekends and holidays cost more.
    struct Price { double twoHours, half, day, night; };
    // One entry per room type, in the order of types, indexed with t below.
    const Price prices[] = {{45, 8, 180, 110}, {70, 12, 260, 160}, {110, 18, 390, 240}};
    const QStringList days{"DOMINGO", "SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO", "FERIADOS"};
    h.TbConfig_valor.open();
    for (int t = 0; t < types.size(); ++t)
        for (const auto& d : days) {
            // SEXTA, SABADO and FERIADOS cost 20% more: LUXO's daily 260 is stored as 312 on those
            // rows, while its other five days keep 260. Three types times eight day rows make 24
            // tariff rows.
            double up = (d == "SEXTA" || d == "SABADO" || d == "FERIADOS") ? 1.2 : 1.0;
            h.TbConfig_valor.insert();
            h.TbConfig_valor.setText("Tipo", types[t]);
            h.TbConfig_valor.setText("diasemana", d);
            h.TbConfig_valor.setNumber("1hora", prices[t].twoHours * up);
            h.TbConfig_valor.setNumber("2hora", prices[t].half * up);
            h.TbConfig_valor.setNumber("DIA", prices[t].day * up);
            h.TbConfig_valor.setNumber("PERNOITE", prices[t].night * up);
            h.TbConfig_valor.post();
        }
    h.TbConfig_valor.close();

    data::SingleRecord(h.Tbconfig).write([](data::Table& t) { setRow(t, {{"trolerancia", "15"}, {"backup", "Não"}}); });

    // Twelve rooms; the room register writes "NUMERO" and the count of rooms plus one.
    h.Tbquarto.open();
    for (int i = 1; i <= 12; ++i) {
        // Rooms 1 to 6 are STANDARD, 7 to 10 LUXO and 11 to 12 SUPER LUXO; names are zero-padded
        // to two digits, SUITE 01 to SUITE 12.
        QString type = i <= 6 ? types[0] : i <= 10 ? types[1] : types[2];
        h.Tbquarto.insert();
        // i - 1 is the count of rooms registered before this one, e.g. 0 for SUITE 01 and 11 for
        // SUITE 12.
        stay::applyRegister(h.Tbquarto, QString("SUITE %1").arg(i, 2, 10, QChar('0')), stay::numeroForRoomCount(i - 1),
                            type);
        // Room 9, SUITE 09, starts under maintenance with this note.
        if (i == 9) stay::applyMaintenanceOn(h.Tbquarto, "Troca do chuveiro");
        h.Tbquarto.post();
    }
    h.Tbquarto.close();

    struct Product { const char* name; const char* type; double price, cost; int stock; const char* code; };
    const Product products[] = {
        {"AGUA MINERAL 500ML", "BEBIDA", 5, 1.8, 48, "001"},
        {"REFRIGERANTE LATA", "BEBIDA", 7, 3.2, 36, "002"},
        {"CERVEJA LONG NECK", "BEBIDA", 12, 5.5, 60, "003"},
        {"ENERGETICO", "BEBIDA", 15, 7.0, 24, "004"},
        {"SUCO NATURAL", "BEBIDA", 10, 4.0, 20, "005"},
        {"ESPUMANTE", "BEBIDA", 85, 38.0, 10, "006"},
        {"PORCAO DE FRITAS", "COZINHA", 32, 11.0, 30, "010"},
        {"HAMBURGUER", "COZINHA", 28, 12.0, 25, "011"},
        {"CHOCOLATE", "CONVENIENCIA", 8, 3.5, 40, "020"},
        {"PRESERVATIVO", "CONVENIENCIA", 6, 2.0, 100, "021"},
        {"KIT HIGIENE", "CONVENIENCIA", 9, 3.0, 30, "022"},
    };
    h.TbProdutos.open();
    for (const auto& p : products) {
        h.TbProdutos.insert();
        h.TbProdutos.setText("Nome", p.name);
        h.TbProdutos.setText("tipo", p.type);
        h.TbProdutos.setNumber("Valor", p.price);
        h.TbProdutos.setNumber("custo", p.cost);
        // Profit is stored as price minus cost, e.g. 5 - 1.8 = 3.2 for the first product; every
        // product gets a minimum stock of 5.
        h.TbProdutos.setNumber("lucro", p.price - p.cost);
        h.TbProdutos.setInteger("Quantidade", p.stock);
        h.TbProdutos.setNumber("minimo", 5);
        h.TbProdutos.setText("codigo", p.code);
        h.TbProdutos.post();
    }
    h.TbProdutos.close();

    const QString company = "MOTEL ESTRELA DO VALE";
    settings::Empresa e;
    e.nome = company;
    e.endereco = "Rodovia BR-116, Km 412 - Curitiba/PR";
    e.telefone = "(41) 3333-4702";
    e.cnpj = "12.345.678/0001-90";
    e.cidade = "gerencia@estreladovale.example";   // the address the cash closing reports to
    settings::storeEmpresa(h.TbEmpresa, e);
    settings::storeBairro(h.TbEmpresa, "Jardim São José");
    settings::storeLogo(h.TbEmpresa, companyLogo(company));
    h.TbEmpresa.close();

    // Brazil's national holidays on fixed dates.
    struct Holiday { const char* day; const char* month; const char* what; };
    const Holiday holidays[] = {
        {"01", "janeiro", "Confraternização Universal"}, {"21", "abril", "Tiradentes"},
        {"01", "maio", "Dia do Trabalho"}, {"07", "setembro", "Independência do Brasil"},
        {"12", "outubro", "Nossa Senhora Aparecida"}, {"02", "novembro", "Finados"},
        {"15", "novembro", "Proclamação da República"}, {"20", "novembro", "Consciência Negra"},
        {"25", "dezembro", "Natal"}};
    h.Tbferiados.open();
    for (const auto& f : holidays) {
        h.Tbferiados.insert();
        setRow(h.Tbferiados, {{"dia", f.day}, {"mes", f.month}, {"descicao", f.what}});
        h.Tbferiados.post();
    }
    h.Tbferiados.close();

    h.TbCC.open();
    for (const char* cc : {"LAVANDERIA", "MANUTENCAO", "COMPRAS", "SALARIOS"}) {
        h.TbCC.insert();
        h.TbCC.setText("nome", cc);
        h.TbCC.post();
    }
    h.TbCC.close();

    // The stored print settings are loaded and written back with only the port changed, so their
    // other values stay as the new house had them.
    print::PrintSettings printing = print::loadPrintSettings(h.tmimpressao);
    printing.porta = "impressora.txt";
    print::storePrintSettings(h.tmimpressao, printing);
}

} // namespace

QByteArray statusPicture(const QString& status) {
    const Look look = lookFor(status);
    QImage img(160, 100, QImage::Format_RGB32);
    // The black fill shows only at the corners and the 2 px border left around the rounded
    // rectangle.
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 100);
    g.setColorAt(0, look.top);
    g.setColorAt(1, look.bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 156, 96), 12, 12);
    // The 50 by 50 symbol square sits centred across the 160 px width (55 to 105) near the top,
    // with the caption band from y 66 to 92 below it.
    drawSymbol(p, status, QRectF(55, 10, 50, 50), look.top.darker(115));
    p.setPen(Qt::white);
    QFont f("DejaVu Sans", 11, QFont::Bold);
    p.setFont(f);
    p.drawText(QRectF(0, 66, 160, 26), Qt::AlignCenter, look.caption);
    p.end();
    return encode(img, "BMP");
}

void createDatabase(const QString& path, const QString& key, bool demo) {
    // A connection string goes to the server; anything else is a file path, checked and given its
    // folder first.
    if (data::Database::isConnectionString(path)) {
        data::Database::createOnServer(path);
    } else {
        // The new house's folder is made when it is not there yet.
        data::checkFileName(path);
        const QString folder = QFileInfo(path).absolutePath();
        // mkpath also succeeds when the folder already exists; it fails only when the folder
        // cannot be made.
        if (!QDir().mkpath(folder))
            throw data::DbError(QString("Não foi possível criar a pasta %1 para o banco de dados.").arg(folder));
        data::Database::create(path, key);
    }
    data::Database db;
    db.open(path, key);
    // Everything written from here on, pictures, closed register and demo rows, lands only with
    // the commit at the end.
    data::UnitOfWork tx(db);
    data::Handles h(db);
    // One picture per status, each stored in the picture column that stay::pictureColumn gives for
    // it.
    for (const char* status : {stay::status::OCULPADO, stay::status::LIVRE, stay::status::LIMPANDO,
                               stay::status::MANUTENCAO, stay::status::RESERVADO})
        settings::storeStatusPicture(h.TbImagem, stay::pictureColumn(status), statusPicture(status));
    h.TbImagem.close();
    // A new house starts with the register closed.
    cash::markClosed(h.tbcaixaAbertura);
    if (demo) addDemo(db);
    tx.commit();
}

} // namespace tool
