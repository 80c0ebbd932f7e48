#include "settings/rooms.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/unitofwork.h"
#include "stay/roomstatus.h"
#include <algorithm>

namespace settings {

namespace {

const QString kNumeroPrefix = "NUMERO";

// The rows of `t` whose `field` holds `value`, by rowid.
std::vector<qint64> rowidsWhere(data::Table& t, const QString& field, const QString& value) {
    std::vector<qint64> out;
    data::rowsOf(t, data::Filter().eq(field, value), [&](const data::Table& r) { out.push_back(r.rowid()); });
    return out;
}

// Another room (not `self`) already holds this name.
bool nameTaken(data::Table& rooms, const QString& nome, qint64 self) {
    bool taken = false;
    data::rowsOf(rooms, data::Filter().eq("Nome", nome), [&](const data::Table& r) {
        if (r.rowid() != self) taken = true;
        return !taken;
    });
    return taken;
}

// What belongs to a room by its name follows it to its new name: its contents, its maintenance
// notes, the extra charges attached to it and the reservations made for it.
void carryRoomName(data::Handles& h, const QString& from, const QString& to) {
    if (from == to) return;
    for (data::Table* t : {&h.Tbitensqaurto, &h.tbmanutencao, &h.TbValorExtraItens, &h.TbReserva})
        for (qint64 rowid : rowidsWhere(*t, "quarto", from))
            data::editAnyRow(*t, rowid, [&](data::Table& r) { r.setText("quarto", to); });
}

// The checks of a room's name, made inside the act.
RoomOutcome checkName(data::Table& rooms, const QString& nome, qint64 self) {
    if (nome.isEmpty()) return RoomOutcome::NoName;
    if (nameTaken(rooms, nome, self)) return RoomOutcome::Duplicate;
    return RoomOutcome::Done;
}

// A type name as the register stores it: without surrounding blanks, in upper case, so that a
// room's type and the tariff rows of that type are one and the same text.
QString typeText(const QString& typed) { return typed.trimmed().toUpper(); }

} // namespace

QString roomName(const QString& typed) { return typed.trimmed().toUpper().left(kRoomNameLength); }

QString nextNumero(data::Table& rooms) {
    qint64 highest = 0;
    int count = 0;
    data::rowsOf(rooms, data::Filter(), [&](const data::Table& r) {
        ++count;
        const QString numero = r.text("numero");
        if (!numero.startsWith(kNumeroPrefix)) return;
        bool ok = false;
        const qint64 n = numero.mid(kNumeroPrefix.size()).toLongLong(&ok);
        if (ok && n > highest) highest = n;
    });
    return kNumeroPrefix + QString::number(std::max<qint64>(highest, count) + 1);
}

QString refusalText(RoomOutcome o) {
    switch (o) {
    case RoomOutcome::Done: return {};
    case RoomOutcome::NoName: return "Digite um nome";
    case RoomOutcome::NoType: return "Escolha um tipo";
    case RoomOutcome::Occupied: return "quarto ativo";
    case RoomOutcome::Duplicate: return "Já existe um quarto com este nome. Nada foi gravado.";
    case RoomOutcome::Gone: return "Quarto não localizado";
    }
    return {};
}

RoomResult createRoom(data::Handles& h, const QString& typedName, const QString& tipo) {
    RoomResult res;
    res.nome = roomName(typedName);
    if (res.nome.isEmpty()) return {RoomOutcome::NoName};
    if (tipo.isEmpty()) return {RoomOutcome::NoType};
    data::Table& q = h.Tbquarto;
    data::UnitOfWork work(q.database());
    data::HandleScope keep(q);
    if ((res.outcome = checkName(q, res.nome, 0)) != RoomOutcome::Done) return res;
    res.numero = nextNumero(q);
    data::openOn(q, data::Filter());
    q.insert();
    stay::applyRegister(q, res.nome, res.numero, tipo);
    q.post();
    res.rowid = q.rowid();
    work.commit();
    return res;
}

namespace {

// What every change of a room's register shares, in one unit of work: the typed name made a room
// name; the room still there and not occupied; `before` (standing on the room, with its stored
// name) fills the result and says whether there is anything to write; the new name free of other
// rooms; `write` (standing on the room again) changes the row, which is posted; the stays and
// items follow the name.
template <class Before, class Write>
RoomResult changeRoom(data::Handles& h, qint64 rowid, const QString& typedName, Before&& before, Write&& write) {
    RoomResult res;
    res.rowid = rowid;
    res.nome = roomName(typedName);
    if (res.nome.isEmpty()) return {RoomOutcome::NoName};
    data::Table& q = h.Tbquarto;
    data::UnitOfWork work(q.database());
    data::HandleScope keep(q);
    data::openOn(q, data::Filter());
    if (rowid <= 0 || !q.locate(rowid)) return {RoomOutcome::Gone};
    if (q.text("estatus") == stay::status::OCULPADO) return {RoomOutcome::Occupied};
    const QString oldName = q.text("Nome");
    if (!before(q, res, oldName)) return res;
    if ((res.outcome = checkName(q, res.nome, rowid)) != RoomOutcome::Done) return res;
    data::openOn(q, data::Filter());
    if (!q.locate(rowid)) return {RoomOutcome::Gone};
    write(q, res);
    q.post();
    carryRoomName(h, oldName, res.nome);
    work.commit();
    return res;
}

} // namespace

RoomResult saveRoom(data::Handles& h, qint64 rowid, const QString& typedName, const QString& tipo) {
    if (roomName(typedName).isEmpty()) return {RoomOutcome::NoName};
    if (tipo.isEmpty()) return {RoomOutcome::NoType};
    return changeRoom(
        h, rowid, typedName,
        [](data::Table& q, RoomResult& res, const QString&) {
            res.numero = q.text("numero");
            return true;
        },
        [&](data::Table& q, RoomResult& res) {
            // The room keeps its board slot, by which the board and the command window find it;
            // only a room that never had one (written by hand) gets one, unique as a new room's.
            if (res.numero.isEmpty()) res.numero = nextNumero(q);   // counting puts the handle back on the room
            q.edit();
            q.setText("Nome", res.nome);
            q.setText("numero", res.numero);
            q.setText("tipo", tipo);
        });
}

RoomResult renameRoom(data::Handles& h, qint64 rowid, const QString& typedName) {
    return changeRoom(
        h, rowid, typedName,
        [](data::Table& q, RoomResult& res, const QString& oldName) {
            res.numero = q.text("numero");
            return oldName != res.nome;   // the same name: nothing to write
        },
        [](data::Table& q, RoomResult& res) {
            q.edit();
            q.setText("Nome", res.nome);
        });
}

RoomResult deleteRoom(data::Handles& h, qint64 rowid) {
    RoomResult res;
    res.rowid = rowid;
    data::Table& q = h.Tbquarto;
    data::UnitOfWork work(q.database());
    data::HandleScope keep(q);
    data::openOn(q, data::Filter());
    if (rowid <= 0 || !q.locate(rowid)) return {RoomOutcome::Gone};
    if (q.text("estatus") == stay::status::OCULPADO) return {RoomOutcome::Occupied};
    res.nome = q.text("Nome");
    res.numero = q.text("numero");
    q.remove();
    work.commit();
    res.outcome = RoomOutcome::Done;
    return res;
}

std::vector<shell::GridModel::Column> roomColumns() {
    std::vector<shell::GridModel::Column> c{{"Nome", "Nome"}, {"tipo", "Tipo"}};
    c[0].editable = true;
    return c;
}

void listRooms(data::Handles& h, shell::GridModel& grid) {
    data::HandleScope keep(h.Tbquarto);
    data::openOn(h.Tbquarto, data::Filter());
    grid.load(h.Tbquarto);
}

// ---- Room contents ----

std::vector<shell::GridModel::Column> contentColumns() { return {{"descricaoitem", "Descrição"}}; }

void listContents(data::Handles& h, shell::GridModel& grid, const QString& quarto) {
    data::HandleScope keep(h.Tbitensqaurto);
    data::openOn(h.Tbitensqaurto, data::Filter().eq("quarto", quarto));
    grid.load(h.Tbitensqaurto);
}

QString contentNote(data::Handles& h, qint64 rowid) {
    data::Table& t = h.Tbitensqaurto;
    data::HandleScope keep(t);
    data::openOn(t, data::Filter());
    if (rowid <= 0 || !t.locate(rowid)) return {};
    return t.text("obsitem");
}

ContentOutcome addContent(data::Handles& h, const QString& quarto, const QString& item) {
    if (item.trimmed().isEmpty()) return ContentOutcome::Empty;
    data::UnitOfWork work(h.Tbitensqaurto.database());
    if (data::countOf(h.Tbquarto, data::Filter().eq("Nome", quarto)) == 0) return ContentOutcome::Gone;
    data::Table& t = h.Tbitensqaurto;
    data::HandleScope keep(t);
    data::openOn(t, data::Filter());
    t.insert();
    t.setText("quarto", quarto);
    t.setText("descricaoitem", item);
    t.post();
    work.commit();
    return ContentOutcome::Done;
}

ContentOutcome editContent(data::Handles& h, qint64 rowid, const QString& item) {
    if (item.trimmed().isEmpty()) return ContentOutcome::Empty;
    return rowid > 0 && data::editAnyRow(h.Tbitensqaurto, rowid, [&](data::Table& t) { t.setText("descricaoitem", item); })
               ? ContentOutcome::Done
               : ContentOutcome::Gone;
}

ContentOutcome setContentNote(data::Handles& h, qint64 rowid, const QString& obs) {
    return rowid > 0 && data::editAnyRow(h.Tbitensqaurto, rowid, [&](data::Table& t) { t.setText("obsitem", obs); })
               ? ContentOutcome::Done
               : ContentOutcome::Gone;
}

ContentOutcome deleteContent(data::Handles& h, qint64 rowid) {
    return rowid > 0 && data::removeAnyRow(h.Tbitensqaurto, rowid) ? ContentOutcome::Done : ContentOutcome::Gone;
}

// ---- Room types ----

std::vector<shell::GridModel::Column> typeColumns() { return {{"nome", "nome"}}; }

void listTypes(data::Handles& h, shell::GridModel& grid) {
    data::HandleScope keep(h.TbTipoquarto);
    data::openOn(h.TbTipoquarto, data::Filter());
    grid.load(h.TbTipoquarto);
}

QStringList typeNames(data::Handles& h) {
    QStringList names;
    data::rowsOf(h.TbTipoquarto, data::Filter(), [&](const data::Table& t) { names << t.text("nome"); });
    return names;
}

QString refusalText(TypeOutcome o) {
    switch (o) {
    case TypeOutcome::Done:
    case TypeOutcome::Empty: return {};
    case TypeOutcome::TooLong:
        return QString("O nome do tipo de quarto tem no máximo %1 caracteres.").arg(kRoomNameLength);
    case TypeOutcome::Duplicate: return "Já existe um tipo de quarto com este nome. Nada foi gravado.";
    case TypeOutcome::Gone: return "Tipo de quarto não localizado";
    }
    return {};
}

namespace {

TypeOutcome checkTypeName(data::Table& types, const QString& nome, qint64 self) {
    if (nome.isEmpty()) return TypeOutcome::Empty;
    if (nome.size() > kRoomNameLength) return TypeOutcome::TooLong;
    // Unique regardless of case: a house may still hold a type stored in lower case before names
    // were kept in upper case, and "luxo" beside "LUXO" is the same type to the operator.
    bool taken = false;
    data::rowsOf(types, data::Filter(), [&](const data::Table& t) {
        if (t.rowid() != self && typeText(t.text("nome")) == nome) taken = true;
        return !taken;
    });
    return taken ? TypeOutcome::Duplicate : TypeOutcome::Done;
}

} // namespace

TypeOutcome addType(data::Handles& h, const QString& typed) {
    const QString nome = typeText(typed);
    data::Table& t = h.TbTipoquarto;
    data::UnitOfWork work(t.database());
    data::HandleScope keep(t);
    if (const TypeOutcome o = checkTypeName(t, nome, 0); o != TypeOutcome::Done) return o;
    data::openOn(t, data::Filter());
    t.insert();
    t.setText("nome", nome);
    t.post();
    work.commit();
    return TypeOutcome::Done;
}

TypeOutcome renameType(data::Handles& h, qint64 rowid, const QString& typed) {
    const QString nome = typeText(typed);
    data::Table& t = h.TbTipoquarto;
    data::UnitOfWork work(t.database());
    data::HandleScope keep(t);
    if (const TypeOutcome o = checkTypeName(t, nome, rowid); o != TypeOutcome::Done) return o;
    if (rowid <= 0 || !data::editAnyRow(t, rowid, [&](data::Table& r) { r.setText("nome", nome); }))
        return TypeOutcome::Gone;
    work.commit();
    return TypeOutcome::Done;
}

TypeUse typeUse(data::Handles& h, const QString& nome) {
    if (nome.isEmpty()) return {};
    return {data::countOf(h.Tbquarto, data::Filter().eq("tipo", nome)),
            data::countOf(h.TbConfig_valor, data::Filter().eq("Tipo", nome))};
}

QString deleteTypeQuestion(const QString& nome, const TypeUse& use) {
    return QString("O tipo \"%1\" ainda é usado por %2 quarto(s) e %3 linha(s) de tarifa, que continuarão com ele. "
                   "Deletar o tipo assim mesmo?")
        .arg(nome)
        .arg(use.rooms)
        .arg(use.tariffRows);
}

TypeOutcome deleteType(data::Handles& h, qint64 rowid) {
    return rowid > 0 && data::removeAnyRow(h.TbTipoquarto, rowid) ? TypeOutcome::Done : TypeOutcome::Gone;
}

QString typeName(data::Handles& h, qint64 rowid) {
    data::Table& t = h.TbTipoquarto;
    data::HandleScope keep(t);
    data::openOn(t, data::Filter());
    if (rowid <= 0 || !t.locate(rowid)) return {};
    return t.text("nome");
}

} // namespace settings
