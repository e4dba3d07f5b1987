#pragma once
// The own combo box: focus colour and the typed-key filter of its input kind. Editable by
// default (a drop-down list when the window description says so).
#include "controls/EditKeyFilter.h"
#include "controls/FocusColor.h"
#include "controls/XBCustomEdit.h"

#include <QComboBox>

class TXBComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString ImeName READ ImeName WRITE SetImeName)
public:
    explicit TXBComboBox(QWidget* parent = nullptr);

    QColor Color() const { return controlColor(this); }
    void SetColor(const QColor& c) { setControlColor(this, c); }
    QColor ColorOnFocus() const { return focus.ColorOnFocus; }
    void SetColorOnFocus(const QColor& c) { focus.ColorOnFocus = c; }
    bool FocusColorChange() const { return focus.FocusColorChange; }
    void SetFocusColorChange(bool on) { focus.FocusColorChange = on; }
    QColor KeptColor() const { return focus.KeptColor; }
    void SetKeptColor(const QColor& c) { focus.KeptColor = c; }
    TEditTypes EditType() const { return editType; }
    void SetEditType(TEditTypes t) { editType = t; }
    // GBK bytes the operator may type; 0 is no limit.
    int MaxLength() const { return maxBytes; }
    void SetMaxLength(int n) { maxBytes = n < 0 ? 0 : n; }
    QString ImeName() const { return imeName; }
    void SetImeName(const QString& name);
    // The edit text (editable) or the chosen item's text.
    QString Text() const { return currentText(); }
    void SetText(const QString& t);

    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    // One typed character after the filter and OnKeyPress (data-aware form: starts editing).
    virtual bool acceptTypedKey(QChar key);
    virtual void enterControl();
    virtual void exitControl();
    QChar filtered(QChar key);

    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    TXBFocusColor focus;
    bool entered = false;

private:
    TEditTypes editType = etString;
    int maxBytes = 0;
    QString imeName;
    bool imeOff = false;
};
