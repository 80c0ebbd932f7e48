#pragma once
// The two live queries: handles over a SELECT whose rows can be edited, inserted and deleted.
#include "data/table.h"

namespace data {

// Products whose name or code matches a pattern, without regard to case, in name order.
// Parameters `Varnome` and `Varcod` are LIKE patterns with "\" as escape; build them with
// likePrefix() so that a typed "%" or "_" is matched literally.
class ProductQuery : public Table {
public:
    explicit ProductQuery(Database& db);
    void setParams(const QString& varnome, const QString& varcod);
    const QString& varnome() const { return varnome_; }
    const QString& varcod() const { return varcod_; }

private:
    QString varnome_ = "%";
    QString varcod_ = "%";
};

// The cleaning-time monitor rows, newest date first.
class CleaningQuery : public Table {
public:
    explicit CleaningQuery(Database& db);
};

// The typed text with the user's own wildcards ("%", "_") and the escape "\\" escaped.
QString likeLiteral(const QString& typed);
// The typed text followed by "%", with the user's own wildcards escaped.
QString likePrefix(const QString& typed);

} // namespace data
