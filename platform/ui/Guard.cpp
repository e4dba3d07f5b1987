#include "platform/ui/Guard.h"

#include "platform/system/Exceptions.h"

#include <QDebug>

namespace ui {
namespace {
ExceptionHandler& handler() {
    static ExceptionHandler h;
    return h;
}
} // namespace

void setExceptionHandler(ExceptionHandler h) { handler() = std::move(h); }

void handleException(const std::exception& e) {
    if (dynamic_cast<const EAbort*>(&e))
        return;
    if (handler())
        handler()(e);
    else
        qWarning("unhandled exception: %s", e.what());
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
