/*
 * Holds one process-wide hook that faultAt asks about a named step; an empty hook answers false
 * without being called.
 */
#include "platform/system/FaultPoints.h"

#include <utility>

namespace sys {
namespace {
FaultHook& installed() {
    static FaultHook hook;
    return hook;
}
} // namespace

FaultHook setFaultHook(FaultHook hook) {
    return std::exchange(installed(), std::move(hook));
}

bool faultAt(const QString& point, const QString& subject) {
    const FaultHook& hook = installed();
    return hook && hook(point, subject);
}

} // namespace sys
