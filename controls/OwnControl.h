#pragma once
// What every own input control carries beside its Qt base: the background colour with the
// focus colour and the kept colour, the input method name, and the old platform's notion of
// focus entry and exit (a popup or another window taking the focus is neither). The concrete
// controls the data source colours and locks also implement TXBStateControl with it.
#include "controls/FocusColor.h"

#include <QString>

class QFocusEvent;
class QWidget;

class TXBOwnControl {
public:
    QColor Color() const { return controlColor(self); }
    void SetColor(const QColor& c) { setControlColor(self, c); }
    QColor ColorOnFocus() const { return focus.ColorOnFocus; }
    void SetColorOnFocus(const QColor& c) { focus.ColorOnFocus = c; }
    bool FocusColorChange() const { return focus.FocusColorChange; }
    void SetFocusColorChange(bool on) { focus.FocusColorChange = on; }
    // The colour restored when the focus leaves.
    QColor KeptColor() const { return focus.KeptColor; }
    void SetKeptColor(const QColor& c) { focus.KeptColor = c; }
    // The input method of the control; an empty name set explicitly switches it off.
    QString ImeName() const { return imeName; }
    void SetImeName(const QString& name);

protected:
    explicit TXBOwnControl(QWidget* self);
    ~TXBOwnControl() = default;
    // Whether a focus-in event is an entry (marks the control entered).
    bool isEntry(const QFocusEvent* e);
    // Whether a focus-out event is an exit (marks the control left).
    bool isExit(const QFocusEvent* e);
    bool inputMethodOff() const { return imeOff; }
    // The data source's colouring at a state change: Color and the kept colour := color.
    void applyStateColors(const QColor& color, const QColor& focusColor);

    TXBFocusColor focus;
    bool entered = false;

private:
    QWidget* self;
    QString imeName;
    bool imeOff = false;
};
