#pragma once
// "<title>资料录入编辑窗口": adds, edits, deletes, audits and leafs through the return visits of the
// caller's visit dataset (a visit list's TXBQuery with the visit rules, SetupDemandQuery), laid
// out from the return-visit dictionary (TDemandFieldLayout). Dates and values of the value lists
// are picked; the client is picked with the client picker (or, while browsing, shown). Everything
// the window does stays in the caller's dataset and the tables.
//
// The caller creates it, sets the fields below (the base window's EditDataSet and Rights among
// them), shows it modally and frees it; the window owns nothing it is given. While it lives, the
// number check of UniqueChecks focuses its number edit after an add; freeing the window gives the
// check its previous control back.
#include "core/QueryDescriptors.h"
#include "base/XBBasePopEditShowForm.h"

#include <memory>

class QLabel;
class TDataSet;
class TDemandFieldLayout;
class TSelectClientRegionForm;
class TXB3DLabel;
class TXBPanel;

class TEditClientDemandForm : public TXBBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TEditClientDemandForm(QWidget* owner = nullptr);
    ~TEditClientDemandForm() override;

    // The return-visit dictionary, open ("SELECT * FROM SYS_CLIENT_DEMAND_FIELD_TABLE ORDER BY
    // FIELD_ORDER").
    TDataSet* FieldDataSet = nullptr;
    // The visit dataset's checks; the first is the number check.
    TCheckDataArray* UniqueChecks = nullptr;
    bool AddOnShow = false;
    bool EditOnShow = false;
    // For the client button only: a caller without them hides Button_Client.
    TSelectClientRegionForm* RegionPicker = nullptr;
    TDataSet* ClientFieldQuery = nullptr;
    TDataSet* ClientRegionQuery = nullptr;

    QFrame* Panel4;
    TXBPanel* XBPanel1;
    // The header line: the client's number and name and the product.
    TXB3DLabel* Label24;
    // The status strip.
    QLabel* Panel3;
    QPushButton* Button_Client;
    QPushButton* Button_Check;
    TDemandFieldLayout& Fields() const { return *fields; }

    void Button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_deleteClick(QObject* Sender) override;
    void button_saveClick(QObject* Sender) override;
    void button_cancelClick(QObject* Sender) override;
    // Browsing: the visit's client shown; editing: a client picked into the visit.
    void Button_ClientClick(QObject* Sender);
    // The status chooser; another status is written with the verifier's stamps.
    void Button_CheckClick(QObject* Sender);

    // The header line and the status strip of the current row.
    void ShowDemandEditHeader();
    // The date window for a date column (Enter opens it only in an empty box); true when it was
    // closed without a date while editing.
    bool PickDemandDate(const QString& column);
    // The value list of DEMAND_TEXT_FIELD<n>; true when it was closed without a choice while
    // editing.
    bool PickDemandTextValue(int n);

protected:
    void FormShow() override;
    void RecordMoved() override;

private:
    std::unique_ptr<TDemandFieldLayout> fields;
    struct Private;
    std::unique_ptr<Private> d;
};
