/*
 * Ties the combo's text to one field through the binding's callbacks. Field changes arrive in
 * showField; a choice or typed text marks the binding modified, and the text goes back to the
 * field in OnUpdateData when the binding asks for it.
 */
#include "controls/XBDBComboBox.h"

#include "platform/db/DataSet.h"
#include "platform/ui/Guard.h"

#include <QLineEdit>

TXBDBComboBox::TXBDBComboBox(QWidget* parent) : TXBComboBox(parent), binding(this) {
    binding.OnDataChange = [this] { showField(); };
    binding.OnEditingChange = [this] { applyReadOnly(); };
    binding.OnUpdateData = [this] {
        if (TField* f = binding.Field()) f->SetAsString(Text());
    };
    connect(this, &QComboBox::activated, this, [this] {
        if (binding.Edit())
            binding.Modified();
        else
            binding.Reset();
    });
    // Only the user's typing sets the line edit's modified flag; setEditText clears it, so showing
    // a field value is not taken for an edit.
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (lineEdit() && lineEdit()->isModified()) binding.Modified();
    });
    applyReadOnly();
}

void TXBDBComboBox::showField() {
    TField* f = binding.Field();
    const QString text = f ? f->AsString() : QString();
    if (isEditable()) {
        setEditText(text);
        if (lineEdit()) lineEdit()->setModified(false);
    } else {
        // A value missing from the items gives -1 and shows as no choice.
        setCurrentIndex(findText(text));
    }
}

void TXBDBComboBox::applyReadOnly() {
    if (lineEdit()) lineEdit()->setReadOnly(!binding.Editing());
}

bool TXBDBComboBox::acceptTypedKey(QChar& key) {
    if (!binding.KeyPress(key)) {
        if (key.unicode() == 27 && lineEdit()) lineEdit()->selectAll();
        // Backspace (8) and printable characters (32 and up) need an editing dataset; Enter (13)
        // passes regardless.
        return false;
    }
    // A choice by a typed key needs editing too.
    return key.unicode() == 8 || key.unicode() >= 32 ? binding.Editing() : true;
}

bool TXBDBComboBox::mayChangeText() {
    return binding.Edit();
}

void TXBDBComboBox::exitControl() {
    try {
        binding.UpdateRecord();
    } catch (const std::exception& e) {
        // Skipping the base exit and keeping entered set leaves the box entered until the value is
        // accepted.
        entered = true;
        setFocus(Qt::OtherFocusReason);
        ui::handleException(e);
        return;
    }
    TXBComboBox::exitControl();
}
