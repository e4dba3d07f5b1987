#pragma once
// The data-aware captioned combo edit: the data-aware combo edit's rules towards its field, with
// the caption in place of the button.
#include "controls/XBDBComboEdit.h"
#include "controls/XBLCustomComboEdit.h"

class TXBLDBComboEdit : public TDBComboEditOf<TXBLCustomComboEdit> {
    Q_OBJECT
public:
    explicit TXBLDBComboEdit(QWidget* parent = nullptr);

    Kind StateKind() const override { return Kind::LDBComboEdit; }
};
