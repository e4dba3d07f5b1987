/*
 * Gives the program's windows their common life cycle and the set-up shared with the pick window.
 * The constructor prepares the child-window component and the input method, the first showing
 * repeats the look for controls added by descendants and runs `FormShow`, and closing runs
 * `FormCloseQuery`, `FormClose` and the end of the modal loop in that order. A window that
 * disabled the main window's tagged items remembers it and releases them in its destructor,
 * through counters shared by such windows.
 */
#include "base/XBBaseForm.h"

#include "controls/Language.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/SharedFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "base/XBSetForm.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QToolBar>

namespace {
const QString kDatabaseName = db::ServerDatabaseName;
}

TXBBaseForm::TXBBaseForm(QWidget* owner) : ui::TForm(owner, Qt::Window) {
    setTitleButtons(ui::CloseAndMinimise);
    // Qt deletes the window through the event loop after an accepted close, so members can still
    // be used when `close` returns.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(languageFont(GB));
    Buttons = new TXBFormButtons(this);

    XBSetForm = new TXBSetForm(this);
    XBSetForm->DataBaseName = kDatabaseName;
    // The date format (yyyy-mm-dd, "-", years of one or two digits in the hundred years from
    // 70 years back) is the program's one reading of typed dates (core/Dates.h).
    XBChild = new TXBChild(this);
    XBSetupChild(XBChild);
    XBSetForm->XBSetFormApplyImeName(ImeName);
    XBSetForm->ScreenWidth = 0;
    LoadServerDateTime();
}

TXBBaseForm::~TXBBaseForm() {
    // A window that counted itself in counts itself out; the last one enables the items again.
    if (countedIn)
        EnableItemsByTag100(ParentToolBar, ParentMainMenu, true, MenuEnableCounters[0], MenuEnableCounters[1],
                            false);
}

void TXBBaseForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // Qt sends a show event at each showing; the flag keeps the set-up below to the first one.
    if (firstShowDone) return;
    firstShowDone = true;
    // The descendant's controls exist now.
    XBChild->XBChildApplyLook();
    XBSetForm->XBSetFormApplyImeName(ImeName);
    // Handlers run inside Qt's event delivery: nothing may cross it.
    ui::guarded([this] { FormShow(); });
}

void TXBBaseForm::FormShow() {
    if (ParentMainMenu) {
        // `closed` is still false at the first showing, so this call disables the items; the
        // destructor passes true to enable them. `countedIn` pairs the two calls, so a window that
        // never got here does not count out.
        EnableItemsByTag100(ParentToolBar, ParentMainMenu, closed, MenuEnableCounters[0],
                            MenuEnableCounters[1], false);
        countedIn = true;
    }
    if (!fontSet) {
        fontSet = true;
        setFont(languageFont(GB));
    }
}

void TXBBaseForm::FormCloseQuery(bool&) {}

void TXBBaseForm::FormClose() {
    closed = true;
}

void TXBBaseForm::closeEvent(QCloseEvent* e) {
    bool canClose = true;
    if (!ui::guarded([&] { FormCloseQuery(canClose); })) canClose = false;
    if (!canClose) {
        // A refused close must not leave its result behind for the next attempt.
        pendingResult = ui::mrNone;
        e->ignore();
        return;
    }
    FormClose();
    XBEndModal(this, pendingResult);
    ui::TForm::closeEvent(e);
}

void TXBBaseForm::closeWithResult(int result) {
    pendingResult = result;
    close();
    pendingResult = ui::mrNone;
}

void XBSetupChild(TXBChild* child) {
    child->DataBaseName = kDatabaseName;
    child->Language = AppLanguage;
    child->Color = AppBrowseColor;
    child->LabelColor = AppLabelColor;
    child->EditColor = AppEditColor;
    child->ColorOnFocus = AppFocusColor;
    child->SqlType = AppSqlType;
    // Runs last, so that the component finds the values assigned above.
    child->XBChildSetup();
}

void XBSetupQueryDefaults(TXBQuery* query, bool withDayAndDatabase) {
    if (!query) return;
    // Skips the separator of `Today`: "2024-03-15" gives "2024" and "03", thus "202403".
    query->YearMonthText = Today.mid(0, 4) + Today.mid(5, 2);
    // The day comes from `currentDate`, not from `Today`; for the same date it would be
    // "20240315".
    if (withDayAndDatabase) query->DayText = currentDate().toString(QStringLiteral("yyyyMMdd"));
    query->CurrentUser = UserName;
    query->TodayText = Today;
    query->ColorOnFocus = AppFocusColor;
    query->SqlType = AppSqlType;
    if (withDayAndDatabase) query->SetDatabaseName(kDatabaseName);
}

void XBBaseFormSetupQuery(TXBBaseForm*, TXBQuery* query) {
    XBSetupQueryDefaults(query, true);
}

void XBSetupDataSourceRights(TXBDataSource* ds, const TRightsData& rights) {
    if (!ds) return;
    ds->XBDataSourceHookState();
    ds->RightAdd = rights.AddRight;
    ds->RightEdit = rights.EditRight;
    ds->RightDelete = rights.DeleteRight;
    ds->RightPrint = rights.PrintRight;
    ds->RightCheck = rights.VerifyRight;
    // Follows the assignment of the rights, so that the buttons are updated from the new values
    // and not from the earlier ones.
    ds->XBDataSourceUpdateButtons();
    ds->EditColor = AppEditColor;
    ds->BrowseColor = AppBrowseColor;
    ds->ColorOnFocus = AppFocusColor;
}

// A null window leaves the data source as it is, without hook, rights or colours.
void XBBaseFormSetupDataSource(TXBBaseForm* window, TXBDataSource* ds) {
    if (window) XBSetupDataSourceRights(ds, window->Rights);
}
