/*
 * Builds the header and status strips of a record window and later refreshes what they show. The
 * Make functions create the widgets as children of the window or panel they are given and return
 * plain pointers; the Show functions take those pointers and may run repeatedly. The header's
 * LabelWidth is carried between the two steps, so that both size the label by the same rule.
 */
#include "records/RecordWindowStrips.h"

#include "controls/XB3DLabel.h"
#include "controls/XBPanel.h"
#include "core/Colors.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kHeaderHeight = 32;
}

TRecordHeaderStrip MakeRecordHeaderStrip(QWidget* window, const QString& labelName, int width,
                                         int labelWidth) {
    TRecordHeaderStrip s;
    s.LabelWidth = labelWidth;
    s.Panel = new QFrame(window);
    s.Panel->setObjectName(QStringLiteral("Panel4"));
    s.Panel->setFixedHeight(kHeaderHeight);
    // A window whose layout is not a QVBoxLayout gets the strip as a plain child that nobody
    // positions.
    if (auto* outer = qobject_cast<QVBoxLayout*>(window->layout())) outer->insertWidget(0, s.Panel);
    s.Face = new TXBPanel(s.Panel);
    s.Face->setObjectName(QStringLiteral("XBPanel1"));
    // The face fills the strip, flat: no shadow, no border, no relief.
    s.Face->SetShadowWidth(0);
    s.Face->SetBorderLine(blNone);
    s.Face->SetTextStyle(txNone);
    // This must precede the label's geometry, which reads the face's width: a width of 800 with
    // labelWidth 0 gives a label 790 wide.
    s.Face->setGeometry(0, 0, width, kHeaderHeight);
    s.Label = new TXB3DLabel(s.Face);
    s.Label->setObjectName(labelName);
    s.Label->SetAutoSize(false);
    s.Label->SetTransparent(true);
    s.Label->SetAlignment(Qt::AlignCenter);
    s.Label->SetCaption(QStringLiteral("查找条件："));
    if (labelWidth > 0)
        s.Label->setGeometry(3, 9, labelWidth, kHeaderHeight - 16);
    else
        s.Label->setGeometry(5, 8, s.Face->width() - 10, kHeaderHeight - 16);
    return s;
}

void ShowRecordHeader(const TRecordHeaderStrip& s, const QString& caption) {
    // The face's width is read again, so a face resized since creation still has its caption
    // centred.
    s.Label->setGeometry(s.Label->x(), s.Label->y(), s.LabelWidth > 0 ? s.LabelWidth : s.Face->width() - 10,
                         s.Label->height());
    s.Label->SetAlignment(Qt::AlignCenter);
    s.Label->SetCaption(caption);
}

QLabel* MakeRecordStatusStrip(QWidget* slotPanel, int height) {
    auto* layout = new QVBoxLayout(slotPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes all spare height and so holds the strip at the bottom.
    layout->addStretch();
    auto* strip = new QLabel(slotPanel);
    strip->setObjectName(QStringLiteral("Panel3"));
    strip->setFixedHeight(height);
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Sunken);
    strip->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint the palette's Window colour set in ShowRecordStatus.
    strip->setAutoFillBackground(true);
    layout->addWidget(strip);
    return strip;
}

void ShowRecordStatus(QLabel* strip, const QString& status, bool open, const QColor& background) {
    const QPalette standard = QApplication::palette();
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, open ? background : standard.color(QPalette::Button));
    // A TColor holds red in its lowest byte, so 0x000000FF is pure red.
    p.setColor(QPalette::WindowText,
               open ? colorFromTColor(0x000000FF) : standard.color(QPalette::WindowText));
    strip->setPalette(p);
    strip->setText(status);
    strip->setVisible(open);
}
