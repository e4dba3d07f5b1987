/*
 * Ties a combo box's button and select event to one pick callback, and supplies picks that write
 * into the record being edited. A pick's cancelled flag goes through runPick into the `handled` of
 * OnSelect. The picks and the column copy share one writer.
 */
#include "records/PickBoxes.h"

#include "base/XBFormActions.h"
#include "controls/SharedDialogs.h"
#include "controls/XBCustomComboEdit.h"
#include "core/Globals.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Guard.h"
#include "records/SelectEditForm.h"

namespace {
bool runPick(const TBoxPick& pick) {
    // Starts as true, so a pick that throws before it returns counts as cancelled.
    bool cancelled = true;
    ui::guarded([&] { cancelled = pick(); });
    return cancelled;
}

void bind(TXBCustomComboEdit* box, TBoxPick pick, bool onlyWhenEmpty) {
    box->OnButtonClick = [pick](QObject*) { runPick(pick); };
    box->OnSelect = [box, pick, onlyWhenEmpty](bool& handled) {
        // Blanks count as empty. With other text in the box, `handled` keeps the value the caller
        // gave it.
        if (onlyWhenEmpty && !box->text().trimmed().isEmpty()) return;
        handled = runPick(pick);
    };
}
// A column of the record; a looked-up or calculated value follows the others by itself.
void writeColumn(TDataSet* record, const QString& column, const QString& value) {
    if (TField* f = record->FindField(column); f && f->FieldKind() == TFieldKind::fkData)
        f->SetAsString(value);
}
} // namespace

void BindListPick(TXBCustomComboEdit* box, TBoxPick pick) {
    bind(box, std::move(pick), false);
}

void BindDatePick(TXBCustomComboEdit* box, TBoxPick pick) {
    bind(box, std::move(pick), true);
}

bool PickRecordDate(TDataSet* record, TXBCustomComboEdit* box, const QString& column) {
    if (!XBIsEditing(record)) return false;
    QString date;
    PickDate(box->text(), Today, date);
    // An empty date stands for a cancelled window, so the column keeps its old value.
    if (date.isEmpty()) return true;
    writeColumn(record, column, date);
    return false;
}

bool PickRecordListValue(TDataSet* record, const QString& column, const QString& caption,
                         const QString& table) {
    if (!XBIsEditing(record)) return false;
    QString value;
    if (!TSelectEditForm::Pick(column, caption, table, value)) return true;
    writeColumn(record, column, value);
    return false;
}

// Editing is not checked here, unlike in the picks. A column missing on either side is skipped.
void CopyRecordColumns(const TDataSet* from, TDataSet* record, const QStringList& columns) {
    for (const QString& column : columns)
        if (const TField* f = from->FindField(column)) writeColumn(record, column, f->AsString());
}
