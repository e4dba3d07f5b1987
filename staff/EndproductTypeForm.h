#pragma once
// "产品类别资料录入编辑窗口": the product-type tree (positional codes under the virtual root
// "G001"). A type that clients bought cannot be deleted; the tree is not printed.
#include "records/CodeTreeForm.h"

const TCodeTreeKind& EndproductTypeTreeKind();

class TEndproductTypeForm : public TCodeTreeForm {
    Q_OBJECT
public:
    explicit TEndproductTypeForm(QWidget* owner = nullptr);
};
