/*
 * Builds the main window's desktop, a column of three buttons beside three stacked panels filled
 * from DesktopEntries(). A button click goes to SwitchDesktopPanel, which brings its panel to the
 * front; a double-click on an entry goes through eventFilter to the OnEntry callback with the name
 * of the menu item. LayoutDesktop recomputes the positions at every resize. Callers number panels
 * and buttons from 1, while the arrays start at 0.
 */
#include "frame/MainDesktop.h"

#include "controls/XBButton.h"
#include "core/Colors.h"
#include "core/Numbers.h"
#include "frame/MainCommands.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStyle>

namespace {
constexpr int kColumnWidth = 140;
constexpr int kPanelWidth = 600;
constexpr int kPanelHeight = 330;
// A TColor holds red in its lowest byte, then green, then blue, so 0x0000FFFF is full red and
// green: yellow.
const QColor kYellow = colorFromTColor(0x0000FFFF);
const QColor kWhite = colorFromTColor(0x00FFFFFF);

void setWhite(QFrame* f) {
    QPalette p = f->palette();
    p.setColor(QPalette::Window, Qt::white);
    f->setPalette(p);
    // A child widget doesn't paint its palette background by itself. Filling it also makes a panel
    // cover the ones stacked beneath it.
    f->setAutoFillBackground(true);
}
} // namespace

TMainDesktop::TMainDesktop(QWidget* parent, const QColor& buttonColor) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel5"));
    column = new QFrame(this);
    column->setObjectName(QStringLiteral("Panel4"));
    buttonBox = new QFrame(column);
    buttonBox->setObjectName(QStringLiteral("Panel3"));
    buttonBox->setGeometry(10, 0, 120, 170);
    const char* const captions[3] = {"售后服务管理", "数据统计查询", "基本数据录入编辑"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new TXBButton(buttonBox);
        b->setObjectName(QStringLiteral("XBButton%1").arg(i + 1));
        b->SetCaption(QString::fromUtf8(captions[i]));
        b->setCursor(Qt::PointingHandCursor);
        b->SetColor(buttonColor);
        b->SetFontColor(kWhite);
        // The tops are 10, 65 and 120, so the last button ends at 165 inside the box of height
        // 170.
        b->setGeometry(0, 10 + 55 * i, 120, 45);
        connect(b, &QAbstractButton::clicked, this, [this, i] { SwitchDesktopPanel(i + 1); });
        buttons[i] = b;
    }

    panelMain = new QFrame(this);
    panelMain->setObjectName(QStringLiteral("PanelMain"));
    panelShow = new QFrame(panelMain);
    panelShow->setObjectName(QStringLiteral("PanelShow"));
    panelShow->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setWhite(panelShow);
    const char* const names[3] = {"PanelServer", "PanelReport", "PanelBase"};
    for (int i = 0; i < 3; ++i) {
        auto* p = new QFrame(panelShow);
        p->setObjectName(QString::fromLatin1(names[i]));
        setWhite(p);
        p->resize(kPanelWidth, kPanelHeight);
        auto* title = new QLabel(QString::fromUtf8(captions[i]), p);
        title->setObjectName(QStringLiteral("%1Title").arg(QString::fromLatin1(names[i])));
        QFont f = title->font();
        f.setPointSize(14);
        f.setBold(true);
        title->setFont(f);
        title->setGeometry(20, 10, kPanelWidth - 40, 30);
        panels[i] = p;
    }

    const QPixmap picture = style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32);
    int placed[3] = {0, 0, 0};
    for (const TDesktopEntry& e : DesktopEntries()) {
        QFrame* p = panels[e.Panel - 1];
        // Each panel counts its own entries and fills rows of three. The fifth entry has n = 4,
        // which is column 1 of row 1, so left is 30 + 190 = 220 and top is 60 + 85 = 145.
        const int n = placed[e.Panel - 1]++;
        const int left = 30 + (n % 3) * 190;
        const int top = 60 + (n / 3) * 85;
        auto* image = new QLabel(p);
        image->setObjectName(e.Image);
        image->setPixmap(picture);
        image->setGeometry(left, top, 36, 36);
        auto* label = new QLabel(TitledText(e.Title, e.Caption), p);
        label->setObjectName(e.Label);
        label->setGeometry(left + 42, top + 8, 140, 20);
        // Picture and text both carry the item name and the filter, so a double-click on either
        // one works.
        for (QLabel* l : {image, label}) {
            l->setCursor(Qt::PointingHandCursor);
            l->setProperty("MenuItem", e.Item);
            l->installEventFilter(this);
        }
    }
}

TXBButton* TMainDesktop::Button(int n) const {
    return n >= 1 && n <= 3 ? buttons[n - 1] : nullptr;
}

QFrame* TMainDesktop::Panel(int n) const {
    return n >= 1 && n <= 3 ? panels[n - 1] : nullptr;
}

QList<QLabel*> TMainDesktop::EntryLabels(const QString& item) const {
    // A list, because an item can have entries on several panels: "N13" gives Label9 and Label15.
    QList<QLabel*> out;
    for (const TDesktopEntry& e : DesktopEntries())
        if (e.Item == item)
            if (auto* l = findChild<QLabel*>(e.Label)) out << l;
    return out;
}

void TMainDesktop::SetEntriesEnabled(const QString& item, bool enabled) {
    for (const TDesktopEntry& e : DesktopEntries())
        if (e.Item == item)
            for (const QString& name : {e.Label, e.Image})
                if (auto* l = findChild<QLabel*>(name)) l->setEnabled(enabled);
}

void TMainDesktop::LayoutDesktop() {
    column->setGeometry(0, 0, kColumnWidth, height());
    // A fifth of the free height goes above the buttons: at height 670 that is (670 - 170) / 5 =
    // 100.
    buttonBox->move(buttonBox->x(), int(Round((height() - buttonBox->height()) / 5.0)));
    panelMain->setGeometry(kColumnWidth, 0, qMax(0, width() - kColumnWidth), height());
    // Leaves 20 pixels free above, below and to the right; qMax keeps the size from going negative
    // in a very small window.
    panelShow->setGeometry(0, 20, qMax(0, panelMain->width() - 20), qMax(0, panelMain->height() - 40));
    // The panels keep their fixed size and share one centred position: an area of 700 by 400 puts
    // them at 50, 35. In a smaller area the offset turns negative and the edges are cut off.
    for (QFrame* p : panels)
        p->move(int(Round((panelShow->width() - p->width()) / 2.0)),
                int(Round((panelShow->height() - p->height()) / 2.0)));
}

void TMainDesktop::SwitchDesktopPanel(int n) {
    if (n < 1 || n > 3) return;
    for (int i = 0; i < 3; ++i) {
        const bool chosen = i == n - 1;
        buttons[i]->SetBevelStyle(chosen ? bbLowered : bbRaised);
        buttons[i]->SetFontColor(chosen ? kYellow : kWhite);
    }
    // The panels lie on top of each other and none is hidden, so raising one is what switches the
    // view.
    panels[n - 1]->raise();
    current = n;
}

bool TMainDesktop::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && OnEntry) {
        // An object without the property yields an empty string, and its event goes on to the base
        // class.
        const QString item = watched->property("MenuItem").toString();
        if (!item.isEmpty()) {
            OnEntry(item);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TMainDesktop::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    LayoutDesktop();
}
