/*
 * Shows the lookup's rows as a list and keeps the current row on its key; the user's picks go to
 * chosen().
 */
#include "controls/XBDBLookupListBox.h"

#include <QFocusEvent>

TXBDBLookupListBox::TXBDBLookupListBox(QWidget* parent) : QListWidget(parent), TXBLookupControl(this) {
    lookup.OnListChanged = [this] { fill(); };
    lookup.OnKeyChanged = [this] { showKey(); };
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // currentRowChanged also fires for changes made by code, so updating marks those and only
        // the user's moves count as a choice.
        if (!updating) chosen(this, row, [this] { showKey(); });
    });
}

void TXBDBLookupListBox::fill() {
    updating = true;
    clear();
    addItems(lookup.Texts());
    // showKey sets and clears the flag itself, so it needs no cover from here.
    updating = false;
    showKey();
}

void TXBDBLookupListBox::showKey() {
    updating = true;
    setCurrentRow(lookup.CurrentIndex());
    updating = false;
}

void TXBDBLookupListBox::focusInEvent(QFocusEvent* e) {
    QListWidget::focusInEvent(e);
    if (isEntry(e)) focus.enter(this);
}

void TXBDBLookupListBox::focusOutEvent(QFocusEvent* e) {
    QListWidget::focusOutEvent(e);
    if (isExit(e)) focus.leave(this);
}
