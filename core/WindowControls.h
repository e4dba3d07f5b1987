#pragma once
// Finding a window's controls by name or by the field they show: the window's child widgets are
// searched depth first in creation order (the order of the window description), and names
// compare without regard to case.
#include <QList>
#include <functional>

class QString;
class QWidget;
class TDataSet;

// The child widgets of `window` that belong to it: a child window (a picker or a find dialog kept
// by the window) and its controls are left out.
QList<QWidget*> windowControls(const QWidget* window);

// The first child widget of `window` named `name` that `accept` takes (any, when `accept` is
// empty); null for an empty name or a null window.
QWidget* findNamedControl(const QWidget* window, const QString& name,
                          const std::function<bool(QWidget*)>& accept = {});

// The first data-aware input of `window` (edit, combo box, combo edit or lookup combo) with tag 0,
// 2, 500 or 502 that shows the field `fieldName` of `dataSet` through its data source; null when
// there is none.
QWidget* findBoundControl(const QWidget* window, const TDataSet* dataSet, const QString& fieldName);
