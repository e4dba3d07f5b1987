/*
 * Copies a dialog component's settings into its window, then shows the window modally and reports
 * whether it closed with OK.
 */
#include "controls/FindDialogBase.h"

#include "controls/FindFormBase.h"

TFindDialogBase::TFindDialogBase(QObject* owner) : QObject(owner) {}

void TFindDialogBase::applyColors(TFindFormBase& window) const {
    window.ApplyFindColors(ColorOnFocus, ColorNotOnFocus, Color);
}

bool TFindDialogBase::executeWindow(TFindFormBase& w, bool indexesWhenEmpty) {
    w.PopupWindow = PopupWindow;
    w.SelectSQL = SelectSQL;
    w.SetFindSqlType(SqlType);
    w.SetLanguage(Language);
    w.SetCalendarColor(Color);
    applyColors(w);
    w.ApplyImeName(ImeName);
    // Read before the refill, which clears the flag. A pending refill counts as empty, because it
    // will leave no field chosen.
    const bool empty = w.RefillLists() || w.ChosenFieldText().isEmpty();
    w.RefillListsIfNeeded();
    if (!indexesWhenEmpty || empty) w.ApplyIndexes(FieldIndex, ConnectionIndex);
    w.setWindowTitle(Caption + QStringLiteral("查找窗口"));
    w.SetAllDataVisible(!FindTableName.isEmpty());
    w.raise();
    w.activateWindow();
    return w.showModal() == ui::mrOk;
}
