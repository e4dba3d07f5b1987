#pragma once
// "配件类别资料录入编辑窗口": the part-type tree under the virtual root "G001"; a new type's code is
// the time of its append, whatever its level. A type that parts of clients' products or of
// dispatch orders name cannot be deleted.
#include "records/CodeTreeForm.h"

const TCodeTreeKind& AdjunctTypeTreeKind();

class TAdjunctTypeForm : public TCodeTreeForm {
    Q_OBJECT
public:
    explicit TAdjunctTypeForm(QWidget* owner = nullptr);
};
