#pragma once
// What the small modal windows of the frame share: named push buttons placed by the window's
// description.
#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

QPushButton* XBPushButton(QWidget* parent, const char* name, const QString& caption, const QRect& at);
