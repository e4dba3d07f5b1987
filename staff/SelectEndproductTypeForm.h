#pragma once
// "产品类别选择窗口": picks a product type (not the root) from the product-type tree. Callers create
// it once and keep it; it keeps its tree and last selection between showings.
#include "controls/CodeTreePickForm.h"

class TSelectEndproductTypeForm : public TCodeTreePickForm {
    Q_OBJECT
public:
    explicit TSelectEndproductTypeForm(QWidget* owner = nullptr);
};
