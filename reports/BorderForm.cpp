/*
 * Builds a dialog with a check box and a width for each of four border lines. The two side buttons
 * both go through SetAllLines, which switches the lines together. The choices live in the widgets
 * themselves, with no separate copy to keep in step.
 */
#include "reports/BorderForm.h"

#include "platform/ui/WindowPlacement.h"
#include "reports/DialogButtons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

TBorderForm::TBorderForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setObjectName(QStringLiteral("BorderForm"));
    setWindowTitle(QStringLiteral("边框线"));
    setFixedSize(300, 210);
    auto* group = new QGroupBox(QStringLiteral("边框线"), this);
    group->setGeometry(10, 8, 280, 155);
    // Returns the check box and passes the spin box out through width, so one call fills both
    // members of a line. Every line starts checked with width 1, and the range allows only 1 or 2.
    const auto row = [&](const char* box, const char* spin, const QString& caption, int top,
                         QSpinBox** width) {
        auto* check = new QCheckBox(caption, group);
        check->setObjectName(QLatin1String(box));
        check->setChecked(true);
        check->setGeometry(15, top, 80, 20);
        auto* s = new QSpinBox(group);
        s->setObjectName(QLatin1String(spin));
        s->setRange(1, 2);
        s->setValue(1);
        s->setGeometry(100, top, 50, 22);
        *width = s;
        return check;
    };
    LeftLine = row("LeftLine", "SpinEdit1", QStringLiteral("左边线"), 25, &SpinEdit1);
    TopLine = row("TopLine", "SpinEdit2", QStringLiteral("上边线"), 55, &SpinEdit2);
    RightLine = row("RightLine", "SpinEdit3", QStringLiteral("右边线"), 85, &SpinEdit3);
    BottomLine = row("BottomLine", "SpinEdit4", QStringLiteral("下边线"), 115, &SpinEdit4);
    auto* all = new QPushButton(QStringLiteral("添加全部"), group);
    all->setObjectName(QStringLiteral("AllButton"));
    all->setGeometry(180, 40, 80, 25);
    auto* none = new QPushButton(QStringLiteral("取消全部"), group);
    none->setObjectName(QStringLiteral("NoneButton"));
    none->setGeometry(180, 90, 80, 25);
    connect(all, &QPushButton::clicked, this, [this] { SetAllLines(true); });
    connect(none, &QPushButton::clicked, this, [this] { SetAllLines(false); });
    OkCancelButtons(this, 60, 175);
    // Centred last, when the fixed size is already set.
    ui::CentreFrameOver(this, nullptr);
}

// Changes the check boxes only, so widths already entered are kept when lines are switched off and
// on again.
void TBorderForm::SetAllLines(bool on) {
    for (QCheckBox* box : {LeftLine, TopLine, RightLine, BottomLine})
        box->setChecked(on);
}
