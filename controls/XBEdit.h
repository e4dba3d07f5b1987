#pragma once
// The own text edit: focus colour and the typed-key filter of its input kind.
#include "controls/XBCustomEdit.h"

class TXBEdit : public TXBCustomEdit {
    Q_OBJECT
public:
    explicit TXBEdit(QWidget* parent = nullptr);
};
