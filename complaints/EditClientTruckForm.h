#pragma once
// "<title>资料录入编辑窗口": adds, edits, deletes, audits and leafs through the complaints of the
// caller's complaint dataset (a complaint list's TXBQuery with the complaint rules,
// SetupTruckQuery), laid out from the complaint field dictionary (TTruckFieldLayout). The client
// is picked with the client picker (the browse window's windows hand it over) or fixed by the
// caller (the lists of one client's complaints hide the client button); dates and values of the
// value lists are picked too. Everything the window does stays in the caller's dataset and the
// tables.
//
// The caller creates it, sets the fields below (the base window's EditDataSet and Rights among
// them), shows it modally and frees it; the window owns nothing it is given. While it lives, the
// number check of CheckData focuses its number edit after an add; freeing the window gives the
// check its previous control back.
#include "base/XBBasePopEditShowForm.h"
#include "records/RecordWindowStrips.h"

#include <memory>

class QLabel;
class TDataSet;
class TSelectClientRegionForm;
class TTruckFieldLayout;
class TXB3DLabel;

class TEditClientTruckForm : public TXBBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TEditClientTruckForm(QWidget* owner = nullptr);
    ~TEditClientTruckForm() override;

    // The complaint dictionary, open ("SELECT * FROM SYS_CLIENT_TRUCK_FIELD_TABLE ORDER BY FIELD_ORDER").
    TDataSet* FieldQuery = nullptr;
    // The complaint dataset's checks; the first is the number check.
    TCheckDataArray* CheckData = nullptr;
    // The browse window's: the client picker's region picker, the client dictionary, the regions.
    TSelectClientRegionForm* RegionPicker = nullptr;
    TDataSet* ClientFieldQuery = nullptr;
    TDataSet* RegionQuery = nullptr;
    bool AddOnShow = false;
    bool EditOnShow = false;

    // The header line: the client's number, name and product.
    TXB3DLabel* Label24;
    // The status badge.
    QLabel* Panel3;
    // "客户资料" while browsing (the client shown), "客户选择" while editing (the client picked).
    QPushButton* Button_Client;
    QPushButton* Button_Check;
    TTruckFieldLayout& Fields() const { return *fields; }

    void Button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_deleteClick(QObject* Sender) override;
    void button_saveClick(QObject* Sender) override;
    void button_cancelClick(QObject* Sender) override;
    void Button_ClientClick();
    // The audit: "未审核" or "已审核"; another status is written with the verifier's stamps.
    void Button_CheckClick();

    // The header line and the status badge of the current row.
    void ShowTruckHeader();
    // The date window for a date column; with `onlyWhenEmpty` (Enter in the box) only when the box
    // is empty. True when the window was closed without a date (the focus stays).
    bool PickTruckDate(const QString& column, bool onlyWhenEmpty);
    // The value list of TRUCK_TEXT_FIELD<box>; true when it was closed without a choice while
    // editing.
    bool PickTruckTextFieldValue(int box);

protected:
    void FormShow() override;
    void RecordMoved() override { ShowTruckHeader(); }

private:
    void lendNumberEdit();

    std::unique_ptr<TTruckFieldLayout> fields;
    TRecordHeaderStrip header;
    // The number check's control before this window lent its own.
    QPointer<QWidget> previousFocusControl;
    bool lent = false;
};
