/*
 * Moves text between an edit and the field that its binding points at. A data change in the
 * binding redraws the edit through showField, a user's keystroke marks the binding modified, and a
 * record update writes the text back into the field. Leaving the edit runs that same update, so
 * exit has no store path of its own.
 */
#include "controls/DBEditLink.h"

#include "controls/XBCustomEdit.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Guard.h"

TDBEditLink::TDBEditLink(TXBCustomEdit* e, std::function<void()> applyReadOnly) : binding(e), edit(e) {
    binding.OnDataChange = [this] { showField(); };
    binding.OnEditingChange = std::move(applyReadOnly);
    binding.OnUpdateData = [this] {
        TField* f = binding.Field();
        if (!f) return;
        // A time box holding "930" is rewritten as "09:30" first, so the edit and the field end up
        // with the same text.
        if (edit->EditType() == etTime) {
            const QString time = TimeBoxText(edit->text());
            if (time != edit->text()) edit->setText(time);
        }
        f->SetAsString(edit->text());
    };
    // textEdited fires for the user's typing but not for setText, so showField can fill the edit
    // without marking the record modified.
    QObject::connect(edit, &QLineEdit::textEdited, &binding, [this] { binding.Modified(); });
}

void TDBEditLink::SetDataField(const QString& name) {
    TField* f = binding.Field();
    // Must run before the name changes, while Field() still gives the old field whose width is
    // compared.
    if (f && f->DataType() == TFieldType::ftString && edit->MaxLength() == f->Size()) edit->SetMaxLength(0);
    binding.SetFieldName(name);
}

void TDBEditLink::showField() {
    TField* f = binding.Field();
    if (!f) {
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        edit->setText(QString());
        return;
    }
    const Qt::Alignment a =
        (isNumericType(f->DataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    if (edit->alignment() != a) {
        edit->setText(QString());
        edit->setAlignment(a);
    }
    if (f->DataType() == TFieldType::ftString && edit->MaxLength() == 0) edit->SetMaxLength(f->Size());
    edit->setText(f->AsString());
}

bool TDBEditLink::typedKey(QChar& key) {
    if (binding.KeyPress(key)) return true;
    if (key.unicode() == 27) edit->selectAll();
    return false;
}

bool TDBEditLink::exit(bool report) {
    try {
        binding.UpdateRecord();
        return true;
    } catch (const std::exception& e) {
        edit->selectAll();
        edit->setFocus(Qt::OtherFocusReason);
        if (report) ui::handleException(e);
        return false;
    }
}
