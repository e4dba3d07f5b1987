#pragma once
// Named moments inside writes of several steps (between two renames, after a commit and before
// the files that go with it). A test installs a hook that stops the process at one of them, to
// see what a kill at exactly that moment leaves behind. Without a hook a point does nothing.
#include <functional>

using TFaultHook = std::function<void(const char* point)>;

void SetFaultHook(TFaultHook hook);
void FaultPoint(const char* point);
