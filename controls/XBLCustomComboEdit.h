#pragma once
// The captioned twin of the combo edit: in place of the glyph button its right edge shows a
// centred caption (ButtonCaption, in ButtonFont and ButtonColor, which start as the edit's font
// and text colour), which takes no clicks; ClickKey clicks nothing. Typing, the focus colour,
// Enter and Escape, DirectInput and ReadOnly are the combo edit's.
#include "controls/XBCustomComboEdit.h"

#include <QColor>
#include <QFont>

class TXBLCustomComboEdit : public TXBCustomComboEdit {
    Q_OBJECT
public:
    explicit TXBLCustomComboEdit(QWidget* parent = nullptr);
    ~TXBLCustomComboEdit() override;

    QFont ButtonFont() const;
    void SetButtonFont(const QFont& f);
    QColor ButtonColor() const;
    void SetButtonColor(const QColor& c);

    Kind StateKind() const override { return Kind::LComboEdit; }
};
