#pragma once
// Base of the own single-line edits: the focus colour, the typed-key filter of its input kind,
// MaxLength counted in GBK bytes, the input method switch and the window's key events.
#include "controls/EditKeyFilter.h"
#include "controls/OwnControl.h"

#include <QLineEdit>

class QObject;

using TNotifyEvent = std::function<void(QObject* Sender)>;
// Sees every typed character after the filter (15 for a refused one); may change it, 0 drops it.
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

class TXBCustomEdit : public QLineEdit, public TXBOwnControl {
    Q_OBJECT
    Q_PROPERTY(QString ImeName READ ImeName WRITE SetImeName)
public:
    explicit TXBCustomEdit(QWidget* parent = nullptr);

    TEditTypes EditType() const { return editType; }
    void SetEditType(TEditTypes t) { editType = t; }
    // In GBK bytes (a Chinese character counts two); 0 is no limit. Limits what the operator
    // types, pastes or enters through the input method, not text set by code.
    int MaxLength() const { return maxBytes; }
    void SetMaxLength(int n) { maxBytes = n < 0 ? 0 : n; }
    // Replaces the selection with `s`, cut to MaxLength; nothing when read-only.
    void insertFitting(const QString& s);

    // Whether the selection goes when the focus leaves the box; off, it stays marked.
    bool HideSelection = true;

    TSelectEvent OnSelect;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    // Whether typed characters go through the EditType filter (the mask edit: no).
    virtual bool filtersKeys() const { return true; }
    // Whether focus entry applies the MaxLength rules of the input kind.
    virtual bool hasEditType() const { return true; }
    // One typed character after the filter, default: to the standard handling.
    virtual void typedKey(QKeyEvent* e, QChar key);
    // The standard handling of a typed character: raises OnKeyPress, then inserts it (or
    // Backspace, Enter, Escape as the line edit handles them); 0 and control characters insert nothing.
    void standardKeyPress(QKeyEvent* e, QChar key);
    // Runs before paste, cut and the other keys that change the text (data-aware forms start editing).
    virtual void beforeTextCommand() {}
    // A typed character after OnKeyPress; false drops it (data-aware forms check it against the
    // field, start editing, and take Escape to reset).
    virtual bool dataKey(QChar& key) {
        Q_UNUSED(key);
        return true;
    }
    // Focus entry and exit of the old platform (not a popup or another window taking the focus).
    virtual void enterControl();
    virtual void exitControl();
    void paste();

    // The key through the EditType filter (when this control filters).
    QChar filtered(QChar key);
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    TEditTypes editType = etString;
    int maxBytes = 0;
};
