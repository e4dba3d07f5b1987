#pragma once
// "客户来电记录管理窗口": the list of all calls. It opens empty unless the first find is confirmed,
// offers the sort choice after every find, adds, edits and shows calls in the record editor,
// audits and deletes them, prints and exports them through the print choice, opens the caller's
// clients and dispatch orders, and, for an administrator, lays out the call fields ("设 置"),
// after which every user's column layout of its grid is reset. "移动" moves clients between
// regions elsewhere; calls have no region, so it stays disabled. Closing frees it.
#include "base/XBDForm.h"
#include "calls/CallRecords.h"
#include "reports/PrintFields.h"

#include <QStringList>
#include <memory>

class QToolButton;
class TFindFormDialog;
class TPhonePickers;
class TQuery;
class TXB3DLabel;
class TXBNDBGrid;

class TClientPhoneForm : public TXBDForm {
    Q_OBJECT
public:
    explicit TClientPhoneForm(QWidget* owner = nullptr);
    ~TClientPhoneForm() override;

    TXBNDBGrid* DBGrid1;
    TXB3DLabel* XB3DLabel1;
    TXBQuery* QyFieldName;
    TXBQuery* QyClientFieldName;
    TQuery* QyEndProductType;
    TXBQuery* QyClientRegion;
    TFindFormDialog* FindFormDialog;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    // The condition of the last find (empty: every call) and the line that tells it.
    TFindCondition FindCondition;
    QString FindText;
    QStringList SortCaptions;
    QStringList SortColumns;
    TPrintFieldsArray PrintFields;
    TPhonePickers& Pickers() const;

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_saveClick(QObject* Sender) override;
    void button_checkClick(QObject* Sender) override;
    void button_findClick(QObject* Sender);
    void button_printClick(QObject* Sender);
    void DBGrid1DblClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    // Opens the list under the find condition, offering the sort choice first when none is
    // chosen; `sorted` false opens it unordered and offers nothing (the cancelled first find).
    void OpenPhoneQuery(bool sorted = true);

protected:
    void FormShow() override;

private:
    void ArrangePhoneFields();
    void openEditor(bool add, bool edit);

    TPhoneQueryRules rules;
    struct Private;
    std::unique_ptr<Private> d;
};
