#pragma once
// The program's current printer: its names, its device mode (paper, orientation, paper length
// and width, with the mask of the fields set) and the margins of its page, shared by everything
// that prints. Loading a report template puts the template's paper here, so the next print job
// uses it; saving one stores the paper found here. Main thread only.
//
// A printer is always there to print on: the system's printer when one is set up, else a PDF
// file (see PrintJob.h). Tests choose what the program sees through setPrinterSource.
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>

namespace prn {

// Fields mask bits of the device mode.
enum : quint32 { DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_PAPERLENGTH = 0x4, DM_PAPERWIDTH = 0x8 };
// Paper codes with a known size; 256 is a paper of the user's own length and width.
enum : int {
    DMPAPER_A3 = 8,
    DMPAPER_A4 = 9,
    DMPAPER_A4SMALL = 10,
    DMPAPER_A5 = 11,
    DMPAPER_B4 = 12,
    DMPAPER_B5 = 13,
    DMPAPER_USER = 256
};
enum : int { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };

struct TDeviceMode {
    quint32 Fields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    qint16 Orientation = DMORIENT_PORTRAIT;
    qint16 PaperSize = DMPAPER_A4;
    qint16 PaperLength = 2970; // tenths of a millimetre
    qint16 PaperWidth = 2100;
};

// Width × height in millimetres of a paper code, portrait; an empty size for a code of the
// printer's own (256 is not known either: its size is in the device mode).
QSizeF knownPaperSizeMm(int paperCode);
// The paper codes of a known size, one for each size, in the order they are offered.
const QList<int>& knownPaperCodes();
// The code of the known paper of that portrait size (within half a millimetre), else 256.
int paperCodeOf(const QSizeF& portraitMm);
// The page's paper in millimetres, portrait (the shorter side across).
QSizeF portraitSizeMm(const QPageLayout& layout);

class TPrinterState {
public:
    QString DeviceName; // the system printer's name; "PDF" when printing into a file
    QString DriverName;
    QString Port;
    TDeviceMode DevMode;
    // Margins of the printer's page (millimetres): the part of the sheet it cannot print on.
    QMarginsF Margins;

    // Makes the device mode the page of the next print job (the old platform's reset of the
    // printer's device context): the paper length and width when both are set, else the paper
    // code's size; a code of the printer's own without them keeps the page size it had.
    void ResetDC();
    // The page the next print job prints on.
    const QPageLayout& PageLayout() const { return layout; }

private:
    QPageLayout layout{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter};
};

// The program-wide printer. Its names follow the printers found (see setPrinterSource).
TPrinterState& CurrentPrinter();

// A printer to print on exists: the system's or the PDF file.
bool IsPrinterInstalled();
// The system has a printer set up (otherwise print jobs write a PDF file).
bool HasSystemPrinter();

// What printers the program sees: the system's (the default), only the PDF file, or none.
enum class TPrinterSource { System, PdfOnly, None };
// Returns the source it replaced.
TPrinterSource setPrinterSource(TPrinterSource source);

} // namespace prn
