/*
 * Shows six check boxes for the diagonal strokes of a cell and folds the ticked ones into one bit
 * mask. The closing buttons come from OkCancelButtons, which sets the modal result. Diagonals()
 * reads the boxes themselves, so it has to be called while the dialog still exists.
 */
#include "reports/DiagonalForm.h"

#include "platform/ui/WindowPlacement.h"
#include "reports/DialogButtons.h"
#include "reports/ReportCell.h"

#include <QCheckBox>
#include <QGroupBox>

TDiagonalForm::TDiagonalForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setObjectName(QStringLiteral("DiagonalForm"));
    setWindowTitle(QStringLiteral("斜线设置"));
    setFixedSize(280, 170);
    auto* group = new QGroupBox(QStringLiteral("斜线"), this);
    group->setGeometry(10, 8, 260, 115);
    // The boxes are children of the group: their positions count from its corner, and Qt deletes
    // them with it.
    const auto box = [&](const char* name, const QString& caption, int left, int top) {
        auto* b = new QCheckBox(caption, group);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, top, 100, 20);
        return b;
    };
    LeftDiagonal1 = box("LeftDiagonal1", QStringLiteral("左斜线1"), 20, 25);
    LeftDiagonal2 = box("LeftDiagonal2", QStringLiteral("左斜线2"), 20, 55);
    LeftDiagonal3 = box("LeftDiagonal3", QStringLiteral("左斜线3"), 20, 85);
    RightDiagonal1 = box("RightDiagonal1", QStringLiteral("右斜线1"), 140, 25);
    RightDiagonal2 = box("RightDiagonal2", QStringLiteral("右斜线2"), 140, 55);
    RightDiagonal3 = box("RightDiagonal3", QStringLiteral("右斜线3"), 140, 85);
    OkCancelButtons(this, 50, 135);
    ui::CentreFrameOver(this, nullptr);
}

// Each box is paired with its bit and the ticked bits are joined with OR. With the three left
// strokes as 0x1, 0x2 and 0x4, ticking all of them gives 0x7; no tick gives 0.
quint32 TDiagonalForm::Diagonals() const {
    quint32 bits = 0;
    const std::pair<QCheckBox*, quint32> strokes[] = {
        {LeftDiagonal1, DiagonalToBottomRight},          {LeftDiagonal2, DiagonalToRightMiddle},
        {LeftDiagonal3, DiagonalToBottomMiddleFromLeft}, {RightDiagonal1, DiagonalToBottomLeft},
        {RightDiagonal2, DiagonalToLeftMiddle},          {RightDiagonal3, DiagonalToBottomMiddleFromRight}};
    for (const auto& [box, bit] : strokes)
        if (box->isChecked()) bits |= bit;
    return bits;
}
