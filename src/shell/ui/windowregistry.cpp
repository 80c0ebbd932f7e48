/*
 * Finds registered windows by id or by class, creates each one at most once and runs the hooks of
 * its class on it, and destroys the created windows newest first.
 */
#include "shell/ui/windowregistry.h"
#include <cstring>

namespace shell {

WindowRegistry::Entry& WindowRegistry::find(const char* name) {
    for (Entry& e : entries_)
        if (std::strcmp(e.name, name) == 0) return e;
    throw std::logic_error(std::string("window not registered: ") + name);
}

WindowRegistry::Entry& WindowRegistry::find(std::type_index type) {
    for (Entry& e : entries_)
        if (e.type == type) return e;
    throw std::logic_error(std::string("window not registered: ") + type.name());
}

// A window already made is returned as it is; a new one is owned by made_ and gets every hook of
// its class, in registration order.
QWidget& WindowRegistry::make(Entry& e) {
    if (e.made) return *e.made;
    made_.push_back(e.create(desk_));
    e.made = made_.back().get();
    // A hook may create other windows: walk by index, the list may grow meanwhile.
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].type == e.type) {
            // The hook is copied before it runs, since a hook that adds hooks may reallocate
            // hooks_.
            const auto run = hooks_[i].run;
            run(*e.made);
        }
    return *e.made;
}

std::vector<const char*> WindowRegistry::names() const {
    std::vector<const char*> out;
    for (const Entry& e : entries_) out.push_back(e.name);
    return out;
}

std::vector<QWidget*> WindowRegistry::created() const {
    std::vector<QWidget*> out;
    for (const auto& w : made_) out.push_back(w.get());
    return out;
}

void WindowRegistry::clear() {
    while (!made_.empty()) {
        QWidget* w = made_.back().get();
        // The entry is nulled before its widget is destroyed, so existing() returns null rather
        // than a destroyed window.
        for (Entry& e : entries_)
            if (e.made == w) e.made = nullptr;
        made_.pop_back();
    }
}

} // namespace shell
