/*
 * Configures the code tree picker with the product-type tree, a window caption and the message for
 * a missing selection.
 */
#include "staff/SelectEndproductTypeForm.h"

#include "staff/EndproductTypeForm.h"

TSelectEndproductTypeForm::TSelectEndproductTypeForm(QWidget* owner)
    : TCodeTreePickForm(EndproductTypeTreeKind().PickSource(QStringLiteral("产品类别选择窗口"),
                                                            QStringLiteral("必须选择一个产品类别节点")),
                        owner) {}
