#pragma once
// "<title>显示窗口": the complaints behind one row of the complaint statistics, read only: those of
// the row's client that meet the statistics' condition. The operator reads them, steps through the
// statistics rows and opens the documents for reading. The caller sets the fields, shows it
// modally and frees it; it gives no rights, so printing stays disabled.
#include "complaints/TruckListForm.h"

class TSelectShowClientTruckForm : public TTruckListForm {
    Q_OBJECT
public:
    explicit TSelectShowClientTruckForm(QWidget* owner = nullptr);

    // The statistics' condition over the complaints "A" and clients "B", its values bound; may be
    // empty.
    TFindCondition ConditionText;

protected:
    QString HeaderLine() override;
    TFindCondition ExtraCondition() override { return ConditionText; }
};
