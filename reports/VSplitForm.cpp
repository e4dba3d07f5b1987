/*
 * Builds a small fixed-size dialog around one spin box, which the caller reads through the public
 * VSplitCount.
 */
#include "reports/VSplitForm.h"

#include "platform/ui/WindowPlacement.h"
#include "reports/DialogButtons.h"

#include <QGroupBox>
#include <QSpinBox>

TVSplitForm::TVSplitForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setObjectName(QStringLiteral("VSplitForm"));
    setWindowTitle(QStringLiteral("横向拆分单元格"));
    setFixedSize(230, 120);
    auto* group = new QGroupBox(QStringLiteral("拆分个数"), this);
    group->setGeometry(10, 8, 210, 60);
    VSplitCount = new QSpinBox(group);
    VSplitCount->setObjectName(QStringLiteral("VSplitCount"));
    // Two is the fewest parts that split anything; the spin box itself keeps typed values within
    // the range.
    VSplitCount->setRange(2, 50);
    VSplitCount->setValue(2);
    VSplitCount->setGeometry(20, 24, 170, 22);
    OkCancelButtons(this, 25, 82);
    ui::CentreFrameOver(this, nullptr);
}
