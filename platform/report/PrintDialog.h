#pragma once
// The print dialog on a job's printer: the operator chooses the printer and, for a document of
// known pages, the pages to print. While a hook is installed it answers in place of the
// operator (tests).
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace prn {

struct TPageRange {
    int from = 0;
    int to = 0;
};

// With lastPage > 0 the pages 1 to lastPage are offered, all of them preset; the chosen range
// comes back (all pages when the operator chose no range). Without pages it comes back empty.
// Nothing for a cancelled dialog.
std::optional<TPageRange> ShowPrintDialog(QWidget* owner, QPrinter& printer, int lastPage = 0);

// Receives the pages offered and the preset range; returns the chosen range, or nothing for a
// cancelled dialog.
using PrintDialogHook = std::function<std::optional<TPageRange>(const TPageRange& offered)>;
// Returns the hook it replaced.
PrintDialogHook setPrintDialogHook(PrintDialogHook hook);

} // namespace prn
