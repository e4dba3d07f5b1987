#pragma once
// Checks over a shown window's controls: what lies outside the window or under another
// control, buttons that no click reaches, and a size the window must keep; and the window
// classes the program's sources declare.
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
