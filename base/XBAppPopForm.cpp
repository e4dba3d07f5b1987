/*
 * Builds a modal pick window in which a grid shows the window's own query through a data source.
 * The constructor creates and connects the parts; the first showing loads the rights and hands
 * them to the buttons and the data source, so callers set names and rights between the two. Each
 * close passes through `closeEvent`, which asks `FormCloseQuery` and then ends the modal loop with
 * the pending result.
 */
#include "base/XBAppPopForm.h"

#include "base/FormWiring.h"
#include "base/XBBaseForm.h"
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "controls/SharedDialogs.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/Messages.h"
#include "core/SharedFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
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
    : ui::TForm(owner, Qt::Window), updateSql(std::make_unique<TUpdateSQL>()) {
    setTitleButtons(ui::CloseOnly);
    SetWindowHelpTopic(this, HelpTopics::PopupLists);
    resize(598, 360);
    setMinimumSize(553, 360);
    // With the minimum above, the height is fixed at 360 while the width may vary from 553 to 598.
    setMaximumSize(598, 360);
    Buttons = new TXBFormButtons(this);

    Panel400 = panel(this, "Panel400");
    column(this)->addWidget(Panel400);
    QVBoxLayout* client = column(Panel400);
    Panel1 = panel(Panel400, "Panel1");
    // The stretch of 1 gives spare height to the grid area, while the button panel below it keeps
    // its own height.
    client->addWidget(Panel1, 1);
    button_add = MakeButtonPanel(Panel400, "button_add", QStringLiteral("新增[F5]"), &button_find);
    client->addWidget(Panel2);
    QVBoxLayout* inner = column(Panel1);
    Panel3 = panel(Panel1, "Panel3");
    Panel3->setFixedHeight(95);
    inner->addWidget(Panel3);
    Panel1000 = panel(Panel1, "Panel1000");
    inner->addWidget(Panel1000, 1);
    DBGrid = new TXBNDBGrid(Panel1000);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->KeepHundredRows = true;
    column(Panel1000)->addWidget(DBGrid);

    UpdateSQL1 = updateSql.get();
    Query = NewWindowQuery(this, UpdateSQL1);
    DS = NewWindowDataSource(this, Query);
    DBGrid->SetDataSource(DS);
    Query->DBNGride = DBGrid;

    WireButtonPanel(Buttons, button_add, MemberHandler(this, &TXBAppPopForm::button_addClick), button_find);

    Rights.AddRight = Rights.EditRight = Rights.DeleteRight = true;
    XBChild = new TXBChild(this);
    XBSetupChild(XBChild);
    SetFormImeNameByEditType(this, ImeName);
    // `Today` is global and feeds the query defaults set in `FormShow`, so it has to be filled by
    // then.
    if (AppSqlType != urSql_Server) Today = dateToText(ClockDate());
}

TXBAppPopForm::~TXBAppPopForm() {
    // The grid goes before the query.
    Query->DBNGride = nullptr;
}

void TXBAppPopForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    if (firstShowDone) return;
    firstShowDone = true;
    // The descendant's controls exist now.
    XBChild->XBChildApplyLook();
    SetFormImeNameByEditType(this, ImeName);
    // Handlers run inside Qt's event delivery: nothing may cross it.
    ui::guarded([this] { FormShow(); });
}

void TXBAppPopForm::FormShow() {
    // Without both names nothing is looked up and the rights set by the caller stand. This comes
    // first because the steps below read `Rights`.
    if (!ProgramName.isEmpty() && !ComposeName.isEmpty())
        XBChild->XBChildLoadRights(ComposeName, ProgramName, Rights, UserId);
    EnableButton(Button_Print, Rights.PrintRight);
    XBAppPopFormSetupQuery(this, Query);
    XBAppPopFormSetupDataSource(this, DS);
    DS->XBDataSourceColorControls();
    // `isVisibleTo` asks whether the button would show along with the window, so the test does not
    // depend on the window being on screen already. A disabled or hidden OK button leaves the
    // focus to the grid.
    if (button_Ok->isEnabled() && button_Ok->isVisibleTo(this))
        button_Ok->setFocus();
    else
        DBGrid->setFocus();
}

void TXBAppPopForm::button_addClick(QObject*) {
    XBRecordAdd(Query);
}

// `close` runs `closeEvent` before it returns, and that is where the result is read. Resetting it
// afterwards keeps a refused close from lending its result to a later one made from the title bar.
void TXBAppPopForm::closeWithResult(int result) {
    pendingResult = result;
    close();
    pendingResult = ui::mrNone;
}

// Only ever withdraws the permission; a descendant's override can call it at any point without
// losing its own refusal.
void TXBAppPopForm::FormCloseQuery(bool& canClose) {
    if (XBIsEditing(Query)) {
        ShowInfoMessage(QStringLiteral("必须先保存或取消新增的数据或修改后的数据"));
        canClose = false;
    }
}

void TXBAppPopForm::closeEvent(QCloseEvent* e) {
    bool canClose = true;
    // A failure inside the query counts as a refusal, so the window stays open.
    if (!ui::guarded([&] { FormCloseQuery(canClose); })) canClose = false;
    if (!canClose) {
        e->ignore();
        return;
    }
    XBEndModal(this, pendingResult);
    ui::TForm::closeEvent(e);
}

// Passing false leaves the query's day text and database name untouched.
void XBAppPopFormSetupQuery(TXBAppPopForm*, TXBQuery* query) {
    XBSetupQueryDefaults(query, false);
}

// The buttons are set even when `ds` is null, since only the last call needs it.
void XBAppPopFormSetupDataSource(TXBAppPopForm* window, TXBDataSource* ds) {
    if (!window) return;
    EnableButton(window->button_add, window->Rights.AddRight);
    EnableButton(window->button_edit, window->Rights.EditRight);
    EnableButton(window->button_delete, window->Rights.DeleteRight);
    XBSetupDataSourceRights(ds, window->Rights);
}
