#pragma once
// The desk's windows. Every window opens one way, abrir(const Request&), and is named by an id
// typed by that request, so a window is opened without knowing its class:
//
//     desk_.windows().open(stay::ui::LIMPESA, {nome, codigoqaurto});
//
// A window is created the first time it is opened (or asked for) and lives until the program
// ends; the windows go in the reverse order of their creation. Each subsystem registers its own
// windows and wires their signals in its ui/windows.cpp:
//
//     reg.add<Tfrm_limpesa>(LIMPESA);
//     reg.whenCreated<TFrm_fechamento>([&reg](TFrm_fechamento& account) { ...connect... });
#include "shell/desk.h"
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace shell {

// The request of a window that needs nothing to open.
struct NoRequest {};

// A window's id: its name, typed by the request it opens with.
template <class Request>
struct WindowId {
    const char* name;
};

class WindowRegistry {
public:
    explicit WindowRegistry(Desk& desk) : desk_(desk) {}
    ~WindowRegistry() { clear(); }
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // W: a widget built as W(Desk&) with `using Request = ...` and abrir(const Request&).
    template <class W>
    void add(WindowId<typename W::Request> id) {
        static_assert(std::is_base_of_v<QWidget, W>, "a window is a widget");
        Entry e{id.name, typeid(W), typeid(typename W::Request),
                [](Desk& d) -> std::unique_ptr<QWidget> { return std::make_unique<W>(d); },
                [](QWidget& w, const void* r) {
                    static_cast<W&>(w).abrir(*static_cast<const typename W::Request*>(r));
                }};
        entries_.push_back(std::move(e));
    }

    // Runs f on W once it exists: right after its creation, or now when it exists already. W may
    // be registered later (by another subsystem). Wiring that crosses windows goes here, each
    // window reached only when it exists.
    template <class W>
    void whenCreated(std::function<void(W&)> f) {
        auto hook = [f = std::move(f)](QWidget& w) { f(static_cast<W&>(w)); };
        for (const Entry& e : entries_)
            if (e.type == typeid(W) && e.made) hook(*e.made);
        hooks_.push_back({typeid(W), std::move(hook)});
    }

    // Opens the window with the id, creating it the first time.
    template <class R>
    void open(WindowId<R> id, const R& request = R{}) {
        Entry& e = find(id.name);
        if (e.request != typeid(R)) throw std::logic_error(std::string("window opened with another request: ") + id.name);
        e.open(make(e), &request);
    }

    // The window of class W, created when it does not exist yet.
    template <class W>
    W& get() {
        return static_cast<W&>(make(find(typeid(W))));
    }
    // The window of class W when it exists, else null.
    template <class W>
    W* existing() {
        return static_cast<W*>(find(typeid(W)).made);
    }

    // The ids of every registered window, in the order of registration.
    std::vector<const char*> names() const;
    // The window with the id, created when it does not exist yet (not opened).
    QWidget& window(const char* name) { return make(find(name)); }

    // The windows created so far, in creation order.
    std::vector<QWidget*> created() const;
    // Tears every window down in the reverse order of creation.
    void clear();

private:
    struct Entry {
        const char* name;
        std::type_index type;
        std::type_index request;
        std::function<std::unique_ptr<QWidget>(Desk&)> create;
        std::function<void(QWidget&, const void*)> open;
        QWidget* made = nullptr;
    };
    struct Hook {
        std::type_index type;
        std::function<void(QWidget&)> run;
    };
    Entry& find(const char* name);
    Entry& find(std::type_index type);
    QWidget& make(Entry& e);

    Desk& desk_;
    std::vector<Entry> entries_;
    std::vector<Hook> hooks_;
    std::vector<std::unique_ptr<QWidget>> made_;   // creation order
};

} // namespace shell
