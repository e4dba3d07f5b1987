/*
 * Sets up the general catalogue window for products and adds the handling of the cost price.
 * EndproductCatalogKind supplies the table, columns, boxes and messages as data, which the
 * constructor passes to the base class. Each showing reloads the rights first, because the cost
 * column and the price button depend on them, and later hands over to the base ShowCatalog. The
 * price button leads through a check of the right and of the records to a dialog, whose result is
 * written to the field only while the product is being edited.
 */
#include "staff/SelectEndproductEditForm.h"

#include "controls/FindSimpleDialog.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/ConditionBuilders.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "base/XBFormActions.h"
#include "platform/ui/Guard.h"
#include "staff/CostPriceForm.h"
#include "staff/EndproductTypeForm.h"

namespace {
const QString kCost = QStringLiteral("COST_PRICE");
const QString kName = QStringLiteral("ENDPRODUCT_NAME");
} // namespace

// Built once, on the first call, and then shared by reference, so per-window changes such as
// captions belong in the window's FieldsArray and not here. It reads kName and kCost, so it must
// not be called from another file's static initialiser, where these may not be constructed yet.
const TCatalogKind& EndproductCatalogKind() {
    static const TCatalogKind kind = [] {
        TCatalogKind k;
        k.FormName = QStringLiteral("SelectEndproductEditForm");
        k.WindowCaption = QStringLiteral("产品选择编辑窗口");
        k.Table = QStringLiteral("BOM_ENDPRODUCT_TABLE");
        k.RecordIdColumn = QStringLiteral("ENDPRODUCT_RECORD_ID");
        k.TypeIdColumn = QStringLiteral("ENDPRODUCT_TYPE_ID");
        k.TypeNameColumn = QStringLiteral("ENDPRODUCT_TYPE_NAME");
        k.NameColumn = kName;
        k.Types = &EndproductTypeTreeKind();
        k.TypeCondition = [](const QString& code) { return EndproductTypeSubtreeCondition(code); };
        k.KeyColumns = {QStringLiteral("ENDPRODUCT_RECORD_ID"), QStringLiteral("ENDPRODUCT_TYPE_ID"), kName};
        for (const char* f : {"ENDPRODUCT_TYPE_NAME", "ENDPRODUCT_NAME", "ENDPRODUCT_STORE_NUMBER",
                              "COST_PRICE", "SELL_PRICE", "NOTE", "EDIT_NAME", "EDIT_DATE", "CREATE_NAME",
                              "CREATE_DATE", "ENDPRODUCT_TYPE_ID", "ENDPRODUCT_RECORD_ID"})
            k.FieldOrder << QLatin1String(f);
        const QString text = QStringLiteral("C"), number = QStringLiteral("N"), date = QStringLiteral("D");
        const QString typed = QStringLiteral("T");
        // The name's caption is the client column's, set at every showing.
        k.Fields = {FieldsDataOf(QStringLiteral("ENDPRODUCT_TYPE_NAME"), QStringLiteral("产品类别"), text, {},
                                 true, true),
                    FieldsDataOf(kName, QStringLiteral("产品名称"), text, typed, true, true),
                    FieldsDataOf(QStringLiteral("ENDPRODUCT_STORE_NUMBER"), QStringLiteral("库存数量"),
                                 number, typed, true, true),
                    FieldsDataOf(kCost, QStringLiteral("成本价格"), number, {}, false),
                    FieldsDataOf(QStringLiteral("SELL_PRICE"), QStringLiteral("销售价格"), number, typed),
                    FieldsDataOf(QStringLiteral("NOTE"), QStringLiteral("备注"), text, typed),
                    FieldsDataOf(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), text, typed),
                    FieldsDataOf(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), date, date),
                    FieldsDataOf(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), text, typed),
                    FieldsDataOf(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), date, date),
                    FieldsDataOf(QStringLiteral("ENDPRODUCT_TYPE_ID"), QStringLiteral("ENDPRODUCT_TYPE_ID"),
                                 text, {}, false, true),
                    FieldsDataOf(QStringLiteral("ENDPRODUCT_RECORD_ID"), QStringLiteral("记录编号"), text, {},
                                 false, true)};
        k.DuplicateNameMessage = QStringLiteral("已有此产品记录,产品名称和型号重复");
        k.ComposeName = QStringLiteral("基本数据录入编辑");
        k.ProgramName = QStringLiteral("产品资料录入编辑");
        k.TreeWidth = 217;
        k.ButtonLeft = 36;
        // The form's constructor casts the SELL_PRICE box to TXBDBComboEdit without a check, so
        // that entry must keep producing a combo edit.
        k.Boxes = {
            {kName, QStringLiteral("产品名称"), 56, 5, 464},
            {QStringLiteral("SELL_PRICE"), QStringLiteral("销售价格"), 56, 25, 200, -1, 10, etFloat, true},
            {QStringLiteral("ENDPRODUCT_STORE_NUMBER"), QStringLiteral("库存数量"), 320, 25, 200, 269, 12,
             etFloat},
            {QStringLiteral("NOTE"), QStringLiteral("备注"), 56, 45, 464}};
        k.FindCaption = QStringLiteral("产品资料");
        k.NoNodeFindMessage = QStringLiteral("必须选择一个产品类别(节点)");
        k.NoTypesMessage =
            QStringLiteral("必须先在“基本数据录入编辑”菜单下打开“产品类别录入编辑”窗口输入产品类别资料");
        k.NoNodeAddMessage = QStringLiteral("必须选择一个产品类别节点");
        k.EmptyOkMessage = QStringLiteral("必须选择一个产品");
        k.FileTable = QStringLiteral("XB_ENDPRODUCT_MASTER_FILE_TABLE");
        k.FileFailure = QStringLiteral("该产品电子文档记录删除过程发生错误");
        k.PictureTable = QStringLiteral("XB_ENDPRODUCT_MASTER_PICTURE_TABLE");
        k.PictureFailure = QStringLiteral("该产品图片文件记录删除过程发生错误");
        return k;
    }();
    return kind;
}

TSelectEndproductEditForm::TSelectEndproductEditForm(QWidget* owner)
    : TCatalogForm(EndproductCatalogKind(), owner) {
    XBDBComboEdit11 = static_cast<TXBDBComboEdit*>(Box(QStringLiteral("SELL_PRICE")));
    XBDBComboEdit11->SetButtonHint(QStringLiteral("按按钮显示产品资料库中产品的价格"));
    XBDBComboEdit11->OnButtonClick = [this](QObject*) {
        ui::guarded([this] { XBDBComboEdit11ButtonClick(); });
    };
    // The data source disables combo buttons while browsing; this one stays usable with the right.
    DS->OnStateChange = [this](TDataSource*) { XBDBComboEdit11->SetButtonEnabled(Rights.CurrencyRight); };
}

// Called here and not left to a base destructor, because by then the members of this class are
// gone and virtual calls no longer reach its overrides.
TSelectEndproductEditForm::~TSelectEndproductEditForm() {
    BeforeDestruction();
}

// The order matters: the rights are loaded first, the descriptors are adjusted to them, and the
// find dialog and the base class follow after that. An empty client caption brings back the
// default one, so a caption that was removed does not linger from an earlier showing.
void TSelectEndproductEditForm::ShowCatalog() {
    ForceFocus(this);
    XBChild->XBChildLoadRights(ComposeName, ProgramName, Rights, UserId);
    XBAppPopFormSetupDataSource(this, DS);
    const QString caption = ClientFieldCaption.value(kName);
    for (TFieldsData& f : FieldsArray) {
        if (f.FieldName == kName) f.DisplayName = caption.isEmpty() ? QStringLiteral("产品名称") : caption;
        if (f.FieldName == kCost) f.Visible = Rights.CurrencyRight;
    }
    FindSimpleFormDialog->SetSimpleFindFields(FieldsArray);
    // Without the manage right the button is gone.
    XBDBComboEdit11->SetButtonWidth(Rights.CurrencyRight ? 19 : 0);
    XBDBComboEdit11->SetButtonEnabled(Rights.CurrencyRight);
    TCatalogForm::ShowCatalog();
    // The descriptors reach the open list's fields and columns.
    if (TField* cost = Query->FindField(kCost)) cost->SetVisible(Rights.CurrencyRight);
    // The columns may stand from an earlier showing with another caption or another right, so they
    // are built anew.
    DBGrid->ClearColumnsBuilt();
    DBGrid->BuildGridColumns();
}

void TSelectEndproductEditForm::XBDBComboEdit11ButtonClick() {
    // The right is checked here, not only by the button's presence.
    if (!Rights.CurrencyRight) return;
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(QStringLiteral("没有产品纪录，不能显示成本价格"));
        return;
    }
    showCostPrice();
}

// PriceText carries the price into the dialog and back. An accepted price is put, trimmed, into
// the COST_PRICE field of the running edit; nothing is posted here, so saving remains a matter of
// that edit.
void TSelectEndproductEditForm::showCostPrice() {
    TCostPriceForm form;
    form.PriceText = Query->FieldByName(kCost)->AsString();
    form.Editable = XBIsEditing(Query);
    ForceFocus(&form);
    // The edit state is asked again because events run while the dialog is open and the edit may
    // have ended meanwhile.
    if (form.showModal() == ui::mrOk && XBIsEditing(Query))
        Query->FieldByName(kCost)->SetAsString(form.PriceText.trimmed());
}
