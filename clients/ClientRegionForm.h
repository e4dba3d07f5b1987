#pragma once
// "客户区域资料录入编辑窗口": the editor of the client region tree. A region that clients use
// cannot be deleted.
#include "records/CodeTreeForm.h"

// The region tree as its editor and the other client windows see it.
const TCodeTreeKind& ClientRegionTreeKind();

class TClientRegionForm : public TCodeTreeForm {
    Q_OBJECT
public:
    explicit TClientRegionForm(QWidget* owner = nullptr);
};
