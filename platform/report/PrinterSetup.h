#pragma once
// The printer set-up dialog on the current printer's paper (PrinterState.h): the operator
// chooses the paper and the orientation; confirmed, they are copied into the printer's device
// mode and become the page of the next print job. Nothing stays locked or shared with the
// dialog. While a hook is installed it answers in place of the operator (tests).
#include <QPageLayout>
#include <functional>
#include <optional>

class QWidget;

namespace prn {

// True when the operator confirmed the dialog.
bool ShowPrinterSetup(QWidget* owner);

// Receives the current page and returns the chosen one, or nothing for a cancelled dialog.
using PrinterSetupHook = std::function<std::optional<QPageLayout>(const QPageLayout& current)>;
// Returns the hook it replaced.
PrinterSetupHook setPrinterSetupHook(PrinterSetupHook hook);

// Copies a chosen page into the device mode: the paper code of a known size (else 256 with its
// length and width), the orientation, the length and width in tenths of a millimetre.
void TakePageLayout(const QPageLayout& layout);

} // namespace prn
