#pragma once
// The own text edit: focus colour and the typed-key filter of its input kind.
#include "controls/XBCustomEdit.h"
#include "core/XBStateControl.h"

class TXBEdit : public TXBCustomEdit, public TXBStateControl {
    Q_OBJECT
public:
    explicit TXBEdit(QWidget* parent = nullptr);

    Kind StateKind() const override { return Kind::Edit; }
    void SetStateReadOnly(bool on) override { setReadOnly(on); }
    void SetStateColors(const QColor& color, const QColor& focusColor) override {
        applyStateColors(color, focusColor);
    }
    void SetShownColor(const QColor& color) override { SetColor(color); }
};
