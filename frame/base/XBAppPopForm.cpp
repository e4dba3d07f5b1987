/*
 * Shows the records of one query in a grid, lets the operator change them through a row of
 * buttons, and hands a modal result back when the window closes. The constructor ties query, data
 * source, grid and buttons together; the first show then loads the rights, prepares query and data
 * source and sets the focus. The record buttons pass Query to the shared record functions. The OK
 * and close buttons both go through closeEvent, which asks FormCloseQuery first and only then ends
 * the modal run with pendingResult.
 */
#include "frame/base/XBAppPopForm.h"

#include "controls/SharedDialogs.h"
#include "controls/XBNDBGrid.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SharedFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "frame/base/XBBaseForm.h"
#include "frame/base/XBFormActions.h"
#include "frame/base/XBFormButtons.h"
#include "platform/ui/Guard.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QFrame* panel(QWidget* parent, const char* name) {
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    return p;
}
QVBoxLayout* column(QWidget* w) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}
} // namespace

TXBAppPopForm::TXBAppPopForm(QWidget* owner)
    : ui::TForm(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      updateSql(std::make_unique<TUpdateSQL>()) {
    resize(598, 360);
    // Minimum and maximum height are both 360, so only the width can change, between 553 and 598.
    setMinimumSize(553, 360);
    setMaximumSize(598, 360);
    Buttons = new TXBFormButtons(this);

    // The panels nest without margins or spacing: Panel400 fills the window, Panel2 keeps 70 at
    // the bottom and Panel1 gets the rest. At a height of 360 that leaves 290 for Panel1, of which
    // Panel3 takes 95 and the grid's Panel1000 the other 195.
    Panel400 = panel(this, "Panel400");
    column(this)->addWidget(Panel400);
    QVBoxLayout* client = column(Panel400);
    Panel1 = panel(Panel400, "Panel1");
    client->addWidget(Panel1, 1);
    Panel2 = panel(Panel400, "Panel2");
    Panel2->setFixedHeight(70);
    Panel2->setFrameShape(QFrame::StyledPanel);
    // Takes the focus from code only (the save button posts the typed value that way).
    Panel2->setFocusPolicy(Qt::ClickFocus);
    client->addWidget(Panel2);
    QVBoxLayout* inner = column(Panel1);
    Panel3 = panel(Panel1, "Panel3");
    Panel3->setFixedHeight(95);
    inner->addWidget(Panel3);
    Panel1000 = panel(Panel1, "Panel1000");
    inner->addWidget(Panel1000, 1);
    DBGrid = new TXBNDBGrid(Panel1000);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    column(Panel1000)->addWidget(DBGrid);

    button_add = XBBitButton(Panel2, "button_add", QStringLiteral("新增[F5]"), 0, 0);
    button_edit = XBBitButton(Panel2, "button_edit", QStringLiteral("编辑[F6]"), 0, 1);
    button_delete = XBBitButton(Panel2, "button_delete", QStringLiteral("删除[F7]"), 0, 2);
    button_find = XBBitButton(Panel2, "button_find", QStringLiteral("查找[F10]"), 0, 3);
    button_save = XBBitButton(Panel2, "button_save", QStringLiteral("保存[F8]"), 0, 4);
    button_cancel = XBBitButton(Panel2, "button_cancel", QStringLiteral("取消[F9]"), 0, 5);
    Button_Print = XBBitButton(Panel2, "Button_Print", QStringLiteral("打印[F11]"), 0, 6);
    button_Ok = XBBitButton(Panel2, "button_Ok", QStringLiteral("确定[F3]"), 1, 5);
    button_close = XBBitButton(Panel2, "button_close", QStringLiteral("关闭[F12]"), 1, 6);
    // Nothing is being edited yet, so there is nothing to save or cancel.
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);

    // updateSql owns the object; UpdateSQL1 is a plain pointer to it and must not be deleted.
    UpdateSQL1 = updateSql.get();
    Query = new TXBQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->SetCachedUpdates(true);
    Query->SetUpdateObject(UpdateSQL1);
    DS = new TXBDataSource(this);
    DS->setObjectName(QStringLiteral("DS"));
    DS->SetDataSet(Query);
    DS->ActiveColor = true;
    DS->Button_Add = button_add;
    DS->Button_Edit = button_edit;
    DS->Button_Delete = button_delete;
    DS->Button_Find = button_find;
    DS->Button_Print = Button_Print;
    DS->Button_Save = button_save;
    DS->Button_Cancel = button_cancel;
    DS->Button_Close = button_close;
    DBGrid->SetDataSource(DS);
    // Besides the link through DS the query holds a direct pointer to the grid, which the
    // destructor clears again.
    Query->DBNGride = DBGrid;

    Buttons->Bind(button_Ok, this, &TXBAppPopForm::button_OkClick, Qt::Key_F3);
    Buttons->Bind(button_add, this, &TXBAppPopForm::button_addClick, Qt::Key_F5);
    Buttons->Bind(button_edit, this, &TXBAppPopForm::button_editClick, Qt::Key_F6);
    Buttons->Bind(button_delete, this, &TXBAppPopForm::button_deleteClick, Qt::Key_F7);
    Buttons->Bind(button_save, this, &TXBAppPopForm::button_saveClick, Qt::Key_F8);
    Buttons->Bind(button_cancel, this, &TXBAppPopForm::button_cancelClick, Qt::Key_F9);
    Buttons->Bind(button_close, this, &TXBAppPopForm::button_closeClick, Qt::Key_F12);
    // Find and print get only their keys here; this class attaches no click handler to them.
    Buttons->BindKey(Qt::Key_F10, button_find);
    Buttons->BindKey(Qt::Key_F11, Button_Print);

    // These three rights start as granted, so a window shown without ProgramName or ComposeName
    // keeps them; FormShow loads rights only when both names are set.
    Rights.AddRight = Rights.EditRight = Rights.DeleteRight = true;
    XBChild = new TXBChild(this);
    XBSetupChild(XBChild);
    SetFormImeNameByEditType(this, ImeName);
    // Outside SQL Server the day comes from this computer's clock; on SQL Server this constructor
    // leaves Today as it is.
    if (AppSqlType != urSql_Server) Today = dateToText(QDate::currentDate());
}

// Grid and query are still alive in this body: they are children of the window, and Qt deletes
// children in the base class's destructor, which runs afterwards.
TXBAppPopForm::~TXBAppPopForm() {
    // The grid goes before the query.
    Query->DBNGride = nullptr;
}

// The setup belongs to the first show only; hiding and showing the window again neither moves it
// nor loads the rights a second time.
void TXBAppPopForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    if (firstShowDone) return;
    // Set before the work below, so that a further show event arriving during FormShow does not
    // start it again.
    firstShowDone = true;
    // Centres the window on the owner's top-level window. At 598 × 360 rect().center() is (298,
    // 179), so an owner centred at (960, 540) puts the window at (662, 361). Without an owner the
    // position is not touched here.
    if (QWidget* owner = parentWidget()) move(owner->window()->frameGeometry().center() - rect().center());
    // The descendant's controls exist now.
    XBChild->XBChildApplyLook();
    SetFormImeNameByEditType(this, ImeName);
    // Handlers run inside Qt's event delivery: nothing may cross it.
    ui::guarded([this] { FormShow(); });
}

// Rights must be loaded first, because the print button and XBAppPopFormSetupDataSource below take
// their state from them.
void TXBAppPopForm::FormShow() {
    if (!ProgramName.isEmpty() && !ComposeName.isEmpty())
        XBChild->XBChildLoadRights(ComposeName, ProgramName, Rights, UserId);
    Button_Print->setEnabled(Rights.PrintRight);
    XBAppPopFormSetupQuery(this, Query);
    XBAppPopFormSetupDataSource(this, DS);
    DS->XBDataSourceColorControls();
    // A descendant may hide or disable the OK button; the focus then goes to the grid.
    if (button_Ok->isEnabled() && button_Ok->isVisibleTo(this))
        button_Ok->setFocus();
    else
        DBGrid->setFocus();
}

void TXBAppPopForm::button_addClick(QObject*) {
    XBRecordAdd(Query);
}

void TXBAppPopForm::button_editClick(QObject*) {
    XBRecordEdit(Query);
}

void TXBAppPopForm::button_deleteClick(QObject*) {
    XBRecordDelete(Query);
}

// The focus moves before the save, because a control posts its typed value when it loses the
// focus. Saving first could miss the text still being typed.
void TXBAppPopForm::button_saveClick(QObject*) {
    Panel2->setFocus();
    XBRecordSave(Query);
}

void TXBAppPopForm::button_cancelClick(QObject*) {
    XBRecordCancel(Query);
}

// Without a record to choose, the operator gets a message and the window stays open.
void TXBAppPopForm::button_OkClick(QObject*) {
    if (!XBHasRecords(Query)) {
        XBShowNoRecordChosen();
        return;
    }
    // closeEvent reads pendingResult while close() runs. It is reset afterwards because the close
    // may be refused: otherwise a later click on the close button would still report mrOk.
    pendingResult = ui::mrOk;
    close();
    pendingResult = ui::mrNone;
}

void TXBAppPopForm::button_closeClick(QObject*) {
    close();
}

// Only ever turns canClose to false, so a refusal already made by a caller or descendant stands.
void TXBAppPopForm::FormCloseQuery(bool& canClose) {
    if (XBIsEditing(Query)) {
        ShowInfoMessage(QStringLiteral("必须先保存或取消新增的数据或修改后的数据"));
        canClose = false;
    }
}

void TXBAppPopForm::closeEvent(QCloseEvent* e) {
    bool canClose = true;
    // When ui::guarded reports failure the answer counts as a refusal, so a check that could not
    // finish keeps the window open.
    if (!ui::guarded([&] { FormCloseQuery(canClose); })) canClose = false;
    if (!canClose) {
        e->ignore();
        return;
    }
    // Reached only once closing is allowed; a refused close leaves the modal run going.
    XBEndModal(this, pendingResult);
    ui::TForm::closeEvent(e);
}

void XBAppPopFormSetupQuery(TXBAppPopForm*, TXBQuery* query) {
    XBSetupQueryDefaults(query, false);
}

// Sets the three buttons from the window's rights, then gives the same rights to the data source.
// With EditRight false and the other two true, only button_edit is disabled. A null window leaves
// ds untouched as well.
void XBAppPopFormSetupDataSource(TXBAppPopForm* window, TXBDataSource* ds) {
    if (!window) return;
    window->button_add->setEnabled(window->Rights.AddRight);
    window->button_edit->setEnabled(window->Rights.EditRight);
    window->button_delete->setEnabled(window->Rights.DeleteRight);
    XBSetupDataSourceRights(ds, window->Rights);
}
