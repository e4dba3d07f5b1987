/*
 * Gives the shared tree picker the part-type tree, a window caption and the message for a missing
 * selection.
 */
#include "staff/SelectAdjunctTypeForm.h"

#include "staff/AdjunctTypeForm.h"

TSelectAdjunctTypeForm::TSelectAdjunctTypeForm(QWidget* owner)
    : TCodeTreePickForm(AdjunctTypeTreeKind().PickSource(QStringLiteral("配件类别选择窗口"),
                                                         QStringLiteral("必须选择一个配件类别节点")),
                        owner) {}
