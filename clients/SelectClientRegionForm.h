#pragma once
// "客户区域选择窗口": picks one client region from the region tree (XB_CLIENT_REGION_TABLE under
// the virtual root "G001"). Callers create it once, reuse it for every pick and free it with
// themselves; a window that changes the regions clears its tree so that the next showing reloads.
#include "controls/CodeTreePickForm.h"

class TSelectClientRegionForm : public TCodeTreePickForm {
    Q_OBJECT
public:
    explicit TSelectClientRegionForm(QWidget* owner = nullptr);
    ~TSelectClientRegionForm() override;

    // Loads the root when the tree is empty and selects it; callers that show the picker
    // themselves run it first.
    void PrepareRegionPicker() { PrepareTreePicker(); }
};
