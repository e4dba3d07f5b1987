#pragma once
// "请输入表格的行列的数目": the line and column counts of a new table (digits only; 10 and 6 to
// start with). The designer reads them on OK.
#include "platform/ui/Form.h"

class QLineEdit;

class TfrmNewTable : public ui::TForm {
    Q_OBJECT
public:
    explicit TfrmNewTable(QWidget* owner = nullptr);

    QLineEdit* Edit1; // lines
    QLineEdit* Edit2; // columns
    int LineCount() const;
    int ColumnCount() const;
};
