/*
 * Carries out the record buttons' actions on a query. Every record action and cursor move first
 * goes through XBOpenQuery, whose EAbort ends it before anything is changed. The two state tests,
 * XBIsEditing and XBHasRecords, accept null and answer false instead of throwing.
 */
#include "base/XBFormActions.h"

#include "core/Dates.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Form.h"

// Returns a reference, so callers need no null test of their own.
TXBQuery& XBOpenQuery(TXBQuery* query) {
    if (!query || !query->Active()) throw EAbort();
    return *query;
}

bool XBIsEditing(const TDataSet* ds) {
    return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

void XBRecordAdd(TXBQuery* query) {
    TXBQuery& q = XBOpenQuery(query);
    // Runs before the append, so that the refreshed date and time are available while the new row
    // is set up.
    LoadServerDateTime();
    q.XBQueryAppend();
}

void XBRecordEdit(TXBQuery* query) {
    TXBQuery& q = XBOpenQuery(query);
    if (q.IsEmpty()) return;
    LoadServerDateTime();
    q.XBQueryEdit();
}

void XBRecordDelete(TXBQuery* query) {
    TXBQuery& q = XBOpenQuery(query);
    if (!q.IsEmpty()) q.XBQueryDelete();
}

void XBRecordSave(TXBQuery* query) {
    TXBQuery& q = XBOpenQuery(query);
    if (XBIsEditing(&q)) q.XBQuerySave();
}

void XBRecordCancel(TXBQuery* query) {
    XBOpenQuery(query).XBQueryCancel();
}

void XBMoveRecord(TXBQuery* query, TXBMove move, bool reportEmpty) {
    TXBQuery& q = XBOpenQuery(query);
    if (q.IsEmpty()) {
        if (reportEmpty) ShowInfoMessage(QStringLiteral("没有数据记录"));
        return;
    }
    switch (move) {
    case TXBMove::First:
        q.First();
        break;
    case TXBMove::Last:
        q.Last();
        break;
    case TXBMove::Prior:
        q.Prior();
        // Tested after the move: stepping from row 2 to row 1 is silent, and only the next step
        // back reports.
        if (q.Bof()) ShowInfoMessage(QStringLiteral("已到第一个纪录"));
        break;
    case TXBMove::Next:
        q.Next();
        if (q.Eof()) ShowInfoMessage(QStringLiteral("已到最后一个纪录"));
        break;
    }
}

bool XBHasRecords(const TDataSet* ds) {
    return ds && ds->Active() && !ds->IsEmpty();
}

void XBShowNoRecordChosen() {
    ShowInfoMessage(QStringLiteral("必须选择一个记录"));
}

void XBEndModal(ui::TForm* window, int& pendingResult) {
    const int result = pendingResult != ui::mrNone ? pendingResult : int(ui::mrCancel);
    // Cleared before the modal check, so a window that is not modal drops its pending result too.
    pendingResult = ui::mrNone;
    // A result that is already set wins over the pending one.
    if (window->isModal() && window->modalResult() == ui::mrNone) window->setModalResult(result);
}
