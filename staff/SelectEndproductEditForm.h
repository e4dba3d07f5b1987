#pragma once
// "产品选择编辑窗口": the product catalogue under the product-type tree, and the picker of a
// product. A type lists the products filed under it and under its sub-types. The cost price is
// shown, and changed while a product is edited, only with the manage right of the program
// "产品资料录入编辑".
#include "staff/CatalogForm.h"

class TXBDBComboEdit;

const TCatalogKind& EndproductCatalogKind();

class TSelectEndproductEditForm : public TCatalogForm {
    Q_OBJECT
public:
    explicit TSelectEndproductEditForm(QWidget* owner = nullptr);
    ~TSelectEndproductEditForm() override;

    // The selling price's box; its button shows the cost price.
    TXBDBComboEdit* XBDBComboEdit11;

    // The cost-price dialog over the current product (manage right only).
    void XBDBComboEdit11ButtonClick();

protected:
    void ShowCatalog() override;

private:
    void showCostPrice();
};
