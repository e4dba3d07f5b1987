/*
 * Shows the lookup's rows as a drop-down and keeps the current row on its key; the user's picks go
 * to chosen().
 */
#include "controls/XBDBLookupComboBox.h"

#include <QFocusEvent>

TXBDBLookupComboBox::TXBDBLookupComboBox(QWidget* parent) : QComboBox(parent), TXBLookupControl(this) {
    lookup.OnListChanged = [this] { fill(); };
    lookup.OnKeyChanged = [this] { showKey(); };
    connect(this, &QComboBox::activated, this, [this](int row) { chosen(this, row, [this] { showKey(); }); });
}

void TXBDBLookupComboBox::fill() {
    // Filling an empty combo selects row 0 by itself; signals stay blocked until showKey has set
    // the key's row, so listeners never see that passing choice.
    const QSignalBlocker block(this);
    clear();
    addItems(lookup.Texts());
    showKey();
}

void TXBDBLookupComboBox::showKey() {
    setCurrentIndex(lookup.CurrentIndex());
}

void TXBDBLookupComboBox::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    if (isEntry(e)) focus.enter(this);
}

void TXBDBLookupComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    if (isExit(e)) focus.leave(this);
}
