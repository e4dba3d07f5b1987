#pragma once
// The strips of the record windows laid out from a field dictionary: the header strip above the
// slot panel (a panel holding one centred 3-D label: a client's region path, an order's client)
// and the status strip along the slot panel's bottom, shown in colour for the statuses that are
// still open and hidden for the others.
#include <QString>

class QColor;
class QFrame;
class QLabel;
class QWidget;
class TXB3DLabel;
class TXBPanel;

struct TRecordHeaderStrip {
    QFrame* Panel = nullptr;     // Panel4, 32 high
    TXBPanel* Face = nullptr;    // XBPanel1
    TXB3DLabel* Label = nullptr; // reads "查找条件：" until a caption is shown
    int LabelWidth = 0;          // 0: the face's width less 10
};

// Puts the strip first into `window`'s vertical layout, `width` wide; the label is named `labelName`
// and is `labelWidth` wide from the face's left 3 (0: the face's width less 10 from its left 5).
TRecordHeaderStrip MakeRecordHeaderStrip(QWidget* window, const QString& labelName, int width,
                                         int labelWidth = 0);
// The label's caption, centred over the label's width.
void ShowRecordHeader(const TRecordHeaderStrip& strip, const QString& caption);

// A sunken strip `height` high along the bottom of `slotPanel`, which takes a vertical layout.
QLabel* MakeRecordStatusStrip(QWidget* slotPanel, int height);
// The status in the strip: when `open`, shown in red on `background`; otherwise hidden, in the
// button face and window text colours.
void ShowRecordStatus(QLabel* strip, const QString& status, bool open, const QColor& background);
