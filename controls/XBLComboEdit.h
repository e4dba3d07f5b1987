#pragma once
// The plain captioned combo edit.
#include "controls/XBLCustomComboEdit.h"

class TXBLComboEdit : public TXBLCustomComboEdit {
    Q_OBJECT
public:
    explicit TXBLComboEdit(QWidget* parent = nullptr);
    // Qt's input mask syntax.
    QString EditMask() const { return inputMask(); }
    void SetEditMask(const QString& mask) { setInputMask(mask); }
};
