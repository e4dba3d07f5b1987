#pragma once
// Checks over a shown window's controls: what lies outside the window or under another
// control, buttons that no click reaches, and a size the window must keep; and the window
// classes the program's sources declare.
#include <QColor>
#include <QSize>
#include <QStringList>

class QWidget;

// "ClassName objectName" of a widget, for messages.
QString widgetName(const QWidget* w);

// The classes of the program's windows declared in the sources under `sourceDir` (its folders
// but tests, bench, docs, scripts and build trees): every class deriving, directly or through
// other classes declared there, from ui::TForm, QDialog or QMainWindow, and every class that
// builds its QWidget base with a window or dialog flag.
QStringList windowClassesIn(const QString& sourceDir);

// Visible buttons, edit boxes and labels of the window that lie wholly or partly outside it
// (or outside a panel between), or over one another or a grid by more than two pixels. Controls
// on a page that a raised page of the same place covers are not shown. Inside a scroll area a control counts
// as shown when it is inside the scrolled widget. An edit box wholly out of sight is parked by a field layout
// (one it does not place) and not reported.
QStringList placementProblems(QWidget* window);

// Visible, enabled push and tool buttons that nothing handles: no connection to their click,
// press, release or toggle signals, no menu, no action, no button group.
QStringList deadButtons(QWidget* window);

// The window is not shown at `size` or can be resized.
QStringList sizeProblems(QWidget* window, QSize size);

// What a window draws of a look element, read from its pixels.
enum class TDrawnPart {
    GridRows,   // a grid's odd data row (the first, third, ...) that is not selected, or its empty area
    EvenRows,   // a grid's even data row (the second, fourth, ...) that is not selected
    FixedCells, // a grid's first title cell
    Footer,     // a grid's first footer cell
    Fill        // a panel, tree, edit box or label: its background where no opaque child covers it
};

// "rows", "even rows", "fixed cells", "footer" or "colour".
const char* drawnPartName(TDrawnPart part);

// The colour `part` of the named widget of the window (the window itself when `name` is empty)
// shows: the most frequent pixel of its area, within 10 of `expected` in each channel. A panel whose
// area children cover wholly or that is hidden is drawn alone.
QStringList drawnColourProblems(QWidget* window, const QString& name, TDrawnPart part,
                                const QColor& expected);

// The named widget's font (the window's when `name` is empty) asks for `family` and resolves to an
// installed face whose name starts with `face`, at `pixels` (0: any size), bold or not.
QStringList fontProblems(QWidget* window, const QString& name, const QString& family, const QString& face,
                         int pixels, bool bold);
