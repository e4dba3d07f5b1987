#pragma once
// The rules a bound edit follows towards its field, shared by TXBDBEdit and TXBDBComboEdit:
// it shows the field's text (numbers right-aligned, a string field's width as MaxLength when
// none was set), is writable only while the link edits, writes its text into the field before a
// post and at focus exit, checks typed characters against the field, and resets on Escape.
#include "platform/ui/FieldBinding.h"

#include <functional>

class TDataSource;
class TField;
class TXBCustomEdit;

class TDBEditLink {
public:
    // `applyReadOnly` makes the edit writable or read-only after the link's editing changed.
    TDBEditLink(TXBCustomEdit* edit, std::function<void()> applyReadOnly);

    ui::FieldBinding binding;

    TDataSource* DataSource() const { return binding.DataSource(); }
    void SetDataSource(TDataSource* s) { binding.SetDataSource(s); }
    QString DataField() const { return binding.FieldName(); }
    // First gives up a MaxLength that came from the previous string field's width.
    void SetDataField(const QString& name);
    TField* Field() const { return binding.Field(); }

    // A typed character after OnKeyPress; false drops it.
    bool typedKey(QChar& key);
    // Before paste, cut, Delete and the like: start editing.
    void beforeTextCommand() { binding.Edit(); }
    // At focus exit: writes the text into the field. On an error the edit keeps the focus with its
    // text selected, the error goes to the application's handler when `report` (else it is
    // dropped), and false is returned.
    bool exit(bool report = true);

private:
    void showField();
    TXBCustomEdit* edit;
};
