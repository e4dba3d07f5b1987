#pragma once
// Named points in a multi-step write where a test makes the step fail at the exact moment (a
// full disk, a lost file) or stops the process there as a kill would, in place of hoping to hit
// it by timing. Without a hook installed no point ever fails. Main thread only.
#include <QString>
#include <functional>

namespace sys {

// Returns true when the step at `point` (on `subject`, a file or a name) is to fail.
using FaultHook = std::function<bool(const QString& point, const QString& subject)>;

// Installs the hook (an empty one removes it); returns the one installed before.
FaultHook setFaultHook(FaultHook hook);
// True when the installed hook fails the step.
bool faultAt(const QString& point, const QString& subject = {});

} // namespace sys
