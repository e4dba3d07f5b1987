#pragma once
// The parts lines of one owner as numbered lines with quantity, price and amount: the parts
// replaced on a dispatch order ("售后配件更换资料录入编辑窗口", XB_SERVER_ADJUNCT_TABLE) or the parts
// fitted to a client's product ("产品配件资料录入编辑窗口", XB_CLIENT_ADJUNCT_TABLE). One window over
// both; TAdjunctLinesKind holds what differs. The owner is the current row of the caller's dataset
// (CallerDataSet, also the query's master); the record buttons step through the caller's rows.
// Parts come from the part catalogue, types from the part-type tree, warranties from their value
// list. Quantity × price gives the amount, and a typed amount gives the price: each rule runs
// from the box the operator types in only, so a computed value does not feed back.
#include "base/XBAppPopForm.h"
#include "reports/PrintFields.h"

#include "core/Globals.h"

class QLabel;
class TDataSet;
class TQuery;
class TSelectAdjunctEditForm;
class TSelectAdjunctTypeForm;
class TXBDBComboEdit;
class TXBDBEdit;

enum class TAdjunctOwner { Order, Product };

struct TAdjunctLinesKind {
    TAdjunctOwner Owner;
    QString Caption;
    QString TableName;
    // The owner's record identifier, in the lines and in the caller's rows.
    QString OwnerColumn;
    // The header: the caption of this caller column, ":", its value.
    QString HeaderColumn;
    const TFieldCaptions* HeaderCaptions;
    // The caller's print entries read, and the columns taken from them with their print kind.
    int CallerPrintEntries;
    QList<QPair<QString, QString>> CallerPrintColumns;
    int ReportKind;
    QString PrintIndex;
    QString TemplateCaption;
    QString ExcelReportName;
};
const TAdjunctLinesKind& AdjunctLinesKind(TAdjunctOwner owner);

class TSelectAdjunctLinesForm : public TXBAppPopForm {
    Q_OBJECT
public:
    explicit TSelectAdjunctLinesForm(TAdjunctOwner owner, QWidget* parent = nullptr);
    ~TSelectAdjunctLinesForm() override;

    const TAdjunctLinesKind& Kind() const { return kind; }

    // The caller's dataset; its current row owns the lines shown.
    TXBQuery* CallerDataSet = nullptr;
    TPrintFieldsArray CallerPrintFields;
    // Made on first use, kept until the window goes.
    TSelectAdjunctEditForm* PartPicker = nullptr;
    TSelectAdjunctTypeForm* TypePicker = nullptr;
    bool PriceFocused = false;
    bool AmountFocused = false;

    // The part types the type name is looked up in.
    TQuery* QyAdjunctType;
    QLabel* Label8;
    TXBDBComboEdit* XBDBComboEdit29; // 配件名称
    TXBDBComboEdit* XBDBComboEdit9;  // 配件类别
    TXBDBEdit* XBDBEdit2;            // 数量
    TXBDBEdit* XBDBEdit5;            // 单价
    TXBDBEdit* XBDBEdit4;            // 金额
    TXBDBEdit* XBDBEdit3;            // 配件序号
    TXBDBComboEdit* XBDBComboEdit1;  // 保修期限
    TXBDBEdit* XBDBEdit10;           // 序号
    TXBDBEdit* XBDBEdit1;            // 备注
    QPushButton* button1_first;
    QPushButton* button1_prior;
    QPushButton* button1_next;
    QPushButton* button1_last;

    // The header and the lines of the caller's current row (OpenServerAdjuncts, OpenClientAdjuncts).
    void OpenAdjuncts();
    // The next line number among the owner's lines, then the base add.
    void button_addClick(QObject* Sender) override;
    // The catalogue's part into the line being added or edited; false (Enter moves on) otherwise.
    bool PickAdjunctPart();
    // The warranty list, from Enter only for an empty box; true when the list was shown.
    bool PickAdjunctWarranty(bool fromButton);
    void PickAdjunctType();
    // The print choice over the lines with the caller's owner columns and the part columns.
    void PrintAdjuncts();
    // The print columns: the caller's owner columns in its print order, then the eight part columns.
    TPrintFieldsArray AdjunctPrintFields() const;

protected:
    void FormShow() override;

private:
    QString ownerRecordId() const;
    void refreshTypes();
    double typedNumber(const TXBDBEdit* edit) const;
    void amountFromPrice();
    void priceFromAmount();

    const TAdjunctLinesKind& kind;
};

// The parts replaced on the current order of the caller's order list.
class TSelectServerAdjunctForm : public TSelectAdjunctLinesForm {
    Q_OBJECT
public:
    explicit TSelectServerAdjunctForm(QWidget* parent = nullptr)
        : TSelectAdjunctLinesForm(TAdjunctOwner::Order, parent) {}
};

// The parts fitted to the product of the current client of the caller's client list.
class TSelectEndproductAdjunctForm : public TSelectAdjunctLinesForm {
    Q_OBJECT
public:
    explicit TSelectEndproductAdjunctForm(QWidget* parent = nullptr)
        : TSelectAdjunctLinesForm(TAdjunctOwner::Product, parent) {}
};

// What a parts button does: nothing while `caller` is being added to or edited, or is empty;
// otherwise `button` is disabled, the window made over `caller` (its master as well) with
// `rights` and `printFields`, its lines opened and shown modally, and `button` enabled again.
void ShowAdjunctLines(TAdjunctOwner owner, TXBQuery* caller, const TRightsData& rights,
                      const TPrintFieldsArray& printFields, QWidget* button);
