#include "controls/XBComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

TXBComboBox::TXBComboBox(QWidget* parent) : QComboBox(parent), TXBOwnControl(this) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    view()->installEventFilter(this);
}

namespace {
// The keys that edit the text; the others (arrows up and down, Enter, Escape, ...) are the
// dropped list's.
bool editsText(const QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return !k->text().isEmpty() && k->text().at(0).isPrint() &&
               !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
}
} // namespace

// A box made a drop-down list deletes its line edit later; going, that edit must not take the
// box's focus along (it is the edit's focus proxy). A list dropped while typing hands the typed
// keys to the box.
bool TXBComboBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched == static_cast<QObject*>(view()) && e->type() == QEvent::KeyPress && AutoDropDown &&
        lineEdit() && editsText(static_cast<QKeyEvent*>(e))) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    if (e->type() == QEvent::DeferredDelete && watched != lineEdit())
        if (auto* gone = qobject_cast<QWidget*>(watched)) gone->setFocusProxy(nullptr);
    return QComboBox::eventFilter(watched, e);
}

void TXBComboBox::SetText(const QString& t) {
    if (isEditable()) {
        setEditText(t);
        return;
    }
    setCurrentIndex(findText(t));
}

QVariant TXBComboBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled && inputMethodOff()) return false;
    return QComboBox::inputMethodQuery(query);
}

QChar TXBComboBox::filtered(QChar key) {
    QLineEdit* le = lineEdit();
    const QString t = le ? le->text() : currentText();
    const bool fromStart = le && le->hasSelectedText() && le->selectionStart() == 0;
    return filterEditKey(key, editType, t, fromStart, maxBytes);
}

bool TXBComboBox::acceptTypedKey(QChar&) {
    return true;
}

void TXBComboBox::keyPressEvent(QKeyEvent* e) {
    QChar key;
    if (!typedCharacter(e, key)) {
        QComboBox::keyPressEvent(e);
        return;
    }
    const QChar typed = key;
    key = filtered(key);
    // A control key the filter refuses as text is the window's, as in the edit boxes.
    if (!typed.isPrint() && key.unicode() == RefusedKey) {
        e->ignore();
        return;
    }
    if (OnKeyPress) OnKeyPress(this, key);
    if (!acceptTypedKey(key)) {
        e->accept();
        return;
    }
    const char16_t code = key.unicode();
    if (code == 8 || code == 13 || code == 27) {
        QComboBox::keyPressEvent(e);
        return;
    }
    e->accept();
    if (!key.isPrint()) return;
    QLineEdit* le = lineEdit();
    if (!le) {
        // A drop-down list searches its items by the typed character.
        QKeyEvent changed(QEvent::KeyPress, Qt::Key_unknown, e->modifiers(), QString(key));
        QComboBox::keyPressEvent(&changed);
        return;
    }
    if (le->isReadOnly()) return;
    insertFitting(le, QString(key), maxBytes);
    if (AutoDropDown && !view()->isVisible()) showPopup();
}

void TXBComboBox::inputMethodEvent(QInputMethodEvent* e) {
    filterInputMethod(
        e, lineEdit(), maxBytes,
        [this](QChar key) {
            key = filtered(key);
            if (OnKeyPress) OnKeyPress(this, key);
            return key;
        },
        [this] { return mayChangeText(); },
        [this](QInputMethodEvent* ev) { QComboBox::inputMethodEvent(ev); });
}

void TXBComboBox::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    if (isEntry(e)) enterControl();
}

void TXBComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    if (isExit(e)) exitControl();
}

void TXBComboBox::enterControl() {
    applyFocusMaxLength(editType, maxBytes);
    focus.enter(this);
    if (OnEnter) OnEnter(this);
}

void TXBComboBox::exitControl() {
    focus.leave(this);
    if (OnExit) OnExit(this);
}
