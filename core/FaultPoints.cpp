/*
 * Keeps one hook for the whole process and calls it, when set, with the point's name.
 */
#include "core/FaultPoints.h"

namespace {
TFaultHook& hook() {
    static TFaultHook h;
    return h;
}
} // namespace

void SetFaultHook(TFaultHook h) {
    hook() = std::move(h);
}

void FaultPoint(const char* point) {
    if (hook()) hook()(point);
}
