/*
 * Keeps the log of customers' calls: a find dialog yields a condition, a sort choice yields an
 * order, and the two together become the SQL that fills the grid. The constructor wires buttons,
 * queries and pickers and has ArrangePhoneFields derive grid, find, sort and print lists from the
 * call dictionary; FormShow then installs the call rules and opens the first list. Finding and
 * setting up both end in OpenPhoneQuery, which reads the condition and order held by the window.
 * The editor, the audit and the pickers work on the same Query, so they act on the grid's current
 * row.
 */
#include "calls/ClientPhoneForm.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "calls/CallFieldDictionary.h"
#include "calls/EditClientPhoneForm.h"
#include "calls/PhonePickers.h"
#include "calls/SetClientPhoneFieldForm.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/ClientGridColumns.h"
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/ValueListPickers.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "records/ListGrid.h"
#include "records/SetFieldForm.h"
#include "records/SetStatusForm.h"
#include "records/TreeListLayout.h"
#include "reports/SelectPrintTableForm.h"

#include <QEvent>
#include <QFrame>
#include <QScopeGuard>
#include <QToolButton>

namespace {
const QString kSelect = QStringLiteral("SELECT * FROM XB_CLIENT_PHONE_TABLE ");
const QString kDefaultOrder = QStringLiteral(" ORDER BY CLIENT_ID ");

// Reads a field as text and returns an empty string for a null or closed data set or a field it
// lacks, so callers need no checks of their own.
QString text(const TDataSet* ds, const char* field) {
    if (!ds || !ds->Active()) return {};
    const TField* f = ds->FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

// The pickers of the find dialog, by the column searched.
void phoneFindPopup(QString& value, QString& id, const QString& fieldName, QVariantList& params) {
    const QString column = fieldName.toUpper();
    if (column == QLatin1String("CLIENT_PHONE")) {
        // "TEXT_FIELD" has ten characters, so a length of 11 admits exactly one more: TEXT_FIELD3
        // passes 3 to the picker, while TEXT_FIELD12, at 12 characters, gets no picker.
        FindInputPhoneCondition(value, id, params);
    } else if (column.startsWith(QLatin1String("TEXT_FIELD")) && column.size() == 11) {
        FindPickPhoneTextField(column.right(1).toInt(), value, id, PhoneFieldCaption.value(column));
    } else if (column == QLatin1String("ENDPRODUCT_NAME")) {
        FindPickEndproductName(value, id, PhoneFieldCaption.value(column));
    } else if (column == QLatin1String("ENDPRODUCT_STANDARD")) {
        FindPickEndproductStandard(value, id, PhoneFieldCaption.value(column));
    }
}
} // namespace

struct TClientPhoneForm::Private {
    TTreeListLayout list;
    std::unique_ptr<TPhonePickers> pickers;
    // The complete ORDER BY clause with its leading blank, appended to the SQL as it stands. Empty
    // means that no order has been chosen yet, which makes the next sorted opening ask for one.
    QString orderBy;
};

TClientPhoneForm::TClientPhoneForm(QWidget* owner) : TXBDForm(owner), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("ClientPhoneForm"));
    setWindowTitle(QStringLiteral("客户来电记录管理窗口"));
    // A main area of 1000 by 700 gives a fixed window of 990 by 665. While either size is still
    // zero the window is left unfixed, since the subtraction would go negative.
    if (MainClientWidth > 0 && MainClientHeight > 0)
        setFixedSize(MainClientWidth - 10, MainClientHeight - 35);
    ComposeName = QStringLiteral("售后服务管理");
    ProgramName = QStringLiteral("客户来电记录管理");

    d->list = MakeTreeListLayout(Panel1, DS, 0);
    // A list of calls has no tree.
    d->list.Tree->setVisible(false);
    XB3DLabel1 = d->list.Condition;
    DBGrid1 = d->list.Grid;
    SpeedButton1 = d->list.AddBarButton("SpeedButton1", QStringLiteral("来电客户资料"));
    SpeedButton2 = d->list.AddBarButton("SpeedButton2", QStringLiteral("售后派工单资料"));
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton2Click(); }); });

    button_save->setText(QStringLiteral("设 置"));
    // A second, hidden set-up button doing the same.
    Button_Other->setText(QStringLiteral("设 置"));
    connect(Button_Other, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { button_saveClick(this); }); });
    button_cancel->setText(QStringLiteral("移动"));
    button_Prior->setText(QStringLiteral("前一条 "));
    button_check->setText(QStringLiteral("审核"));
    for (QToolButton* b : {button_First, button_Prior, button_next, button_Last, button_check})
        b->setVisible(true);
    // The set-up button is bound to ButtonOther rather than ButtonSave, because in this window it
    // opens the field designer and saves no row.
    WireFormButtons(Buttons, DS,
                    {{nullptr, &TXBDataSource::ButtonSave, 0, {}},
                     {nullptr, &TXBDataSource::ButtonCancel, 0, {}},
                     {button_save, &TXBDataSource::ButtonOther, 0, {}},
                     {button_find, nullptr, 0, MemberHandler(this, &TClientPhoneForm::button_findClick)},
                     {button_print, nullptr, 0, MemberHandler(this, &TClientPhoneForm::button_printClick)}});
    // Calls have no region to move.
    SetButtonAvailable(button_cancel, false);

    // Makes a query owned by the window on the server database. The table name is set when one is
    // given; the two dictionary queries pass none and rely on their SELECT alone.
    const auto query = [this](const char* name, const QString& table, const QString& sql) {
        auto* q = new TXBQuery(this);
        q->setObjectName(QLatin1String(name));
        q->SetDatabaseName(db::ServerDatabaseName);
        if (!table.isEmpty()) q->SetTableName(table);
        q->SetSQL(sql);
        return q;
    };
    QyFieldName = query("QyFieldName", {}, FieldDictionarySelectSql(PhoneFieldDictionary));
    QyClientFieldName = query("QyClientFieldName", {}, FieldDictionarySelectSql(ClientFieldDictionary));
    QyClientRegion = query("QyClientRegion", QStringLiteral("XB_CLIENT_REGION_TABLE"),
                           QStringLiteral("SELECT  *  FROM  XB_CLIENT_REGION_TABLE"));
    QyEndProductType = NewProductTypeLookup(this);

    Query->setObjectName(QStringLiteral("Query"));
    // The list is passed by address and is still empty here; ArrangePhoneFields fills the same
    // member at the end of the constructor and again after a set-up, so FieldsArray must be
    // assigned to, not replaced by another object.
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->DBNGride = DBGrid1;
    Query->XBDS = DS;
    // The lookup is opened first because the call fields declared next include the product type
    // name looked up in it. The declaration also needs Query closed, as it still is at this point.
    OpenProductTypeLookup(*QyEndProductType);
    DeclarePhoneQueryFields(*Query, QyEndProductType);
    SetupClientListGrid(*DBGrid1, &FieldsArray, QStringLiteral("ClientPhoneForm"),
                        QStringLiteral("SYS_CLIENT_DBGRID_TABLE"), PhoneStatus::Open);
    DBGrid1->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGrid1DblClick(); }); };
    FindFormDialog = NewListFindDialog(this, QStringLiteral("客户来电记录"), PhoneTableName);
    FindFormDialog->PopupWindow = [](QString& value, QString& id, QString& fieldName, QVariantList& params) {
        ui::guarded([&] { phoneFindPopup(value, id, fieldName, params); });
    };
    // The pickers are handed these query pointers, so they are made after the queries.
    d->pickers = std::make_unique<TPhonePickers>(Query, QyClientFieldName, QyClientRegion);

    QyClientRegion->XBQueryOpen();
    QyFieldName->XBQueryOpen();
    // When seeding reports a change, the dictionary is read again; otherwise ArrangePhoneFields
    // below would work from the rows fetched before it.
    if (SeedPhoneFieldTable()) {
        QyFieldName->XBQueryClose();
        QyFieldName->XBQueryOpen();
    }
    FindText = QStringLiteral("查找条件：");
    ArrangePhoneFields();
}

// The column layout is saved while the grid still exists. The pickers in d go with the members
// afterwards, before the base class deletes the child queries they were given.
TClientPhoneForm::~TClientPhoneForm() {
    DBGrid1->SaveColumnLayout();
    BeforeDestruction();
}

TPhonePickers& TClientPhoneForm::Pickers() const {
    return *d->pickers;
}

// The grid's columns, the find dialog's fields, the sort choices and the printed fields from the
// call dictionary.
void TClientPhoneForm::ArrangePhoneFields() {
    ::ArrangePhoneFields(TPhoneWindow::Log, *Query, QyFieldName);
    // This replaces the whole list, so the two columns appended below don't pile up when a set-up
    // runs the method again. It also refreshes the captions that phoneFindPopup passes to its
    // pickers.
    FieldsArray = PhoneGridColumns(TPhoneWindow::Log, QyFieldName);
    // These two columns come from no dictionary row. They are added before SetFindFields so that
    // the find dialog receives them too.
    for (const char* hidden : {"CLIENT_RECORD_ID", "CLIENT_PHONE_NEW"}) {
        TFieldsData f =
            FieldsDataOf(QLatin1String(hidden), QLatin1String(hidden), QStringLiteral("C"), {}, false);
        if (f.FieldName == QLatin1String("CLIENT_RECORD_ID")) f.DisplayName = QStringLiteral("记录编号");
        FieldsArray.push_back(f);
    }
    FindFormDialog->SetFindFields(FieldsArray);

    // SortCaptions and SortColumns are parallel: the caption at an index names the ORDER BY text
    // at the same index. Anything added to one must be added to the other, as the dictionary loop
    // below does.
    SortCaptions = {QStringLiteral("来电编号"), QStringLiteral("来电日期")};
    SortColumns = {QStringLiteral("PHONE_ID DESC"), QStringLiteral("PHONE_DATE DESC,PHONE_ID DESC")};
    PrintFields.clear();
    // The outer loop runs over the names, so the printed order follows this list and not the
    // grid's; a name missing from FieldsArray is passed over.
    for (const char* c : {"STATUS", "PHONE_ID", "PHONE_NUMBER", "PHONE_DATE", "PHONE_DATE_TIME"})
        for (const TFieldsData& f : FieldsArray)
            if (f.FieldName == QLatin1String(c))
                PrintFields.push_back({f.FieldName, f.DisplayName, QStringLiteral("D"), true, true});
    if (FieldDictionaryHasRows(QyFieldName)) {
        const int count = QyFieldName->RecordCount();
        QyFieldName->First();
        for (int i = 0; i < count; ++i, QyFieldName->Next()) {
            const QString column = FieldDictionaryText(QyFieldName, "FIELD_NAME");
            const QString caption = FieldDictionaryText(QyFieldName, "FIELD_DISPLAY_NAME");
            // The looked-up product type prints as the grid shows it; only the table's own
            // columns can order the statement.
            const bool ownColumn = !TableColumnName(PhoneTableName, column).isEmpty();
            if (!ownColumn && column != QLatin1String("ENDPRODUCT_TYPE_NAME")) continue;
            PrintFields.push_back({column, caption, QStringLiteral("M"), true, true});
            if (ownColumn && IsFieldSortKey(FieldDictionaryText(QyFieldName, "FIELD_ORDER_TYPE"))) {
                SortCaptions << caption;
                SortColumns << column;
            }
        }
    }
    // The verifier and the stamps are appended after the dictionary's columns, so they come last
    // in the printed fields.
    for (const char* c :
         {"VERIFY_NAME", "VERIFY_DATE", "CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"})
        for (const TFieldsData& f : FieldsArray)
            if (f.FieldName == QLatin1String(c))
                PrintFields.push_back({f.FieldName, f.DisplayName, QStringLiteral("M"), true, true});
}

void TClientPhoneForm::FormShow() {
    TXBDForm::FormShow();
    DBGrid1->LayoutUserId = UserId;
    // Query keeps pointers into rules, which is therefore a member of the window and not a local
    // variable. This has to run before the first opening below, so that new and edited calls
    // already follow the call rules.
    SetupPhoneQuery(*Query, rules, TPhoneWindow::Log);
    XBSetupQueryDefaults(QyClientRegion, true);
    button_save->setVisible(IsSystemUser);
    EnableButton(button_check, Rights.VerifyRight);
    if (FindFormDialog->ExecuteFindDialog()) {
        FindCondition = FindFormDialog->GetFindAllData() ? TFindCondition() : FindFormDialog->FindCondition();
        QString display;
        FindFormDialog->GetFindDisplayText(display);
        FindText = QStringLiteral("查找条件：") + display;
        OpenPhoneQuery();
        return;
    }
    // Nothing listed and no order chosen: the next opening (a find, the set-up) offers the sort.
    FindCondition = {QStringLiteral("PHONE_ID = 'PHONE_ID'"), {}, {}};
    FindText = QStringLiteral("查找条件：不显示资料");
    // The query is opened even though it lists nothing, because button_addClick does nothing on a
    // closed one. Its condition compares PHONE_ID with the literal text 'PHONE_ID', which a number
    // such as 2024050001 does not equal.
    OpenPhoneQuery(false);
}

// Builds the statement from the select, the optional WHERE and the order, then reopens the list.
// With sorted false no order is asked for and orderBy stays as it is.
void TClientPhoneForm::OpenPhoneQuery(bool sorted) {
    SelectText = kSelect;
    if (!FindCondition.IsEmpty()) SelectText += QStringLiteral(" WHERE ") + FindCondition.Text;
    if (sorted && d->orderBy.isEmpty() && SortCaptions.size() > 1) {
        SortOrderText(SortCaptions, SortColumns, QString(), d->orderBy, QStringLiteral("排序方式选择"));
        // Leaving the sort choice without a result falls back to the client number. Since orderBy
        // is then no longer empty, reopening after a set-up does not ask again; a new find does.
        if (d->orderBy.isEmpty()) d->orderBy = kDefaultOrder;
    }
    DBGrid1->setUpdatesEnabled(false);
    // Errors are caught here so that the grid's painting is switched on again even when the
    // opening fails. The values are bound after SetSQL, since they belong to the placeholders of
    // the new statement, and before the opening that uses them.
    const bool opened = ui::guarded([this] {
        Query->XBQueryClose();
        Query->SetSQL(SelectText + d->orderBy);
        BindFindParams(*Query, FindCondition);
        Query->XBQueryOpen();
    });
    DBGrid1->setUpdatesEnabled(true);
    // The columns are rebuilt from an open query; after a failed opening the grid keeps the ones
    // it has.
    if (opened && Query->Active()) {
        DBGrid1->ClearColumnsBuilt();
        DBGrid1->BuildGridColumns();
    }
    XB3DLabel1->SetCaption(FindText);
    d->list.Arrange();
}

void TClientPhoneForm::button_findClick(QObject*) {
    if (!FindFormDialog->ExecuteFindDialog()) return;
    FindCondition = FindFormDialog->GetFindAllData() ? TFindCondition() : FindFormDialog->FindCondition();
    QString display;
    FindFormDialog->GetFindDisplayText(display);
    FindText = QStringLiteral("查找条件：") + display;
    // A new search forgets the earlier order, so OpenPhoneQuery offers the sort again. Cancelling
    // the find dialog returns before this and leaves list, condition and order untouched.
    d->orderBy.clear();
    OpenPhoneQuery();
}

// Runs the modal editor on the window's own Query, so what it saves goes through the call rules
// installed in FormShow. Add passes true and false, edit false and true, and a double click passes
// false twice, which opens the current call without starting either. The editor borrows the
// queries and pickers and is gone when the method returns.
void TClientPhoneForm::openEditor(bool add, bool edit) {
    SeedClientFieldTableCaptioned(QStringLiteral("产品ID"));
    TEditClientPhoneForm editor;
    editor.EditDataSet = Query;
    editor.Rights = Rights;
    editor.PhoneFieldQuery = QyFieldName;
    editor.ClientFieldQuery = QyClientFieldName;
    editor.RegionQuery = QyClientRegion;
    editor.ClientPicker = d->pickers->ClientPicker();
    editor.ProductTypePicker = d->pickers->ProductTypePicker();
    editor.AddOnShow = add;
    editor.EditOnShow = edit;
    ForceFocus(&editor);
    editor.showModal();
}

void TClientPhoneForm::button_addClick(QObject*) {
    // An open query without rows is enough to add a call, whereas editing needs a current record.
    if (!Query->Active()) return;
    openEditor(true, false);
}

void TClientPhoneForm::button_editClick(QObject*) {
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(QStringLiteral("没有客户来电资料"));
        return;
    }
    openEditor(false, true);
}

void TClientPhoneForm::DBGrid1DblClick() {
    if (!XBHasRecords(Query)) return;
    openEditor(false, false);
}

void TClientPhoneForm::button_checkClick(QObject* Sender) {
    TXBDForm::button_checkClick(Sender);
    if (!XBHasRecords(Query)) return;
    QString chosen;
    // The dialog starts from the call's present status, and the call is verified with the chosen
    // one when the dialog reports a choice; otherwise the row stays as it was.
    if (ChooseAuditStatus({PhoneStatus::Open, PhoneStatus::Handled, PhoneStatus::Cancelled},
                          text(Query, "STATUS"), chosen))
        Query->XBQueryVerify(chosen);
}

void TClientPhoneForm::button_saveClick(QObject*) {
    // Checked here as well as by hiding button_save in FormShow, because Button_Other leads to
    // this method too.
    if (!IsSystemUser) {
        ShowInfoMessage(QStringLiteral("只有系统管理员才能设置"));
        return;
    }
    TSetClientPhoneFieldForm designer;
    if (!RunFieldDesigner(designer, QyFieldName)) return;
    d->list.PanelShow->show();
    d->list.PanelShow->raise();
    // Hides the panel on every way out, including an exception from one of the queries.
    const auto hide = qScopeGuard([this] { d->list.PanelShow->hide(); });
    QyFieldName->XBQueryClose();
    QyFieldName->XBQueryOpen();
    // The order matters: the dictionary has been reread, the call list is closed before its fields
    // move, and the stored column layouts are dropped because they describe the old columns. The
    // final opening reuses the current condition and any order already chosen.
    Query->XBQueryClose();
    DBGrid1->ResetAllUsersColumnLayout();
    DBGrid1->ClearColumnsBuilt();
    ArrangePhoneFields();
    OpenPhoneQuery();
}

void TClientPhoneForm::button_printClick(QObject*) {
    // PrintFields was last built by ArrangePhoneFields, so the report offers the columns of the
    // current dictionary.
    ShowPrintChoice(QStringLiteral("ClientFormMaster"),
                    ListPrintChoice(Query, PrintFields, QStringLiteral("设置客户来电资料报表(单表报表模版)"),
                                    QStringLiteral("M,ClientPhoneForm.Query"),
                                    QStringLiteral("客户来电资料")),
                    this);
}

void TClientPhoneForm::SpeedButton1Click() {
    // Disabled while the clients are shown, so a second click can't start the same action again;
    // the guard enables it even if the call throws.
    SpeedButton1->setEnabled(false);
    const auto enable = qScopeGuard([this] { SpeedButton1->setEnabled(true); });
    d->pickers->ShowCallerClients(QStringLiteral("产品ID"));
}

void TClientPhoneForm::SpeedButton2Click() {
    // The caption given for the client number is the one openEditor seeds the client dictionary
    // with, which keeps the wording the same throughout the call log.
    d->pickers->ShowCallerOrders(QStringLiteral("产品ID"), XBChild, SpeedButton2);
}
