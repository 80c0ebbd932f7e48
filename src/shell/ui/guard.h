#pragma once
// Handlers never let an exception escape into Qt's event loop: every signal and timer is connected
// through guarded(), which hands what it catches to the installed error handler (Trataerros).
#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

namespace shell {

using ErrorHandler = std::function<void(QObject* sender, const QString& message)>;
void setErrorHandler(ErrorHandler handler);
void reportError(QObject* sender, const QString& message);

// Runs f; an error ends it at that step and reaches the error handler.
void runGuarded(QObject* sender, const std::function<void()>& f);

// The handler takes the signal's arguments when it asks for them.
template <class F>
auto guarded(QObject* sender, F f) {
    return [sender, f = std::move(f)](const auto&... args) {
        runGuarded(sender, [&] {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>) f(args...);
            else f();
        });
    };
}

// connect() with the guard: on(button, &ClickLabel::clicked, this, [this] { ... });
template <class Sender, class Signal, class F>
QMetaObject::Connection on(Sender* sender, Signal signal, QObject* context, F f) {
    return QObject::connect(sender, signal, context, guarded(sender, std::move(f)));
}

} // namespace shell
