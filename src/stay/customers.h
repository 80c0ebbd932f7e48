#pragma once
// The customer register ("cliente"): known customers by their document, with a status and a
// free-text record of occurrences. The customer window searches, adds, changes and deletes them;
// the check-in looks a customer up by the document typed there. Every write is one unit of work
// that reads what decides it (the document still free, the customer still there) inside it; a
// customer already stored is found afresh by its rowid in the whole table.
#include "shell/gridmodel.h"
#include <QString>
#include <optional>
#include <vector>

namespace data {
struct Handles;
}

namespace stay {

// The document as the register keeps and compares it: without surrounding blanks, in upper case,
// cut to the 20 characters of "rg".
QString customerDocument(const QString& typed);

// The grid's columns: "Documento" ("rg"), "Nome", "Estatus", "Obs" ("ocorrencia").
std::vector<shell::GridModel::Column> customerColumns();

// Lists into `grid` every customer (an empty document) or those whose document is the one typed,
// in the register's order. The customer handle is put back as it was.
void searchCustomers(data::Handles& h, const QString& documento, shell::GridModel& grid);

// The name of the first customer with this document; empty for an empty document or when the
// register has none. The customer handle is put back as it was.
QString customerName(data::Handles& h, const QString& documento);

// A customer the register marks as a bad payer: his status holds "MAU PAGADOR" (in any letter
// case, with anything around it). The document typed at check-in is matched against "rg" by its
// letters and digits alone, so "123.456.789-09" finds "12345678909" and the other way round.
// Nothing for an empty document, an unknown one or a customer in good standing. The customer
// handle is put back as it was.
struct BadPayer {
    QString nome;
    QString rg;
};
std::optional<BadPayer> badPayer(data::Handles& h, const QString& documento);

// The warning the check-in shows for him, to be acknowledged.
QString badPayerWarning(const BadPayer& c);

struct Customer {
    qint64 rowid = 0;
    QString nome, rg, estatus, ocorrencia, responsavel;
};
// The customer with this rowid as stored now; nothing when it is not there (any more).
std::optional<Customer> readCustomer(data::Handles& h, qint64 rowid);

// The edit panel's fields as typed.
struct CustomerForm {
    QString rg;
    QString nome;
    QString estatus;
    QString ocorrencia;
};

enum class CustomerOutcome {
    Stored,
    EmptyDocument,      // no document typed: nothing written
    DuplicateDocument,  // another customer holds the document: nothing written
    Gone,               // the customer being changed was deleted meanwhile: nothing written
};
struct CustomerStored {
    CustomerOutcome outcome = CustomerOutcome::Stored;
    qint64 rowid = 0;   // the customer stored
};
// Stores the form as a new customer (editing == 0) or over the customer with that rowid, in one
// unit of work: the document as customerDocument() gives it, "responsavel" the operator. Refused
// when, inside the act, another customer holds the same document.
CustomerStored storeCustomer(data::Handles& h, const CustomerForm& f, qint64 editing, const QString& operador);

// The message of a refusal; empty for a stored customer.
QString customerRefusal(CustomerOutcome outcome);

// Deletes the customer with this rowid as one act; false when it is not there (any more).
bool deleteCustomer(data::Handles& h, qint64 rowid);

} // namespace stay
