#pragma once
// The dataset actions that the buttons of the base windows share: the open check, record
// navigation with its messages, and closing a modal window with a result.
class QObject;
class TDataSet;
class TXBQuery;
namespace ui {
class TForm;
}

// The dataset of a button's action: ends the action silently (EAbort) when it is missing or
// closed.
TXBQuery& XBOpenQuery(TXBQuery* query);
// Edit or insert state.
bool XBIsEditing(const TDataSet* dataSet);

// The standard buttons' actions on a dataset; each ends silently when the dataset is missing or
// closed. Add and edit first refresh today's date and time (LoadServerDateTime); edit and delete
// do nothing on an empty dataset; save saves only a row being edited or inserted.
void XBRecordAdd(TXBQuery* query);
void XBRecordEdit(TXBQuery* query);
void XBRecordDelete(TXBQuery* query);
void XBRecordSave(TXBQuery* query);
void XBRecordCancel(TXBQuery* query);

enum class TXBMove { First, Prior, Next, Last };
// Moves the cursor of an open dataset. On an empty one nothing moves and, with `reportEmpty`,
// "没有数据记录" is shown; a step back from the first row shows "已到第一个纪录", a step on from the
// last row "已到最后一个纪录". A missing or closed dataset ends the action silently.
void XBMoveRecord(TXBQuery* query, TXBMove move, bool reportEmpty);

// At least one record (false when missing or closed): what the OK buttons ask.
bool XBHasRecords(const TDataSet* dataSet);
// The OK buttons' refusal: "必须选择一个记录".
void XBShowNoRecordChosen();

// After a window allowed its close: a modal one ends with `pendingResult`, or with cancel when
// none is pending and it has no result yet. The pending result is cleared.
void XBEndModal(ui::TForm* window, int& pendingResult);
