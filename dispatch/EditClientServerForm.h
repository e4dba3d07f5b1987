#pragma once
// "售后服务派工单据录入编辑窗口": adds, edits, deletes, audits, copies and leafs through the orders
// of the caller's order dataset (a dispatch list's TXBQuery with the order rules, SetupServerQuery),
// laid out from the dispatch field dictionary (TServerFieldLayout). The client is typed (a number,
// or a part of the name, then Enter) or picked with the caller's client picker; dates, values of
// the value lists and the employee are picked too. Everything the window does stays in the
// caller's dataset and the tables.
//
// The caller creates it, sets the fields below (the base window's EditDataSet and Rights among
// them), shows it modally and frees it; the window owns nothing it is given. While it lives, the
// order-number check of CheckData focuses its number edit after an add; freeing the window gives
// the check its previous control back.
#include "controls/FindCondition.h"
#include "base/XBBasePopEditShowForm.h"
#include "reports/PrintFields.h"

#include <memory>

class QLabel;
class TDataSet;
class TSelectClientForm;
class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TServerFieldLayout;
class TXB3DLabel;
class TXBPanel;

class TEditClientServerForm : public TXBBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TEditClientServerForm(QWidget* owner = nullptr);
    ~TEditClientServerForm() override;

    // The dispatch dictionary, open ("SELECT * FROM SYS_CLIENT_SERVER_FIELD_TABLE ORDER BY FIELD_ORDER").
    TDataSet* ServerFieldQuery = nullptr;
    // The client dictionary and the regions, for the client picker.
    TDataSet* ClientFieldQuery = nullptr;
    TDataSet* RegionQuery = nullptr;
    // The order dataset's checks; the first is the order-number check.
    TCheckDataArray* CheckData = nullptr;
    TPrintFieldsArray PrintFields;
    TSelectClientRegionForm* RegionPicker = nullptr;
    TSelectEmployeeForm* EmployeePicker = nullptr;
    // None when the order's client is fixed: the client boxes are locked then.
    TSelectClientForm* ClientPicker = nullptr;
    bool AutoServerId = false;
    bool AddOnShow = false;
    bool EditOnShow = false;
    // The dataset whose current row is the order's client (set by the list of one client's
    // orders); the recount shows the client's new count in it too.
    TXBQuery* ClientRecordDataSet = nullptr;
    // The clients of a telephone call, handed to the client picker with its display text.
    TFindCondition PresetClientFilter;
    QString PresetClientFilterText;

    QFrame* Panel4;
    TXBPanel* XBPanel1;
    // The header line: client number, name and product of the order.
    TXB3DLabel* Label240;
    // The status panel.
    QLabel* Panel3;
    QPushButton* Button_Copy;
    TServerFieldLayout& Fields() const { return *fields; }

    void Button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_deleteClick(QObject* Sender) override;
    void button_saveClick(QObject* Sender) override;
    void button_cancelClick(QObject* Sender) override;
    // The audit: the status chooser over ServerStatusNames; another status is written with the
    // verifier's stamps and the client's completed orders recounted, all in one transaction.
    void button_OkClick(QObject* Sender) override;
    // A new unsaved order from the current one (the client, its data on the order, the staff
    // name, the configurable fields, the note and the fees), asking for its number when numbers
    // are typed.
    void Button_CopyClick(QObject* Sender);
    void Button_PrintClick(QObject* Sender);

    // The header line and the status panel of the current row.
    void ShowServerStatusPanel();
    // Finds the client by the typed text (the number, or a part of the name) and copies it into
    // the order; the picker is shown when `forced`, for an empty text or when not exactly one
    // client matches. True when no client was taken (the focus stays).
    bool PickServerClient(const QString& text, bool forced);
    void PickServerEmployee();
    // The value list of SERVER_TEXT_FIELD<box>; true when it was closed without a choice while
    // editing.
    bool PickServerTextFieldValue(int box);
    // The date window for a date column (Enter runs it only in an empty box). True when the window
    // was closed without a date.
    bool PickServerDate(const QString& column);
    // Counts the client's orders whose status is "已完工" into the client table and the rows that
    // show it (the order's, ClientRecordDataSet's); true when the counts were written.
    bool RecountClientServerNumber();

protected:
    void FormShow() override;
    void RecordMoved() override;

private:
    void moneyTotal();
    void lendNumberEdit();

    std::unique_ptr<TServerFieldLayout> fields;
    struct Private;
    std::unique_ptr<Private> d;
};
