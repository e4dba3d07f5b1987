#pragma once
// The plain combo edit (the find dialogs' date value and the like).
#include "controls/XBCustomComboEdit.h"

class TXBComboEdit : public TXBCustomComboEdit {
    Q_OBJECT
public:
    explicit TXBComboEdit(QWidget* parent = nullptr);
    // Qt's input mask syntax.
    QString EditMask() const { return inputMask(); }
    void SetEditMask(const QString& mask) { setInputMask(mask); }
};
