/*
 * Configures the general code tree picker with the region table, its key and name columns, the
 * window title and the prompt for a missing choice.
 */
#include "clients/SelectClientRegionForm.h"

TSelectClientRegionForm::TSelectClientRegionForm(QWidget* owner)
    : TCodeTreePickForm({QStringLiteral("XB_CLIENT_REGION_TABLE"), QStringLiteral("CLIENT_REGION_ID"),
                         QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域"),
                         QStringLiteral("客户区域选择窗口"), QStringLiteral("必须选择一个客户区域节点"), 4},
                        owner) {}

TSelectClientRegionForm::~TSelectClientRegionForm() = default;
