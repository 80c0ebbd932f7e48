/*
 * Works on the one row through a borrowed Table: each read drops the filter and reopens on the
 * first row; write() reads, changes and posts inside one UnitOfWork.
 */
#include "data/singlerecord.h"
#include "data/unitofwork.h"

namespace data {

const Table& SingleRecord::read() {
    t_.close();
    t_.setFiltered(false);
    t_.open();
    t_.first();
    return t_;
}

QString SingleRecord::text(const QString& field) {
    const QString v = read().text(field);
    t_.close();
    return v;
}

void SingleRecord::write(const std::function<void(Table&)>& set, bool keepOpen) {
    UnitOfWork work(t_.database());
    read();
    if (t_.isEmpty()) t_.insert();
    else t_.edit();
    set(t_);
    t_.post();
    if (!keepOpen) t_.close();
    work.commit();
}

} // namespace data
