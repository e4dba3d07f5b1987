/*
 * Provides the helpers shared by the query's parts, the status lock rule, access to the window's
 * controls and the overrides that run before the dataset's own events. installHandlers switches
 * the insert and edit guards on and wraps the window's update error handler. The ownWrite,
 * ownDelete and opening flags hold back base notifications while the query itself is at work.
 */
#include "core/XBQuery.h"

#include "core/ControlTag.h"
#include "core/Dates.h"
#include "core/Messages.h"
#include "core/WindowControls.h"
#include "core/XBQueryGridLink.h"
#include "core/XBQuery_p.h"
#include "platform/system/Exceptions.h"

#include <QWidget>

// The query's parts, one file each: XBQueryOperations.cpp (the XBQuery… operations and their
// guards), XBQueryChecks.cpp (validation, uniqueness checks and append defaults with numbering)
// and XBQueryWrites.cpp (writes and deletes by key). This file: set-up, status locks, the
// window's controls and the handlers in front of the dataset's events.

namespace xbquery {

bool isEditing(const TDataSet* ds) {
    return ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The exception ends the caller's operation too, so code after a call to this does not run.
void refuse(const QString& message) {
    ShowInfoMessage(message);
    throw EAbort();
}

// Empty text becomes a null value. Text that does not parse as a number or date is passed on
// unchanged, while a boolean gives 1 for "True" or "1" and 0 for anything else.
QVariant typedValue(const QString& text, TFieldType type) {
    if (text.isEmpty()) return {};
    if (isNumericType(type) || type == TFieldType::ftBoolean) {
        if (type == TFieldType::ftBoolean)
            return QVariant(qint64(text == QLatin1String("True") || text == QLatin1String("1")));
        double d = 0;
        return numberFromText(text, d) ? QVariant(d) : QVariant(text);
    }
    if (type == TFieldType::ftDate) {
        const QDate d = textToDate(text);
        return d.isValid() ? QVariant(d) : QVariant(text);
    }
    return text;
}

} // namespace xbquery

using namespace xbquery;

TXBQuery::TXBQuery(QObject* owner) : TQuery(owner), inner(std::make_unique<TQuery>()) {}

TXBQuery::~TXBQuery() = default;

void TXBQuery::SetTableName(const QString& name) {
    // Setting the same name again must not replace a statement assigned since.
    if (name == tableName) return;
    tableName = name;
    SetSQL(QStringLiteral("SELECT  *  FROM  ") + name);
}

void TXBQuery::SetStatusEditValue(const QString& status) {
    if (!openStatuses) openStatuses.emplace();
    openStatuses->append(status);
}

void TXBQuery::SetStatusEditEndValue(const QString& status) {
    if (!closedStatuses) closedStatuses.emplace();
    closedStatuses->append(status);
}

// With only "0" open, status "5" is NotOpen; once "9" is added as closed, "5" is no longer locked.
// With neither list, no status locks a row.
TXBQuery::Lock TXBQuery::lockOf(const QString& status) const {
    if (closedStatuses) return closedStatuses->contains(status) ? Lock::Closed : Lock::None;
    if (openStatuses) return openStatuses->contains(status) ? Lock::None : Lock::NotOpen;
    return Lock::None;
}

QString TXBQuery::statusText() const {
    return FieldByName(QStringLiteral("STATUS"))->AsString();
}

// ---- the window's controls ----

QWidget* TXBQuery::ownerWindow() const {
    return qobject_cast<QWidget*>(parent());
}

void TXBQuery::focusActiveControl() {
    const auto focusable = [](QWidget* w) { return ControlTag(w) != ControlTags::BrowseOnly; };
    if (QWidget* w = findNamedControl(ownerWindow(), ActiveControl, focusable)) w->setFocus();
}

// The data-aware control that shows `fieldName` of this query.
void TXBQuery::focusBoundControl(const QString& fieldName) {
    if (QWidget* w = findBoundControl(ownerWindow(), this, fieldName)) w->setFocus();
}

void TXBQuery::updateGrids() {
    // Both grids are disabled during an edit or insert, so the operator cannot change rows through
    // them.
    const bool browsing = !isEditing(this);
    for (QWidget* grid :
         {DBGride ? DBGride->GridWidget() : nullptr, DBNGride ? DBNGride->GridWidget() : nullptr})
        if (grid && ControlTag(grid) != ControlTags::StaysEnabled) grid->setEnabled(browsing);
}

// ---- handlers in front of the dataset's events ----

void TXBQuery::installHandlers() {
    // A second pass would store the wrapper as the window's handler, and the wrapper would then
    // call itself without end.
    if (handlersInstalled) return;
    handlersInstalled = true;
    windowUpdateError = OnUpdateError;
    OnUpdateError = [this](TDataSet* ds, const EDatabaseError& e, TUpdateKind kind, TUpdateAction& action) {
        if (windowUpdateError) windowUpdateError(ds, e, kind, action);
        // The window's handler has had its say; with a row present, editing is resumed. The flag
        // is raised first so that it is in force when XBQueryEdit runs.
        if (!IsEmpty()) {
            skipEditDefaultsOnce = true;
            XBQueryEdit();
        }
    };
}

void TXBQuery::DoBeforeInsert() {
    // The guard comes before the base call: when it throws, the base notification is not reached.
    if (handlersInstalled) insertGuard();
    TQuery::DoBeforeInsert();
}

void TXBQuery::DoBeforeEdit() {
    if (handlersInstalled) editGuard();
    TQuery::DoBeforeEdit();
}

void TXBQuery::DoBeforePost() {
    if (!ownWrite) TQuery::DoBeforePost();
}

void TXBQuery::DoBeforeDelete() {
    if (!ownDelete) TQuery::DoBeforeDelete();
}

void TXBQuery::DoAfterScroll() {
    if (!opening) TQuery::DoAfterScroll();
}
