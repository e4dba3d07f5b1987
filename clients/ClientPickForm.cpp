/*
 * Lists clients in a fixed-size window whose caller takes the row Query is left on. The
 * constructor wires query, grid, buttons and find dialog; each showing then runs ShowClients,
 * which renews the record defaults and the columns. The ShowClients here does not open the list:
 * OpenClientQuery does, joining FindCondition and PhoneCondition into one statement, so both have
 * to be set before it is called. The picture, document and order buttons pass Query itself to the
 * windows they open, so those share its current row.
 */
#include "clients/ClientPickForm.h"

#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "clients/ClientDeletion.h"
#include "clients/ClientGridColumns.h"
#include "clients/ClientOpeners.h"
#include "clients/ClientQuery.h"
#include "clients/ClientTable.h"
#include "clients/SelectClientFileForm.h"
#include "clients/SelectClientPictureForm.h"
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/SharedFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>

struct TClientPickForm::Private {
    // Query is given pointers to these members, so ShowClients assigns new contents to them in
    // place.
    TClientQueryRules rules;
    bool rulesInstalled = false;
    bool numbering = false; // the setting "客户编号" as it was when the window was made
    // Used when the caller gives none.
    TQuery* ownRegions = nullptr;
    TQuery* ownDictionary = nullptr;
    TSelectEmployeeForm* employeePicker = nullptr; // made by the order list's opener, owned here
};

TClientPickForm::TClientPickForm(Kind k, QWidget* owner)
    : TXBAppPopForm(owner), pickKind(k), d(std::make_unique<Private>()) {
    setFixedSize(790, 450);
    d->numbering = IsSettingOn(ClientNumberingSetting);
    ComposeName = QStringLiteral("售后服务管理");
    ProgramName = QStringLiteral("客户资料录入编辑");
    Button_Print->setVisible(false);

    Label24 = new TXB3DLabel(Panel3);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->SetAutoSize(false);
    Label24->SetAlignment(Qt::AlignCenter);
    Label24->SetWordWrap(true);
    button_Picture = XBBitButton(Panel2, "button_Picture", QStringLiteral("图片资料"), 1, 0);
    button_File = XBBitButton(Panel2, "button_File", QStringLiteral("电子文档"), 1, 1);
    button_Server = XBBitButton(Panel2, "button_Server", QStringLiteral("售后资料"), 1, 2);
    button_Check = XBBitButton(Panel2, "button_Check", QStringLiteral("审核"), 1, 3);
    Buttons->SetOnClick(button_Picture, [this](QObject*) { button_PictureClick(); });
    Buttons->SetOnClick(button_File, [this](QObject*) { button_FileClick(); });
    Buttons->SetOnClick(button_Server, [this](QObject*) { button_ServerClick(); });

    QyEndProductType = NewProductTypeLookup(this);
    d->ownRegions = new TQuery(this);
    // Just the statement is set here; the query is opened later, by OpenClientQuery, when the
    // caller has given no RegionLookup.
    d->ownRegions->SetSQL(QStringLiteral("SELECT  *  FROM  XB_CLIENT_REGION_TABLE"));
    d->ownDictionary = new TQuery(this);
    d->ownDictionary->SetSQL(QStringLiteral("SELECT  *  FROM  SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER"));

    Query->SetTableName(ClientTableName);
    DeclareClientQueryFields(*Query, d->ownRegions, QyEndProductType);
    // Passed by address before resetColumns fills it; resetColumns assigns to this same member and
    // does not pass it again.
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->DBNGride = DBGrid;
    Query->XBDS = DS;
    InstallClientDeletion(*Query);
    // PhoneNumber is read at each insert, not when the handler is installed, so the caller can
    // change it between showings.
    Query->AfterInsert = [this](TDataSet*) {
        Query->FieldByName(QStringLiteral("CLIENT_PHONE"))->SetAsString(PhoneNumber);
    };
    SetupClientListGrid(*DBGrid, &FieldsArray, QStringLiteral("SelectClientForm"),
                        QStringLiteral("SYS_SELECT_CLIENT_TABLE"));
    DBGrid->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGridDblClick(); }); };
    // The related-record buttons work only while no client is being edited.
    DS->OnStateChange = [this](TDataSource*) {
        const bool editing = XBIsEditing(Query);
        for (QPushButton* b : {button_Picture, button_File, button_Server})
            EnableButton(b, !editing);
    };

    FindFormDialog = NewClientFindDialog(this, TClientGridKind::Picker);
}

TClientPickForm::~TClientPickForm() {
    // Saved first, while DBGrid still exists; the base class destructor runs after this body.
    DBGrid->SaveColumnLayout();
    BeforeDestruction();
}

// The child-window component lets the window's show event through at the first showing only;
// the clients are set up at every showing.
bool TClientPickForm::event(QEvent* e) {
    const bool handled = TXBAppPopForm::event(e);
    // Qt sends ShowToParent for an explicit show, whereas a Show event also arrives when a
    // minimised window is restored.
    if (e->type() == QEvent::ShowToParent) ui::guarded([this] { ShowClients(); });
    return handled;
}

// Derives the grid columns, the sort lists, the find fields and the query's field order from one
// dictionary, so that they agree. A caller's dictionary is used as it stands and must be open; the
// window's own is reopened to pick up changed rows.
void TClientPickForm::resetColumns() {
    TDataSet* dictionary = FieldQuery;
    if (!dictionary) {
        d->ownDictionary->Close();
        d->ownDictionary->Open();
        dictionary = d->ownDictionary;
    }
    TClientGridColumns built = BuildClientGridColumns(TClientGridKind::Picker, dictionary);
    FieldsArray = std::move(built.Fields);
    SortCaptions = built.SortCaptions;
    SortColumns = built.SortColumns;
    FindFormDialog->SetFindFields(FieldsArray);
    OrderClientQueryFields(TClientGridKind::Picker, *Query, dictionary);
}

void TClientPickForm::ShowClients() {
    DBGrid->LayoutUserId = UserId;
    if (!d->rulesInstalled) {
        // Set before the call, so that even a failed setup is not repeated: every run of
        // SetupClientQuery wraps the BeforePost handler once more.
        d->rulesInstalled = true;
        SetupClientQuery(*Query, d->rules, QStringLiteral("客户编号"), QStringLiteral("客户名称"));
    }
    // Renewed at each showing because the defaults hold the user and date of the moment they are
    // built; a window kept past midnight would otherwise stamp yesterday's date.
    d->rules.Inserts = ClientInsertData(d->numbering);
    d->rules.Edits = ClientEditData();
    resetColumns();
}

bool TClientPickForm::runFind(QString& display) {
    if (!FindFormDialog->ExecuteFindDialog()) return false;
    // Choosing all data gives an empty condition, which adds no WHERE clause of its own. A
    // cancelled dialog has returned above and leaves the former condition in force.
    FindCondition = FindFormDialog->GetFindAllData() ? TFindCondition() : FindFormDialog->FindCondition();
    FindFormDialog->GetFindDisplayText(display);
    return true;
}

bool TClientPickForm::findWhenUnlimited(const QString& cancelledText) {
    if (!FindCondition.IsEmpty() || !PhoneCondition.IsEmpty()) return false;
    QString display;
    if (runFind(display)) {
        FindText = QStringLiteral("查找条件：") + display;
    } else {
        // Compares the column with the literal text CLIENT_ID, which no ordinary client number
        // equals. As the condition is not empty, calling this method again does not bring the
        // dialog back.
        FindCondition = {QStringLiteral(" CLIENT_ID = 'CLIENT_ID'"), {}, {}};
        FindText = cancelledText;
    }
    return true;
}

// Widens the list when both conditions are set: "CLIENT_NAME = :N" and "CLIENT_PHONE = :P" become
// "(CLIENT_NAME = :N) OR (CLIENT_PHONE = :P)". The parentheses keep an AND or OR inside either
// part from regrouping. With one condition set, that one is used unchanged; with none, the result
// is empty.
TFindCondition TClientPickForm::ClientCondition() const {
    TFindCondition c;
    if (!FindCondition.IsEmpty() && !PhoneCondition.IsEmpty()) {
        c = {QStringLiteral("(") + FindCondition.Text + QStringLiteral(")"), FindCondition.Params, {}};
        c.Append(
            {QStringLiteral(" OR (") + PhoneCondition.Text + QStringLiteral(")"), PhoneCondition.Params, {}});
    } else if (!PhoneCondition.IsEmpty()) {
        c = PhoneCondition;
    } else {
        c = FindCondition;
    }
    return c;
}

QString TClientPickForm::ConditionLine() const {
    return FindText;
}

void TClientPickForm::OpenClientQuery() {
    Label24->SetCaption(ConditionLine());
    // Leaves a margin of 5 on each side: a panel 300 wide gives a label 290 wide. The lower bound
    // of 0 prevents a negative size on a panel narrower than 10.
    Label24->setGeometry(5, 5, std::max(0, Panel3->width() - 10), std::max(0, Panel3->height() - 10));
    const TFindCondition condition = ClientCondition();
    SelectText = QStringLiteral("SELECT * FROM XB_CLIENT_TABLE ");
    if (!condition.IsEmpty()) SelectText += QStringLiteral("WHERE ") + condition.Text;
    // An order found once stays in OrderByText and is reused by later openings. If none results
    // here, the default order below applies.
    if (OrderByText.isEmpty() && SortCaptions.size() >= 2)
        SortOrderText(SortCaptions, SortColumns, QString(), OrderByText, QStringLiteral("排序方式选择"));
    if (OrderByText.isEmpty()) OrderByText = ClientDefaultOrder;
    DBGrid->setUpdatesEnabled(false);
    // Repainting resumes on every way out, also when opening the query throws; without this the
    // grid would stay frozen.
    const auto resume = qScopeGuard([this] { DBGrid->setUpdatesEnabled(true); });
    // Closed before its lookup datasets are exchanged and reopened below.
    Query->XBQueryClose();
    TDataSet* regions = RegionLookup;
    if (!regions) {
        d->ownRegions->Close();
        d->ownRegions->Open();
        regions = d->ownRegions;
    }
    if (kind() == Kind::Select || !RegionLookup)
        Query->FieldByName(QStringLiteral("CLIENT_REGION_NAME"))->LookupDataSet = regions;
    QyEndProductType->Close();
    OpenProductTypeLookup(*QyEndProductType);
    Query->SetSQL(SelectText + OrderByText);
    // Binds the values of the same condition whose text went into SelectText, so ClientCondition
    // is evaluated once for both.
    BindFindParams(*Query, condition);
    Query->XBQueryOpen();
    // Columns are built from an open query; if it did not become active, the grid keeps the
    // columns it had.
    if (Query->Active()) {
        DBGrid->ClearColumnsBuilt();
        DBGrid->BuildGridColumns();
    }
}

void TClientPickForm::DBGridDblClick() {
    button_OkClick(this);
}

void TClientPickForm::button_FileClick() {
    openAttachments(false);
}

void TClientPickForm::button_PictureClick() {
    openAttachments(true);
}

void TClientPickForm::openAttachments(bool pictures) {
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(pictures ? QStringLiteral("没有客户记录,不能客户图片资料")
                                 : QStringLiteral("没有客户记录,不能有客户电子文档"));
        return;
    }
    QPushButton* button = pictures ? button_Picture : button_File;
    button->setEnabled(false);
    // Declared before the list window, so it runs after that window is destroyed: the button works
    // again when the list is gone, also after an exception.
    const auto enable = qScopeGuard([button] { button->setEnabled(true); });
    std::unique_ptr<TSelectAttachmentForm> list;
    if (pictures)
        list = std::make_unique<TSelectClientPictureForm>(this);
    else
        list = std::make_unique<TSelectClientFileForm>(this);
    list->MasterQuery = Query;
    list->Rights = Rights;
    ForceFocus(list.get());
    list->showModal();
}

void TClientPickForm::button_ServerClick() {
    const QString empty = QStringLiteral("没有客户来电记录,不能有售后服务派工单资料");
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(empty);
        return;
    }
    TClientLinkedRequest r;
    r.Clients = Query;
    r.Regions = RegionLookup ? RegionLookup : d->ownRegions;
    // Null when the caller gave no dictionary or one that is not a TXBQuery; the window's own
    // dictionary is not passed in its place.
    r.ClientFields = dynamic_cast<TXBQuery*>(FieldQuery);
    r.Rights = Rights;
    r.Button = button_Server;
    r.Child = XBChild;
    // The address of the pointer is passed, so a picker made during one click can be found again
    // at the next.
    r.EmployeePicker = &d->employeePicker;
    r.Owner = this;
    r.EmptyText = empty;
    // Called after the common fields are filled, so a derived window can both read and replace
    // them.
    OrdersRequest(r);
    OpenClientOrders(r);
}
