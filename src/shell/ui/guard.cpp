/*
 * Keeps one process-wide error handler and runs callbacks so that their exceptions end at that
 * handler rather than propagating to the caller.
 */
#include "shell/ui/guard.h"
#include "data/dberror.h"
#include <cstdio>
#include <exception>

namespace shell {

namespace {
ErrorHandler& handlerSlot() {
    static ErrorHandler h;
    return h;
}
} // namespace

void setErrorHandler(ErrorHandler handler) { handlerSlot() = std::move(handler); }

void reportError(QObject* sender, const QString& message) {
    // If no handler is set, or the handler throws, the message still goes to standard error.
    if (handlerSlot()) {
        try {
            handlerSlot()(sender, message);
            return;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error handler failed: %s\n", e.what());
        }
    }
    std::fprintf(stderr, "error: %s\n", qPrintable(message));
}

void runGuarded(QObject* sender, const std::function<void()>& f) {
    try {
        f();
    } catch (const data::DbError& e) {
        reportError(sender, e.message());
    } catch (const std::exception& e) {
        reportError(sender, QString::fromUtf8(e.what()));
    }
}

} // namespace shell
