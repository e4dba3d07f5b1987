/*
 * Gives the two margins windows their common controls and the way margins pass in and out of them.
 * A derived constructor goes through the Guarded one and then calls MakeMarginControls.
 */
#include "reports/MorvikForm.h"

#include "platform/system/Exceptions.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

// Derived windows inherit this constructor through their using declarations, so making one with
// just an owner compiles but throws here.
TMorvikForm::TMorvikForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    throw Exception(QStringLiteral("不允许调用该方法"));
}

// The margin fields are still null after this. MakeMarginControls must run before Margins or
// SetMarginEdits is called.
TMorvikForm::TMorvikForm(Guarded, QWidget* owner) : ui::TForm(owner, Qt::Dialog) {}

void TMorvikForm::MakeMarginControls(const QString& groupCaption) {
    setFixedSize(300, 200);
    auto* group = new QGroupBox(groupCaption, this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(10, 8, 280, 140);
    // The edit starts 55 to the right of its label: with left 145 it covers 200 to 260, inside the
    // group's width of 280.
    const auto spin = [&](const char* name, const QString& caption, int left, int top) {
        auto* label = new QLabel(caption, group);
        label->setGeometry(left, top + 3, 50, 17);
        auto* s = new QSpinBox(group);
        s->setObjectName(QLatin1String(name));
        // Margins are never negative.
        s->setRange(0, 999);
        s->setGeometry(left + 55, top, 60, 22);
        return s;
    };
    TopMargin = spin("TopMargin", QStringLiteral("上边距:"), 15, 25);
    BottomMargin = spin("BottomMargin", QStringLiteral("下边距:"), 145, 25);
    LeftMargin = spin("LeftMargin", QStringLiteral("左边距:"), 15, 60);
    RightMargin = spin("RightMargin", QStringLiteral("右边距:"), 145, 60);
    auto* paper = new QLabel(QStringLiteral("打印纸:"), group);
    paper->setGeometry(15, 98, 50, 17);
    SetupButton = new QPushButton(QStringLiteral("Setup"), group);
    SetupButton->setObjectName(QStringLiteral("SetupButton"));
    SetupButton->setGeometry(70, 95, 75, 25);
    auto* unit = new QLabel(QStringLiteral("单位:毫米"), group);
    unit->setGeometry(175, 98, 80, 17);
}

// The order is left, top, right, bottom, unlike the order on screen. SetMarginEdits uses the same
// indices, so the two must change together.
std::array<int, 4> TMorvikForm::Margins() const {
    return {LeftMargin->value(), TopMargin->value(), RightMargin->value(), BottomMargin->value()};
}

// The spin boxes clamp to their range: -5 becomes 0 and 1200 becomes 999.
void TMorvikForm::SetMarginEdits(const std::array<int, 4>& m) {
    LeftMargin->setValue(m[0]);
    TopMargin->setValue(m[1]);
    RightMargin->setValue(m[2]);
    BottomMargin->setValue(m[3]);
}
