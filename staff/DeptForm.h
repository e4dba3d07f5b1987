#pragma once
// "公司部门资料录入编辑窗口": the company's own row (the root "G001" under "G002") and its
// department tree. Saving the company row renames the root and sets the program's company name
// and the main window's caption; a department that employees name cannot be deleted.
#include "records/CodeTreeForm.h"

// The company and department tree as its editor shows it.
const TCodeTreeKind& DeptTreeKind();

class TDeptForm : public TCodeTreeForm {
    Q_OBJECT
public:
    explicit TDeptForm(QWidget* owner = nullptr);
};
