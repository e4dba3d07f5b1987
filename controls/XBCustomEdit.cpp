/*
 * Runs what the operator types through a filter before a line edit takes it. keyPressEvent splits
 * characters from commands: a character goes through typedKey, filtered and standardKeyPress,
 * where OnKeyPress and dataKey see it before it is inserted. Paste, cut, delete and input method
 * text call beforeTextCommand first, so a data-aware form can start editing. Insertion ends in
 * insertFitting, which holds the read-only test and passes on maxBytes. Focus changes lead to
 * enterControl and exitControl.
 */
#include "controls/XBCustomEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

TXBCustomEdit::TXBCustomEdit(QWidget* parent) : QLineEdit(parent), TXBOwnControl(this) {
    // The old edits accept no dropped text.
    setAcceptDrops(false);
}

QVariant TXBCustomEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled && inputMethodOff()) return false;
    return QLineEdit::inputMethodQuery(query);
}

QChar TXBCustomEdit::filtered(QChar key) {
    if (!filtersKeys()) return key;
    // A selection starting at 0 means the new character will become the first one, although text()
    // still holds the old text.
    return filterEditKey(key, editType, text(), hasSelectedText() && selectionStart() == 0, maxBytes);
}

void TXBCustomEdit::keyPressEvent(QKeyEvent* e) {
    QChar ch;
    if (typedCharacter(e, ch)) {
        typedKey(e, ch);
        return;
    }
    // Paste is taken over so that the clipboard text goes through insertFitting. QLineEdit carries
    // out the deleting commands below itself and needs just the call before them.
    if (e->matches(QKeySequence::Paste)) {
        beforeTextCommand();
        paste();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Delete) ||
        e->matches(QKeySequence::DeleteStartOfWord) || e->matches(QKeySequence::DeleteEndOfWord))
        beforeTextCommand();
    QLineEdit::keyPressEvent(e);
}

void TXBCustomEdit::typedKey(QKeyEvent* e, QChar key) {
    const QChar passed = filtered(key);
    // A control key the filter refuses as text (Escape in a number box) is the window's.
    if (!key.isPrint() && passed.unicode() == RefusedKey) {
        e->ignore();
        return;
    }
    // A refused printable character still goes on, so OnKeyPress sees the refused value.
    standardKeyPress(e, passed);
}

void TXBCustomEdit::standardKeyPress(QKeyEvent* e, QChar key) {
    if (OnKeyPress) OnKeyPress(this, key);
    // False from dataKey drops the key: it is accepted, so the parent does not get it either.
    if (!dataKey(key)) {
        e->accept();
        return;
    }
    const char16_t code = key.unicode();
    // Backspace, Enter and Escape are left to QLineEdit; everything after this block is text.
    if (code == 8 || code == 13 || code == 27) {
        const int k = code == 8 ? Qt::Key_Backspace : code == 13 ? Qt::Key_Return : Qt::Key_Escape;
        if (code == 8) beforeTextCommand();
        if (e->key() == k || (k == Qt::Key_Return && e->key() == Qt::Key_Enter)) {
            QLineEdit::keyPressEvent(e);
        } else {
            // The final key is not the one the event carries, so QLineEdit gets a fresh event. Its
            // accepted state is copied back, so that an ignored key still goes on to the parent.
            QKeyEvent changed(QEvent::KeyPress, k, Qt::NoModifier, QString(key));
            QLineEdit::keyPressEvent(&changed);
            e->setAccepted(changed.isAccepted());
        }
        return;
    }
    e->accept();
    if (!key.isPrint()) return;
    // Comes before insertFitting tests isReadOnly, since starting to edit can lift the read-only
    // state.
    beforeTextCommand();
    insertFitting(QString(key));
}

void TXBCustomEdit::insertFitting(const QString& s) {
    // The :: picks the free function; the member of the same name hides it.
    if (!isReadOnly()) ::insertFitting(this, s, maxBytes);
}

void TXBCustomEdit::paste() {
    if (isReadOnly()) return;
    // Only the first line is taken: "ab", a line break and "cd" insert "ab".
    insertFitting(QApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0));
}

void TXBCustomEdit::inputMethodEvent(QInputMethodEvent* e) {
    // Each committed character is a typed key: filtered, seen by OnKeyPress, then inserted.
    filterInputMethod(
        e, this, maxBytes,
        [this](QChar key) {
            key = filtered(key);
            if (OnKeyPress) OnKeyPress(this, key);
            return key;
        },
        [this] {
            beforeTextCommand();
            return true;
        },
        [this](QInputMethodEvent* ev) { QLineEdit::inputMethodEvent(ev); });
}

void TXBCustomEdit::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String("edit-paste")) {
            // Cuts the action's link to QLineEdit's own paste, which would otherwise run beside
            // this one.
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] {
                beforeTextCommand();
                paste();
            });
        } else if (a->objectName() == QLatin1String("edit-cut") ||
                   a->objectName() == QLatin1String("edit-delete")) {
            // Data-aware forms start editing before the command runs.
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            const bool cut = a->objectName() == QLatin1String("edit-cut");
            connect(a, &QAction::triggered, this, [this, cut] {
                beforeTextCommand();
                // Tested when the command runs, after beforeTextCommand, which may have changed
                // the state since the menu opened.
                if (isReadOnly()) return;
                if (cut)
                    QLineEdit::cut();
                else
                    del();
            });
        }
    }
    menu->popup(e->globalPos());
}

void TXBCustomEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (isEntry(e)) enterControl();
}

void TXBCustomEdit::focusOutEvent(QFocusEvent* e) {
    // Read before the base call, because QLineEdit drops the selection on most focus losses. The
    // start is -1 when nothing is selected.
    const int start = selectionStart();
    const int length = selectionLength();
    QLineEdit::focusOutEvent(e);
    if (isExit(e)) exitControl();
    // After the exit, which may have given the box its field's text again.
    if (!HideSelection && start >= 0 && !hasSelectedText() && start + length <= text().size())
        setSelection(start, length);
}

void TXBCustomEdit::enterControl() {
    // The length limit and the focus state are set before OnEnter, so its handler finds the box
    // already entered.
    if (hasEditType()) applyFocusMaxLength(editType, maxBytes);
    focus.enter(this);
    if (OnEnter) OnEnter(this);
}

void TXBCustomEdit::exitControl() {
    focus.leave(this);
    if (OnExit) OnExit(this);
}
