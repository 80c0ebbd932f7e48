/*
 * Reads and writes the customer register and matches typed documents against it. Documents are
 * normalised in two ways: customerDocument trims, upper-cases and cuts to the stored width for
 * exact lookups and for storing. documentKey keeps only letters and digits, so the bad-payer check
 * matches whatever the punctuation. storeCustomer checks the document inside its unit of work
 * before inserting or editing.
 */
#include "stay/customers.h"
#include "data/handles.h"
#include "data/reader.h"
#include "data/textformat.h"
#include "data/unitofwork.h"

namespace stay {

namespace {

// "rg" holds 20 characters: documents are compared as they are stored.
constexpr int kDocumentWidth = 20;

Customer read(const data::Table& c) {
    return {c.rowid(), c.text("nome"), c.text("rg"), c.text("estatus"), c.text("ocorrencia"), c.text("responsavel")};
}

// Whether a customer other than `self` holds the document.
bool heldByAnother(data::Table& c, const QString& rg, qint64 self) {
    bool held = false;
    data::rowsOf(c, data::Filter().eq("rg", rg), [&](const data::Table& row) {
        // Returning false stops the scan at the first row that is not `self`; for a new customer
        // `self` is 0, so any row holding the document counts.
        held = row.rowid() != self;
        return !held;
    });
    return held;
}

// A document by its letters and digits, upper case: the form two typings of it share.
QString documentKey(const QString& typed) {
    QString key;
    for (const QChar ch : typed)
        if (ch.isLetterOrNumber()) key += ch.toUpper();
    return key;
}

} // namespace

// " ab-12 " is stored and looked up as "AB-12": punctuation stays, unlike in documentKey.
QString customerDocument(const QString& typed) { return data::leftChars(typed.trimmed().toUpper(), kDocumentWidth); }

std::vector<shell::GridModel::Column> customerColumns() {
    return {{"rg", "Documento"}, {"nome", "Nome"}, {"estatus", "Estatus"}, {"ocorrencia", "Obs"}};
}

void searchCustomers(data::Handles& h, const QString& documento, shell::GridModel& grid) {
    data::Table& c = h.QrClientes;
    data::HandleScope keep(c);
    const QString rg = customerDocument(documento);
    // An empty document lists the whole register.
    data::openOn(c, rg.isEmpty() ? data::Filter() : data::Filter().eq("rg", rg));
    grid.load(c);
}

QString customerName(data::Handles& h, const QString& documento) {
    const QString rg = customerDocument(documento);
    if (rg.isEmpty()) return {};
    return data::readOne(h.QrClientes, data::Filter().eq("rg", rg), [](const data::Table& c) { return c.text("nome"); })
        .value_or(QString());
}

std::optional<BadPayer> badPayer(data::Handles& h, const QString& documento) {
    const QString key = documentKey(documento);
    if (key.isEmpty()) return std::nullopt;
    std::optional<BadPayer> found;
    // The register may hold a document with or without its punctuation: every customer is read
    // (the register is a short list) and compared by the key.
    data::rowsOf(h.QrClientes, data::Filter(), [&](const data::Table& c) {
        // Status and document must both match; the first bad payer found ends the scan.
        if (!c.text("estatus").toUpper().contains(QString::fromUtf8("MAU PAGADOR"))) return true;
        if (documentKey(c.text("rg")) != key) return true;
        found = BadPayer{c.text("nome"), c.text("rg")};
        return false;
    });
    return found;
}

QString badPayerWarning(const BadPayer& c) {
    QString text = QString::fromUtf8("ATENÇÃO: CLIENTE MARCADO COMO MAU PAGADOR");
    // With no name, the warning shows the stored document alone.
    const QString who = c.nome.trimmed().isEmpty() ? c.rg : c.nome.trimmed() + " (" + c.rg + ")";
    return text + "\n" + who;
}

std::optional<Customer> readCustomer(data::Handles& h, qint64 rowid) {
    data::Table& c = h.QrClientes;
    data::HandleScope keep(c);
    data::openOn(c, data::Filter());
    // A rowid of 0 or less is never looked up; a row deleted elsewhere is not located and gives
    // nothing.
    if (rowid <= 0 || !c.locate(rowid)) return std::nullopt;
    return read(c);
}

CustomerStored storeCustomer(data::Handles& h, const CustomerForm& f, qint64 editing, const QString& operador) {
    const QString rg = customerDocument(f.rg);
    // Refused before the unit of work starts, so an empty document takes no lock.
    if (rg.isEmpty()) return {CustomerOutcome::EmptyDocument};
    data::Table& c = h.QrClientes;
    // The write lock first: no other desk can give the document to someone else between the
    // check and the write.
    data::UnitOfWork work(c.database());
    data::HandleScope keep(c);
    // Passing `editing` keeps a customer who keeps his own document from counting as a duplicate.
    if (heldByAnother(c, rg, editing)) return {CustomerOutcome::DuplicateDocument};
    data::openOn(c, data::Filter());
    if (editing > 0) {
        if (!c.locate(editing)) return {CustomerOutcome::Gone};
        c.edit();
    } else {
        c.insert();
    }
    c.setText("rg", rg);
    c.setText("nome", f.nome.trimmed());
    c.setText("estatus", f.estatus.trimmed());
    c.setText("ocorrencia", f.ocorrencia);
    c.setText("responsavel", operador);
    c.post();
    // Read before commit, while the handle still stands on the stored row; for an insert this is
    // the new row's id.
    const qint64 rowid = c.rowid();
    work.commit();
    return {CustomerOutcome::Stored, rowid};
}

QString customerRefusal(CustomerOutcome outcome) {
    switch (outcome) {
    case CustomerOutcome::Stored: break;
    case CustomerOutcome::EmptyDocument: return QString::fromUtf8("Digite o documento do cliente");
    case CustomerOutcome::DuplicateDocument:
        return QString::fromUtf8("Já existe um cliente com este documento. Nada foi gravado.");
    case CustomerOutcome::Gone:
        return QString::fromUtf8("Este cliente foi excluído em outro terminal. Nada foi gravado.");
    }
    // Stored falls through to an empty message.
    return {};
}

bool deleteCustomer(data::Handles& h, qint64 rowid) { return rowid > 0 && data::removeAnyRow(h.QrClientes, rowid); }

} // namespace stay
