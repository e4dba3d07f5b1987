/*
 * Describes the part catalogue as data for TCatalogForm and adds the choice of a warranty period.
 * The constructor connects the period's box, whose button and select event both lead to
 * PickRepairDate, which writes to the record being edited. The find dialog has its own path
 * through FindPickAdjunctRepairDate, which fills a search value and leaves the record alone.
 */
#include "staff/SelectAdjunctEditForm.h"

#include "controls/FindSimpleDialog.h"
#include "controls/ValueListPickers.h"
#include "controls/XBDBComboEdit.h"
#include "core/ConditionBuilders.h"
#include "core/XBQuery.h"
#include "base/XBFormActions.h"
#include "platform/ui/Guard.h"
#include "records/SelectEditForm.h"
#include "staff/AdjunctTypeForm.h"

// Built once, on the first call, and shared by every window of this kind.
const TCatalogKind& AdjunctCatalogKind() {
    static const TCatalogKind kind = [] {
        TCatalogKind k;
        k.FormName = QStringLiteral("SelectAdjunctEditForm");
        k.WindowCaption = QStringLiteral("配件选择编辑窗口");
        k.Table = QStringLiteral("XB_ENDPRODUCT_ADJUNCT_TABLE");
        k.RecordIdColumn = QStringLiteral("ADJUNCT_RECORD_ID");
        k.TypeIdColumn = QStringLiteral("ADJUNCT_TYPE_ID");
        k.TypeNameColumn = QStringLiteral("ADJUNCT_TYPE_NAME");
        k.NameColumn = QStringLiteral("ADJUNCT_NAME");
        // Holds a pointer, not a copy, so the type tree's description must outlive this one.
        k.Types = &AdjunctTypeTreeKind();
        k.TypeCondition = [](const QString& code) { return AdjunctTypeSubtreeCondition(code); };
        k.KeyColumns = {QStringLiteral("ADJUNCT_RECORD_ID")};
        // The same thirteen columns appear here and in Fields, but in separate orders: here the
        // edit stamps precede the creation stamps. A new column needs a place in both lists.
        for (const char* f : {"ADJUNCT_TYPE_NAME", "ADJUNCT_NAME", "ADJUNCT_STORE_NUMBER", "COST_PRICE",
                              "SELL_PRICE", "ADJUNCT_REPAIR_DATE", "NOTE", "EDIT_NAME", "EDIT_DATE",
                              "CREATE_NAME", "CREATE_DATE", "ADJUNCT_TYPE_ID", "ADJUNCT_RECORD_ID"})
            k.FieldOrder << QLatin1String(f);
        const QString text = QStringLiteral("C"), number = QStringLiteral("N"), date = QStringLiteral("D");
        // The search kinds; a column with an empty one is not offered for finding. The popup kind
        // is used for the warranty period alone, which is the field the find dialog's handler
        // answers for.
        const QString typed = QStringLiteral("T"), popup = QStringLiteral("DT");
        // Stock quantity and cost price are described but neither shown nor searchable, while the
        // selling price is both.
        k.Fields = {
            FieldsDataOf(QStringLiteral("ADJUNCT_TYPE_NAME"), QStringLiteral("配件类别"), text, {}, true,
                         true),
            FieldsDataOf(QStringLiteral("ADJUNCT_NAME"), QStringLiteral("配件名称"), text, typed, true, true),
            FieldsDataOf(QStringLiteral("ADJUNCT_STORE_NUMBER"), QStringLiteral("库存数量"), number, {},
                         false),
            FieldsDataOf(QStringLiteral("COST_PRICE"), QStringLiteral("成本价格"), number, {}, false),
            FieldsDataOf(QStringLiteral("SELL_PRICE"), QStringLiteral("销售价格"), number, typed),
            FieldsDataOf(QStringLiteral("ADJUNCT_REPAIR_DATE"), QStringLiteral("保修期限"), text, popup),
            FieldsDataOf(QStringLiteral("NOTE"), QStringLiteral("备注"), text, typed),
            FieldsDataOf(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), text, typed),
            FieldsDataOf(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), date, date),
            FieldsDataOf(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), text, typed),
            FieldsDataOf(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), date, date),
            FieldsDataOf(QStringLiteral("ADJUNCT_TYPE_ID"), QStringLiteral("ADJUNCT_TYPE_ID"), text, {},
                         false, true),
            FieldsDataOf(QStringLiteral("ADJUNCT_RECORD_ID"), QStringLiteral("记录编号"), text, {}, false,
                         true)};
        k.DuplicateNameMessage = QStringLiteral("配件名称重复");
        k.TreeWidth = 241;
        k.ButtonLeft = 24;
        // The warranty period is the one box with the last flag set; the constructor depends on it
        // being a combo box.
        k.Boxes = {{QStringLiteral("ADJUNCT_NAME"), QStringLiteral("配件名称"), 56, 5, 439},
                   {QStringLiteral("SELL_PRICE"), QStringLiteral("销售价格"), 56, 25, 113, -1, 10, etFloat},
                   {QStringLiteral("ADJUNCT_REPAIR_DATE"), QStringLiteral("保修期限"), 251, 25, 120, 202, 0,
                    etString, true},
                   {QStringLiteral("NOTE"), QStringLiteral("备注"), 56, 45, 440}};
        k.FindCaption = QStringLiteral("配件资料");
        k.NoNodeFindMessage = QStringLiteral("必须选择一个配件类别(节点)");
        k.NoTypesMessage =
            QStringLiteral("必须先在“基本数据录入编辑”菜单下打开“配件类别录入编辑”窗口输入配件类别资料");
        k.NoNodeAddMessage = QStringLiteral("必须选择一个配件类别节点");
        k.EmptyOkMessage = QStringLiteral("必须选择一个配件");
        k.FileTable = QStringLiteral("XB_ADJUNCT_MASTER_FILE_TABLE");
        k.FileFailure = QStringLiteral("该配件电子文档记录删除过程发生错误");
        k.PictureTable = QStringLiteral("XB_ADJUNCT_MASTER_PICTURE_TABLE");
        k.PictureFailure = QStringLiteral("该配件图片文件记录删除过程发生错误");
        return k;
    }();
    return kind;
}

TSelectAdjunctEditForm::TSelectAdjunctEditForm(QWidget* owner) : TCatalogForm(AdjunctCatalogKind(), owner) {
    // The cast is unchecked, so the box described for this field must really be a TXBDBComboEdit.
    XBDBComboEdit12 = static_cast<TXBDBComboEdit*>(Box(QStringLiteral("ADJUNCT_REPAIR_DATE")));
    XBDBComboEdit12->OnButtonClick = [this](QObject*) { ui::guarded([this] { PickRepairDate(true); }); };
    // The result tells the box whether the key was used up; the button has no key to report and
    // ignores it.
    XBDBComboEdit12->OnSelect = [this](bool& handled) {
        ui::guarded([&] { handled = PickRepairDate(false); });
    };
    // Field names are compared without regard to case. For other fields the value and identifier
    // stay as they came.
    FindSimpleFormDialog->PopupWindow = [](QString& value, QString& id, QString& field, QVariantList&) {
        if (field.compare(QLatin1String("ADJUNCT_REPAIR_DATE"), Qt::CaseInsensitive) == 0)
            ui::guarded([&] { FindPickAdjunctRepairDate(value, id); });
    };
}

bool TSelectAdjunctEditForm::PickRepairDate(bool fromButton) {
    // Outside adding or editing there is no record to write to, so the list is not opened.
    if (!XBIsEditing(Query)) return false;
    // A filled box keeps its text on a select event: with "12" in it the call returns false, while
    // the button still opens the list and may replace it. Text of spaces counts as empty.
    if (!fromButton && !XBDBComboEdit12->text().trimmed().isEmpty()) return false;
    QString period;
    if (TSelectEditForm::Pick(QStringLiteral("ADJUNCT_REPAIR_DATE"), QStringLiteral("保修期限"),
                              QStringLiteral(" XB_ADJUNCT_REPAIR_DATE_TABLE "), period)) {
        // Written to the record's field and not to the box, so the value is part of what gets
        // saved. Focus then moves on to the note.
        Query->FieldByName(QStringLiteral("ADJUNCT_REPAIR_DATE"))->SetAsString(period);
        Box(QStringLiteral("NOTE"))->setFocus();
    }
    // Also true when the list was cancelled: it was shown, so the key has done its work.
    return true;
}
