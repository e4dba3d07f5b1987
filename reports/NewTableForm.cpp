/*
 * Asks for the size of a new table in two digit-only edits. The counts are converted from the text
 * on each call, so they can be read after OK as long as the dialog exists.
 */
#include "reports/NewTableForm.h"

#include "platform/ui/WindowPlacement.h"
#include "reports/DialogButtons.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

TfrmNewTable::TfrmNewTable(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setObjectName(QStringLiteral("frmNewTable"));
    setWindowTitle(QStringLiteral("请输入表格的行列的数目"));
    // Wide enough for its caption in a title bar.
    setFixedSize(290, 130);
    // Digits, Backspace and Enter only: anything else typed or pasted is dropped.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // Both edits share one validator, which belongs to the dialog and goes with it.
    const auto edit = [&](const char* name, const QString& label, const QString& text, int top) {
        auto* caption = new QLabel(label, this);
        caption->setGeometry(50, top + 3, 30, 17);
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QLatin1String(name));
        e->setValidator(digits);
        e->setGeometry(85, top, 150, 22);
        return e;
    };
    Edit1 = edit("Edit1", QStringLiteral("行："), QStringLiteral("10"), 15);
    Edit2 = edit("Edit2", QStringLiteral("列："), QStringLiteral("6"), 50);
    OkCancelButtons(this, 60, 90);
    ui::CentreFrameOver(this, nullptr);
}

// The validator lets an empty edit through, and toInt gives 0 for it. A number too large for int,
// such as 99999999999, gives 0 too, so a caller has to expect 0.
int TfrmNewTable::LineCount() const {
    return Edit1->text().toInt();
}

int TfrmNewTable::ColumnCount() const {
    return Edit2->text().toInt();
}
