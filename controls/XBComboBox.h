#pragma once
// The own combo box: focus colour and the typed-key filter of its input kind. Editable by
// default (a drop-down list when the window description says so).
#include "controls/EditKeyFilter.h"
#include "controls/OwnControl.h"
#include "controls/XBCustomEdit.h"
#include "core/XBStateControl.h"

#include <QComboBox>

class TXBComboBox : public QComboBox, public TXBOwnControl, public TXBStateControl {
    Q_OBJECT
    Q_PROPERTY(QString ImeName READ ImeName WRITE SetImeName)
public:
    explicit TXBComboBox(QWidget* parent = nullptr);

    TEditTypes EditType() const { return editType; }
    void SetEditType(TEditTypes t) { editType = t; }
    // GBK bytes the operator may type; 0 is no limit.
    int MaxLength() const { return maxBytes; }
    void SetMaxLength(int n) { maxBytes = n < 0 ? 0 : n; }
    // The edit text (editable) or the chosen item's text.
    QString Text() const { return currentText(); }
    void SetText(const QString& t);
    // An editable box drops its list down as the operator types; the keys typed while it is
    // down still edit the text.
    bool AutoDropDown = false;

    // The data source enables and disables it; it has no read-only state of its own.
    Kind StateKind() const override { return Kind::ComboBox; }
    void SetStateReadOnly(bool) override {}
    void SetStateColors(const QColor& color, const QColor& focusColor) override {
        applyStateColors(color, focusColor);
    }
    void SetShownColor(const QColor& color) override { SetColor(color); }

    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    // One typed character after the filter and OnKeyPress; false drops it (the data-aware form
    // checks it against its field, starts editing, and takes Escape to reset).
    virtual bool acceptTypedKey(QChar& key);
    // Before text from the input method goes in (the data-aware form starts editing).
    virtual bool mayChangeText() { return true; }
    virtual void enterControl();
    virtual void exitControl();
    QChar filtered(QChar key);

    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    TEditTypes editType = etString;
    int maxBytes = 0;
};
