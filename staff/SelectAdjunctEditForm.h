#pragma once
// "配件选择编辑窗口": the part catalogue under the part-type tree, and the picker of a part. A type
// lists the parts filed under that very type (part-type codes are times, so a prefix of one matches
// no other). The warranty period is typed or taken from its value list.
#include "staff/CatalogForm.h"

class TXBDBComboEdit;

const TCatalogKind& AdjunctCatalogKind();

class TSelectAdjunctEditForm : public TCatalogForm {
    Q_OBJECT
public:
    explicit TSelectAdjunctEditForm(QWidget* owner = nullptr);

    // The warranty period's box.
    TXBDBComboEdit* XBDBComboEdit12;

    // Only while a part is added or edited: offers the warranty list (from the select event only
    // when the box is empty) and writes the chosen period. True when the key was taken.
    bool PickRepairDate(bool fromButton);
};
