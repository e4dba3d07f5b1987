/*
 * Keeps the printer state that printing code shares and turns its device mode into a Qt page
 * layout. Callers change DevMode or Margins on the object from CurrentPrinter and then call
 * ResetDC; until then PageLayout returns the earlier page. The code-to-size table is also searched
 * backwards by paperCodeOf. The chosen printer source decides the device name.
 */
#include "platform/report/PrinterState.h"

#include <QPrinterInfo>
#include <cmath>

namespace prn {

namespace {
TPrinterSource source = TPrinterSource::System;

// The system's printer, looked up once (asking the print system takes time).
const QString& systemPrinterName() {
    // Kept until the process ends, so a default printer changed later is not noticed. Without a
    // default the first available printer is taken, and an empty list gives an empty name.
    static const QString name = [] {
        const QString preferred = QPrinterInfo::defaultPrinterName();
        return preferred.isEmpty() ? QPrinterInfo::availablePrinterNames().value(0) : preferred;
    }();
    return name;
}
} // namespace

QSizeF knownPaperSizeMm(int paperCode) {
    switch (paperCode) {
    case DMPAPER_A3:
        return {297, 420};
    case DMPAPER_A4:
    case DMPAPER_A4SMALL:
        return {210, 297};
    case DMPAPER_A5:
        return {148, 210};
    case DMPAPER_B4:
        return {250, 354};
    case DMPAPER_B5:
        return {182, 257};
    default:
        return {};
    }
}

const QList<int>& knownPaperCodes() {
    static const QList<int> codes = {DMPAPER_A3, DMPAPER_A4, DMPAPER_A5, DMPAPER_B4, DMPAPER_B5};
    return codes;
}

int paperCodeOf(const QSizeF& portraitMm) {
    // Expects a portrait size: 210.2 × 296.8 gives DMPAPER_A4, but 297 × 210 matches nothing and
    // gives 256. DMPAPER_A4SMALL is not returned, as it shares A4's size and is not in the list.
    for (int code : knownPaperCodes()) {
        const QSizeF known = knownPaperSizeMm(code);
        if (std::abs(known.width() - portraitMm.width()) < 0.5 &&
            std::abs(known.height() - portraitMm.height()) < 0.5)
            return code;
    }
    return DMPAPER_USER;
}

QSizeF portraitSizeMm(const QPageLayout& layout) {
    QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    if (mm.width() > mm.height()) mm.transpose();
    return mm;
}

void TPrinterState::ResetDC() {
    // A length and width set override the paper code, as on the old platform.
    const quint32 both = DM_PAPERLENGTH | DM_PAPERWIDTH;
    QSizeF mm = knownPaperSizeMm(DevMode.PaperSize);
    // Both mask bits and both positive values are needed; 2100 and 2970 then give 210 × 297 mm.
    if ((DevMode.Fields & both) == both && DevMode.PaperWidth > 0 && DevMode.PaperLength > 0)
        mm = QSizeF(DevMode.PaperWidth / 10.0, DevMode.PaperLength / 10.0);
    if (!mm.isEmpty()) layout.setPageSize(QPageSize(mm, QPageSize::Millimeter), Margins);
    layout.setOrientation(DevMode.Orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
    layout.setMargins(Margins);
}

TPrinterState& CurrentPrinter() {
    static TPrinterState state;
    // Worked out at every call, so a new source shows at once and a name assigned from outside
    // lasts only until the next call.
    state.DeviceName = HasSystemPrinter()     ? systemPrinterName()
                       : IsPrinterInstalled() ? QStringLiteral("PDF")
                                              : QString();
    return state;
}

bool IsPrinterInstalled() {
    return source != TPrinterSource::None;
}

bool HasSystemPrinter() {
    return source == TPrinterSource::System && !systemPrinterName().isEmpty();
}

TPrinterSource setPrinterSource(TPrinterSource s) {
    const TPrinterSource previous = source;
    source = s;
    return previous;
}

} // namespace prn
