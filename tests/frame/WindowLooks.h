#pragma once
// The look each window is drawn with: its grids', panels' and trees' colours and its labels' fonts,
// one row per element, checked on the drawn window by the every-window test.
#include <QString>
#include <QStringList>

class QWidget;

// The problems of the window's look against its rows of the table; records the rows checked.
QStringList lookProblems(QWidget* window);
// The rows of the table for the listed window classes that no window checked so far had.
QStringList uncheckedLooks(const QStringList& windows);
