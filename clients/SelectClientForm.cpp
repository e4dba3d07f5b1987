/*
 * Lets the operator find, edit, audit and choose clients, all on the one Query the list shows.
 * Showing and finding both set the find line first and then reopen the query. Adding and editing
 * share one path into a modal edit window working on that same Query. A typed text can also load
 * the list directly, without the find dialog.
 */
#include "clients/SelectClientForm.h"

#include "clients/ClientGridColumns.h"
#include "clients/ClientTable.h"
#include "clients/EditClientForm.h"
#include "clients/SelectClientRegionForm.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "records/SetStatusForm.h"
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"

#include <QPushButton>

namespace {
// The qualifier of the dispatch order list's condition: its first four occurrences go.
QString withoutQualifier(QString text) {
    // Each pass searches from the start again, so "A.X = 1 OR A.Y = 2" becomes "X = 1 OR Y = 2" in
    // two passes and the third ends the loop.
    for (int i = 0; i < 4; ++i) {
        const qsizetype at = text.indexOf(QStringLiteral("A."));
        if (at < 0) break;
        text.remove(at, 2);
    }
    return text;
}
} // namespace

TSelectClientForm::TSelectClientForm(QWidget* owner) : TClientPickForm(Kind::Select, owner) {
    setObjectName(QStringLiteral("SelectClientForm"));
    setWindowTitle(QStringLiteral("客户选择和录入编辑窗口"));
    Buttons->SetOnClick(button_find, [this](QObject* s) { button_findClick(s); });
    Buttons->SetOnClick(button_Check, [this](QObject* s) { button_CheckClick(s); });
}

TSelectClientForm::~TSelectClientForm() = default;

void TSelectClientForm::FormShow() {
    TClientPickForm::FormShow();
    // Rights is read at every showing, so the caller must set it before the window is shown.
    button_Check->setEnabled(Rights.VerifyRight);
}

void TSelectClientForm::ShowClients() {
    // Stripped before the base class prepares the list; on a later showing, text without the
    // qualifier passes through unchanged.
    if (!PhoneCondition.IsEmpty()) PhoneCondition.Text = withoutQualifier(PhoneCondition.Text);
    TClientPickForm::ShowClients();
    findWhenUnlimited(QStringLiteral("不显示客户资料"));
    // Set after the find step, so with a call's condition present the telephone number has the
    // last word on the find line.
    if (!PhoneCondition.IsEmpty()) FindText = QStringLiteral("查找条件：电话号码 等于 ") + PhoneNumber;
    OpenClientQuery();
}

void TSelectClientForm::button_findClick(QObject*) {
    QString display;
    // A find that was not carried out returns here, before the find line, sort order or list is
    // replaced.
    if (!runFind(display)) return;
    if (!PhoneCondition.IsEmpty()) {
        FindText = QStringLiteral("查找条件：电话号码 等于 ") + PhoneNumber;
        if (!display.isEmpty()) FindText += QStringLiteral(" 或者 \n\r") + display;
    } else {
        FindText = QStringLiteral("查找条件：") + display;
    }
    // A new find drops the earlier sort order before the list is reopened.
    OrderByText.clear();
    OpenClientQuery();
}

void TSelectClientForm::button_addClick(QObject*) {
    openEditWindow(true);
}

void TSelectClientForm::button_editClick(QObject*) {
    openEditWindow(false);
}

void TSelectClientForm::openEditWindow(bool add) {
    XBOpenQuery(Query);
    // Only editing needs a current row; adding goes on with an empty list.
    if (!add && Query->IsEmpty()) {
        ShowInfoMessage(QStringLiteral("没有客户资料"));
        return;
    }
    TEditClientForm form(this);
    // The edit window gets the list's own dataset, not a copy, so moving or saving there acts on
    // the rows of this list. The local form is destroyed when this method returns, after the modal
    // showing ends.
    form.EditDataSet = Query;
    form.Rights = Rights;
    form.FieldDictionary = FieldQuery;
    form.ClientChecks = Query->CheckData;
    form.RegionPicker = RegionPicker;
    form.AddOnShow = add;
    form.EditOnShow = !add;
    ForceFocus(&form);
    form.showModal();
}

void TSelectClientForm::button_CheckClick(QObject*) {
    if (!XBHasRecords(Query)) return;
    QString chosen;
    // The dialog starts from the record's present status; the record is written only when a choice
    // is confirmed.
    if (ChooseAuditStatus({ClientUnverifiedStatus, ClientVerifiedStatus},
                          Query->FieldByName(QStringLiteral("STATUS"))->AsString(), chosen))
        Query->XBQueryVerify(chosen);
}

bool TSelectClientForm::PresetTypedClient(const QString& typed) {
    if (typed.isEmpty()) {
        FindCondition = {};
        FindText.clear();
        return false;
    }
    // Prefers the caption set in the field dictionary and falls back to the built-in one when that
    // is missing or empty.
    const auto caption = [](const char* column, const char* fallback) {
        const QString c = ClientFieldCaption.value(QLatin1String(column));
        return c.isEmpty() ? QString::fromUtf8(fallback) : c;
    };
    // The typed text travels only as parameters: FIND1 compares it whole with the number, FIND2
    // carries its LIKE pattern. The outer parentheses keep the OR together if a further condition
    // is joined to it.
    FindCondition = {QStringLiteral("(CLIENT_ID = :FIND1 OR CLIENT_NAME LIKE :FIND2") +
                         QLatin1String(LikeEscapeClause) + QLatin1Char(')'),
                     {typed, LikeContains(typed)},
                     {}};
    FindText = QStringLiteral("查找条件：") + caption("CLIENT_ID", "客户编号") + QStringLiteral(" 等于 ") +
               typed + QStringLiteral(" 或着 ") + caption("CLIENT_NAME", "客户名称") +
               QStringLiteral(" 相似 ") + typed;
    // The SQL is replaced while the query is closed, and the values are bound after the text that
    // names their parameters. PhoneCondition plays no part in this search.
    Query->XBQueryClose();
    Query->SetSQL(QStringLiteral("SELECT * FROM XB_CLIENT_TABLE WHERE ") + FindCondition.Text +
                  ClientDefaultOrder);
    BindFindParams(*Query, FindCondition);
    Query->XBQueryOpen();
    // No match and several matches both return false, but the rows found stay open in Query.
    return Query->Active() && Query->RecordCount() == 1;
}
