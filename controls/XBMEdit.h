#pragma once
// The own masked edit: focus colour, no key filter. The mask is Qt's input mask syntax.
#include "controls/XBCustomEdit.h"

class TXBMEdit : public TXBCustomEdit {
    Q_OBJECT
public:
    explicit TXBMEdit(QWidget* parent = nullptr);
    QString EditMask() const { return inputMask(); }
    void SetEditMask(const QString& mask) { setInputMask(mask); }

protected:
    bool filtersKeys() const override { return false; }
    bool hasEditType() const override { return false; }
};
