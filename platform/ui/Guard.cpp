/*
 * Runs actions under a catch that turns a std::exception into a false result; all but EAbort go
 * through the watch, if set, to the handler or else a logged warning.
 */
#include "platform/ui/Guard.h"

#include "platform/system/Exceptions.h"

#include <QDebug>

namespace ui {
namespace {
ExceptionHandler& handler() {
    static ExceptionHandler h;
    return h;
}
ExceptionWatch& watch() {
    static ExceptionWatch w;
    return w;
}
} // namespace

void setExceptionHandler(ExceptionHandler h) {
    handler() = std::move(h);
}
void setExceptionWatch(ExceptionWatch w) {
    watch() = std::move(w);
}

void handleException(const std::exception& e) {
    // Needed for direct callers, since guarded() filters EAbort before it gets here.
    if (dynamic_cast<const EAbort*>(&e)) return;
    // Holds `e` by reference, so a watch may run it only before returning.
    const auto handle = [&e] {
        if (handler())
            handler()(e);
        else
            qWarning("unhandled exception: %s", e.what());
    };
    if (watch())
        watch()(e, handle);
    else
        handle();
}

bool guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        handleException(e);
        return false;
    }
}

} // namespace ui
