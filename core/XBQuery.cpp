#include "core/XBQuery.h"

#include "core/ControlTag.h"
#include "core/Dates.h"
#include "core/ErrorHandler.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Numbers.h"
#include "core/XBDataSource.h"
#include "core/XBNumbering.h"
#include "core/XBQueryGridLink.h"
#include "core/XBStateControl.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QWidget>
#include <numeric>
#include <sqlite3.h>

namespace {

bool isEditing(const TDataSet* ds) {
    return ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Shows the refusal and ends the operation silently.
[[noreturn]] void refuse(const QString& message) {
    ShowInfoMessage(message);
    throw EAbort();
}

// Runs `body`; `after` runs when it returns and when it throws (and may throw itself).
template <class Body, class After> void thenAlways(Body body, After after) {
    try {
        body();
    } catch (...) {
        after();
        throw;
    }
    after();
}

bool isAutomaticKind(const QString& kind) {
    static const QStringList kinds{"T", "C", "Y", "M", "D"};
    return kinds.contains(kind.toUpper());
}

// A column name written into a statement: letters, digits and "_" only.
const QString& checkedColumn(const QString& column, const QString& sql) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(column).hasMatch())
        throw EDatabaseError(DbErrorCode::General, 0, QStringLiteral("Not a column name: %1").arg(column),
                             sql);
    return column;
}

// The identity of a bound statement: its text and its values.
QString boundKey(const TXBBoundSql& s) {
    QString key = s.sql;
    for (auto it = s.params.begin(); it != s.params.end(); ++it)
        key += QLatin1Char('\n') + it.key() + QLatin1Char('=') + it.value().toString();
    return key;
}

// A typed value of a field text as a key or check compares it.
QVariant typedValue(const QString& text, TFieldType type) {
    if (text.isEmpty()) return {};
    if (isNumericType(type) || type == TFieldType::ftBoolean) {
        if (type == TFieldType::ftBoolean)
            return QVariant(qint64(text == QLatin1String("True") || text == QLatin1String("1")));
        bool ok = false;
        const double d = text.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(text);
    }
    if (type == TFieldType::ftDate) {
        const QDate d = textToDate(text);
        return d.isValid() ? QVariant(d) : QVariant(text);
    }
    return text;
}

// "C" text, "N" number, "D" date.
QVariant checkValue(const QString& text, const QString& dataType) {
    if (dataType == QLatin1String("N")) return typedValue(text, TFieldType::ftFloat);
    if (dataType == QLatin1String("D")) return typedValue(text, TFieldType::ftDate);
    return text;
}

} // namespace

struct TXBQuery::CheckStatement {
    TXBBoundSql statement;
    bool changed = false;
};

TXBQuery::TXBQuery(QObject* owner) : TQuery(owner), inner(std::make_unique<TQuery>()) {}

TXBQuery::~TXBQuery() = default;

void TXBQuery::SetTableName(const QString& name) {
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
    QWidget* window = ownerWindow();
    if (!window || ActiveControl.isEmpty()) return;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (sameName(w->objectName(), ActiveControl) && ControlTag(w) != 5) {
            w->setFocus();
            return;
        }
    }
}

// The data-aware control that shows `fieldName` of this query.
void TXBQuery::focusBoundControl(const QString& fieldName) {
    QWidget* window = ownerWindow();
    if (!window) return;
    using Kind = TXBStateControl::Kind;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const int tag = ControlTag(w);
        if (tag != 0 && tag != 500 && tag != 2 && tag != 502) continue;
        const auto* c = dynamic_cast<const TXBStateControl*>(w);
        if (!c) continue;
        const Kind k = c->StateKind();
        if (k != Kind::DBEdit && k != Kind::DBComboBox && k != Kind::DBComboEdit && k != Kind::LDBComboEdit &&
            k != Kind::DBLookupComboBox)
            continue;
        const TDataSource* source = c->BoundDataSource();
        if (source && source->DataSet() == this && sameName(c->BoundFieldName(), fieldName)) {
            w->setFocus();
            return;
        }
    }
}

void TXBQuery::updateGrids() {
    const bool browsing = !isEditing(this);
    for (QWidget* grid :
         {DBGride ? DBGride->GridWidget() : nullptr, DBNGride ? DBNGride->GridWidget() : nullptr})
        if (grid && ControlTag(grid) != 1) grid->setEnabled(browsing);
}

// ---- handlers in front of the dataset's events ----

void TXBQuery::installHandlers() {
    if (handlersInstalled) return;
    handlersInstalled = true;
    windowUpdateError = OnUpdateError;
    OnUpdateError = [this](TDataSet* ds, const EDatabaseError& e, TUpdateKind kind, TUpdateAction& action) {
        if (windowUpdateError) windowUpdateError(ds, e, kind, action);
        if (!IsEmpty()) {
            skipEditDefaultsOnce = true;
            XBQueryEdit();
        }
    };
}

void TXBQuery::DoBeforeInsert() {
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

// ---- opening and closing ----

void TXBQuery::XBQueryOpen() {
    installHandlers();
    if (!Active()) {
        bool failed = false;
        bool silent = false;
        DisableControls();
        opening = true;
        thenAlways(
            [&] {
                try {
                    loadGridLayout();
                    if (DBNGride) DBNGride->SetColumnWidthFollowing(false);
                    Open();
                    applySavedOrder();
                } catch (const EAbort&) {
                    failed = silent = true;
                } catch (const std::exception&) {
                    failed = true;
                }
                if (failed && !silent) ShowInfoMessage(QStringLiteral("数据库操作过程发生错误"));
                applyFieldsData();
                EnableControls();
                if (DBNGride) DBNGride->SetColumnWidthFollowing(true);
                if (!failed) {
                    if (DBNGride) {
                        DBNGride->ClearColumnsBuilt();
                        DBNGride->BuildGridColumns();
                    } else if (DBGride) {
                        DBGride->ClearFieldsApplied();
                        DBGride->ApplyFieldsDataToColumns();
                    }
                }
            },
            [this] { opening = false; });
        if (failed) throw EAbort();
    }
    if (AfterScroll) AfterScroll(this);
}

void TXBQuery::XBQueryClose() {
    Close();
    if (DBGride) DBGride->ClearFieldsApplied();
    if (DBNGride) DBNGride->ClearColumnsBuilt();
}

// The saved layout of the grid, before the dataset opens: positions sorted, widths turned into
// the descriptors' display widths, fields without a saved width hidden.
void TXBQuery::loadGridLayout() {
    if (!DBNGride || !FieldsData || FieldsData->empty()) return;
    DBNGride->LoadSavedColumnLayout();
    const TXBColumnLayout layout = DBNGride->SavedColumnLayout();
    if (!layout.SavedNames || !layout.SavedWidths) return;
    QStringList& names = *layout.SavedNames;
    QStringList& widths = *layout.SavedWidths;
    if (layout.HasOrder && layout.SavedOrders) {
        const QStringList& orders = *layout.SavedOrders;
        const int n = int(orders.size());
        std::vector<int> by(n);
        std::iota(by.begin(), by.end(), 0);
        std::stable_sort(by.begin(), by.end(), [&](int a, int b) {
            return MoneyTextToFloat(orders[a]) < MoneyTextToFloat(orders[b]);
        });
        for (QStringList* list : {layout.SavedOrders, layout.SavedWidths, layout.SavedNames,
                                  layout.LoadedOrders, layout.LoadedWidths, layout.LoadedNames}) {
            if (!list || list->size() != n) continue;
            QStringList sorted;
            for (int i : by)
                sorted << list->at(i);
            *list = sorted;
        }
    }
    for (int k = 0; k < names.size() && k < widths.size(); ++k) {
        bool deleted = false;
        for (TFieldsData& d : *FieldsData) {
            if (d.FieldName.isEmpty() || d.DisplayWidth == -1 || !sameName(d.FieldName, names[k])) continue;
            const qint64 w = Round(MoneyTextToFloat(widths[k]) * 0.16);
            if (w > 1) {
                d.DisplayWidth = int(w);
            } else {
                d.DisplayWidth = 0;
                d.Visible = false;
                if (!deleted) DBNGride->DeleteFieldColumnLayout(d.FieldName);
                deleted = true;
            }
        }
    }
    if (!names.isEmpty())
        for (TFieldsData& d : *FieldsData)
            if (!names.contains(d.FieldName, Qt::CaseInsensitive)) d.Visible = false;
}

// Fields are made by the open, so the saved positions are given to them right after it.
void TXBQuery::applySavedOrder() {
    if (!DBNGride || !FieldsData || FieldsData->empty()) return;
    const TXBColumnLayout layout = DBNGride->SavedColumnLayout();
    if (!layout.HasOrder || !layout.SavedNames) return;
    for (int k = 0; k < layout.SavedNames->size(); ++k)
        if (TField* f = FindField(layout.SavedNames->at(k))) f->SetIndex(k);
}

void TXBQuery::applyFieldsData() {
    if (!FieldsData || FieldsData->empty() || FieldCount() < 2) return;
    for (int i = 0; i < FieldCount(); ++i) {
        TField* f = Fields(i);
        bool found = false;
        for (const TFieldsData& d : *FieldsData) {
            if (!sameName(d.FieldName, f->FieldName())) continue;
            found = true;
            if (f->Tag() == 0) {
                if (d.DataType == QLatin1String("N")) f->SetDisplayWidth(13);
                if (d.DataType == QLatin1String("D")) f->SetDisplayWidth(10);
            }
            f->SetDisplayLabel(d.DisplayName);
            if (d.DisplayWidth > 0) f->SetDisplayWidth(d.DisplayWidth);
            f->SetVisible(d.Visible);
            if (d.DisplayWidth == -1) {
                f->SetVisible(true);
                f->SetDisplayWidth(0);
            }
        }
        if (!found) f->SetVisible(false);
    }
}

// ---- appending ----

// Refuses when the master's row is locked by its status; `what` ends the message.
void TXBQuery::refuseUnderLockedMaster(const QString& what) const {
    const TXBQuery* master = QyMaster.data();
    if (!master || !master->ActiveStatus) return;
    const QString status = master->statusText();
    switch (master->lockOf(status)) {
    case Lock::Closed:
        refuse(QStringLiteral("主档纪录状态为：  “") + status + QStringLiteral(" ”  ") + what);
    case Lock::NotOpen:
        refuse(QStringLiteral("主档纪录状态为： “ ") + status + QStringLiteral(" ”") + what);
    case Lock::None:
        break;
    }
}

void TXBQuery::insertGuard() {
    if (QyMaster && QyMaster->IsEmpty())
        refuse(QStringLiteral("主数据库页面没有数据纪录，从数据页面不能有新的纪录"));
    refuseUnderLockedMaster(QStringLiteral("的从档不能增加新记录"));
    if (!SkipCheck) focusActiveControl();
}

void TXBQuery::XBQueryAppend() {
    if (XBDS && SkipCheck) XBDS->ActiveColor = false;
    bool applied = false;
    try {
        Append();
        if (CheckData)
            for (TCheckData& c : *CheckData)
                for (TCheckFieldsData& e : c.Fields)
                    e.OldValue.clear();
        updateGrids();
        applied = applyInsertDefaults(false);
    } catch (...) {
        if (isEditing(this)) Cancel();
        updateGrids();
        throw;
    }
    if (!applied) {
        ShowErrorMessage(QStringLiteral("数据插入错误"));
        updateGrids();
        throw EAbort();
    }
}

bool TXBQuery::applyInsertDefaults(bool numberingOnly, const QString& onlyField) {
    if (!InsertData) return true;
    for (const TInsertData& e : *InsertData) {
        if (!onlyField.isEmpty() && !sameName(e.FieldName, onlyField)) continue;
        if (!applyInsertDefault(e, numberingOnly)) return false;
    }
    return true;
}

bool TXBQuery::hasAutomaticNumber(const QString& fieldName) const {
    if (!InsertData || fieldName.isEmpty()) return false;
    for (const TInsertData& e : *InsertData)
        if (sameName(e.FieldName, fieldName) && isAutomaticKind(e.Kind)) return true;
    return false;
}

bool TXBQuery::applyInsertDefault(const TInsertData& e, bool numberingOnly) {
    const QString kind = e.Kind.toUpper();
    const auto emptyValue = [&] {
        ShowInfoMessage(e.DisplayName + QStringLiteral("字段需插入的值是空的"));
        Cancel();
        return false;
    };
    if (kind == QLatin1String("A") || kind == QLatin1String("L") || kind == QLatin1String("B")) {
        if (numberingOnly) return true;
        if (kind == QLatin1String("B")) {
            if (!e.SourceDataSet) return false;
            FieldByName(e.FieldName)->SetAsString(e.SourceDataSet->FieldByName(e.Value)->AsString());
            return true;
        }
        if (e.Value.isEmpty()) return emptyValue();
        if (kind == QLatin1String("A"))
            FieldByName(e.FieldName)->SetAsString(e.Value);
        else
            FieldByName(e.FieldName)->SetAsBoolean(e.Value == QStringLiteral("是"));
        return true;
    }
    if (kind == QLatin1String("T")) {
        const QDateTime now = QDateTime::currentDateTime();
        FieldByName(e.FieldName)
            ->SetAsString(
                tableName.trimmed().isEmpty()
                    ? e.Prefix + now.toString(QStringLiteral("yyMMddhhmmss"))
                    : XBFreeTimestampId(DatabaseName(), tableName.trimmed(), e.FieldName, e.Prefix, now));
        return true;
    }
    if (kind != QLatin1String("C") && kind != QLatin1String("Y") && kind != QLatin1String("M") &&
        kind != QLatin1String("D"))
        return false;
    TField* field = FindField(e.FieldName);
    if (!field) return true;
    if (tableName.trimmed().isEmpty()) {
        ShowInfoMessage(objectName() + QStringLiteral("必须有一个表名"));
        return false;
    }
    if (kind == QLatin1String("D") && DayText.isEmpty()) {
        ShowInfoMessage(QStringLiteral("没有Day值"));
        return false;
    }
    const int d = XBNumberingDateLength(kind);
    const QString datePart = kind == QLatin1String("Y")   ? YearMonthText.left(4)
                             : kind == QLatin1String("M") ? YearMonthText
                             : kind == QLatin1String("D") ? DayText
                                                          : QString();
    const TXBBoundSql st =
        XBNumberingStatement(kind, e.FieldName, tableName, e.Prefix, e.Width, datePart, e.Condition);
    const QString largest = SelectString(DatabaseName(), st.sql, st.params);
    const QString serial =
        (kind == QLatin1String("C") || e.Width > 0) ? XBNextSerial(largest, e.Width, e.Width - d) : QString();
    if (serial.isEmpty()) return emptyValue();
    field->SetAsString(e.Prefix + datePart + serial);
    return true;
}

// ---- editing ----

void TXBQuery::editGuard() {
    if (XBDS && SkipCheck) XBDS->ActiveColor = false;
    if (!SkipCheck) {
        if (ActiveStatus) {
            const QString status = statusText();
            if (lockOf(status) != Lock::None)
                refuse(QStringLiteral("状态为： “ ") + status + QStringLiteral(" ”  ") +
                       QStringLiteral("的记录不能编辑"));
        }
        refuseUnderLockedMaster(QStringLiteral("的记录不能编辑"));
        focusActiveControl();
    }
    if (CheckData) {
        for (TCheckData& c : *CheckData) {
            if (!FindField(c.KeyField) || c.SelectSql.trimmed().isEmpty()) continue;
            for (TCheckFieldsData& e : c.Fields)
                if (!e.FieldName.isEmpty() && !e.ColumnName.isEmpty())
                    e.OldValue = FieldByName(e.FieldName)->AsString();
        }
    }
}

void TXBQuery::fillOldValues() {
    oldValues.clear();
    for (int i = 0; i < FieldCount(); ++i)
        oldValues.insert(Fields(i)->FieldName().toUpper(), Fields(i)->AsString());
}

void TXBQuery::XBQueryEdit() {
    if (XBDS && SkipCheck) XBDS->ActiveColor = false;
    Edit();
    updateGrids();
    fillOldValues();
    if (SkipCheck) return;
    if (skipEditDefaultsOnce) {
        skipEditDefaultsOnce = false;
    } else if (EditData) {
        for (const TEditData& e : *EditData)
            FieldByName(e.FieldName)->SetAsString(e.Value);
    }
    if (QWidget* window = ownerWindow(); window && !ActiveControl.isEmpty()) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            auto* c = dynamic_cast<TXBStateControl*>(w);
            if (c && sameName(w->objectName(), ActiveControl)) {
                c->SetShownColor(ColorOnFocus);
                break;
            }
        }
    }
}

// ---- validation ----

bool TXBQuery::validate() {
    return validateFields() && runChecks();
}

bool TXBQuery::validateFields() {
    if (!FieldsData) return true;
    for (const TFieldsData& d : *FieldsData) {
        TField* f = FindField(d.FieldName);
        if (!f) continue;
        const QString text = f->AsString();
        const QString trimmed = text.trimmed();
        QString message;
        if (d.Required && text.isEmpty()) {
            message = d.DisplayName + QStringLiteral("必须有一个值");
        } else if (d.DataType == QLatin1String("N") && !trimmed.isEmpty()) {
            bool ok = false;
            trimmed.toDouble(&ok);
            if (!ok) message = d.DisplayName + QStringLiteral("是错误的数据");
        } else if (d.DataType == QLatin1String("D") && !trimmed.isEmpty()) {
            const QDate date = textToDate(trimmed);
            if (!date.isValid())
                message = d.DisplayName + QStringLiteral("是错误的数据");
            else if (dateToText(date) != text)
                f->SetAsString(dateToText(date));
        }
        if (!message.isEmpty()) {
            ShowInfoMessage(message);
            focusBoundControl(d.FieldName);
            return false;
        }
    }
    return true;
}

// The check's statement with its values bound; an empty text when the check does not apply.
TXBQuery::CheckStatement TXBQuery::checkStatement(const TCheckData& c) const {
    CheckStatement out;
    if (!FindField(c.KeyField)) return out;
    const bool isNew = State() == TDataSetState::dsInsert;
    QStringList conditions;
    int n = 0;
    for (const TCheckFieldsData& e : c.Fields) {
        if (e.FieldName.isEmpty() || e.ColumnName.isEmpty()) continue;
        const QString current = FieldByName(e.FieldName)->AsString();
        const QString value = e.FixedValue.isEmpty() ? current : e.FixedValue;
        if (value.isEmpty() && c.SkipWhenEmpty) return {};
        if (isNew || current != e.OldValue) out.changed = true;
        const QString column = checkedColumn(e.ColumnName, c.SelectSql);
        if (value.isEmpty()) {
            conditions << column + QStringLiteral(" IS NULL"); // an empty text is stored as NULL
            continue;
        }
        const QString param = QStringLiteral("CHECK_VALUE_%1").arg(++n);
        conditions << column + QStringLiteral(" = :") + param;
        out.statement.params.insert(param, checkValue(value, e.DataType));
    }
    out.statement.sql = c.SelectSql + conditions.join(QStringLiteral(" and ")) + c.ExtraCondition;
    return out;
}

bool TXBQuery::runChecks() {
    if (!CheckData || CheckData->empty()) return true;
    // True when the statement found a row; empty after the message of a failed statement.
    const auto run = [this](const TXBBoundSql& st, QString* first) -> std::optional<bool> {
        try {
            const std::unique_ptr<TQuery> r = OpenSql(DatabaseName(), st.sql, st.params);
            if (r->IsEmpty()) return false;
            if (first && r->FieldCount() > 0) *first = r->Fields(0)->AsString();
            return true;
        } catch (const std::exception&) {
            ShowInfoMessage(QStringLiteral("数据库操作过程发生错误"));
            return std::nullopt;
        }
    };
    for (const TCheckData& c : *CheckData) {
        if (c.SelectSql.trimmed().isEmpty()) continue;
        CheckStatement st = checkStatement(c);
        if (st.statement.sql.isEmpty()) continue;
        if (c.MustBeNew && !st.changed) continue;
        QString first;
        std::optional<bool> found = run(st.statement, &first);
        if (!found) return false;
        bool passed;
        if (c.MustBeNew) {
            passed = !*found;
            // A number taken meanwhile by another window: number the new row once more.
            if (!passed && State() == TDataSetState::dsInsert && hasAutomaticNumber(c.KeyField)) {
                if (!applyInsertDefaults(true, c.KeyField)) return false;
                st = checkStatement(c);
                found = run(st.statement, nullptr);
                if (!found) return false;
                passed = !*found;
            }
        } else {
            passed = *found;
            if (passed && !c.CopyToField.isEmpty()) FieldByName(c.CopyToField)->SetAsString(first);
        }
        if (passed) continue;
        const QString key = boundKey(st.statement);
        if (c.AskOnFail && (confirmedCheck == key || AskConfirm(c.Message))) {
            confirmedCheck = key;
            continue;
        }
        if (c.AskOnFail)
            confirmedCheck.clear();
        else if (!c.Message.isEmpty())
            ShowInfoMessage(c.Message);
        if (c.FocusControl)
            c.FocusControl->setFocus();
        else
            focusBoundControl(c.KeyField);
        return false;
    }
    return true;
}

// ---- writing by key ----

// The key columns: the terms "COL = :OLD_COL" of the WHERE part of the window's modify
// statement whose column is a data field here.
QStringList TXBQuery::keyColumns() const {
    QStringList out;
    const TUpdateSQL* update = UpdateObject();
    if (!update) return out;
    const QString modify = update->ModifySQL.join(QLatin1Char(' ')).toUpper();
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"));
    const QRegularExpressionMatch w = where.match(modify);
    if (!w.hasMatch()) return out;
    static const QRegularExpression term(QStringLiteral("([A-Z_][A-Z0-9_]*)\\s*=\\s*:OLD_[A-Z0-9_]+"));
    auto it = term.globalMatch(modify, w.capturedEnd());
    while (it.hasNext()) {
        const QString column = it.next().captured(1);
        const TField* f = FindField(column);
        if (f && f->FieldKind() == TFieldKind::fkData && !out.contains(column)) out << column;
    }
    return out;
}

// "COL = :KEY_VALUE_n" for every key column, bound to the field's value (a new row) or to its
// text when editing began; numbers as numbers, dates as dates, the rest as text.
TXBBoundSql TXBQuery::keyCondition() const {
    TXBBoundSql out;
    const bool isNew = State() == TDataSetState::dsInsert;
    QStringList terms;
    for (const QString& column : keyColumns()) {
        const TField* f = FindField(column);
        const QVariant value = typedValue(isNew ? f->AsString() : oldValues.value(column), f->DataType());
        if (value.isNull()) {
            terms << column + QStringLiteral(" IS NULL");
            continue;
        }
        const QString param = QStringLiteral("KEY_VALUE_%1").arg(terms.size() + 1);
        terms << column + QStringLiteral(" = :") + param;
        out.params.insert(param, value);
    }
    out.sql = terms.join(QStringLiteral(" AND "));
    return out;
}

// The internal query over `head` + the table + "  WHERE " + the key, its values bound.
void TXBQuery::prepareByKey(const QString& head, const TXBBoundSql& key) {
    inner->Close();
    inner->SetDatabaseName(DatabaseName());
    inner->SetSQL(head + tableName + QStringLiteral("  WHERE ") + key.sql);
    for (auto it = key.params.begin(); it != key.params.end(); ++it)
        inner->ParamByName(it.key())->SetValue(it.value());
}

// Reads the table's row of the key; its columns are given also when there is none.
bool TXBQuery::readRow(const TXBBoundSql& key, QStringList* columns, db::Cells* values) {
    prepareByKey(QStringLiteral("SELECT * FROM "), key);
    inner->Open();
    const bool found = !inner->IsEmpty();
    if (columns) *columns = inner->FieldNames();
    if (values) {
        values->clear();
        for (int i = 0; i < inner->FieldCount(); ++i)
            values->push_back(found ? inner->storedValue(inner->Fields(i)) : QVariant());
    }
    inner->Close();
    return found;
}

bool TXBQuery::writeByKey(TXBBoundSql key) {
    TQuery::DoBeforePost(); // the window's handler, once
    ownWrite = true;
    const bool inserting = State() == TDataSetState::dsInsert;
    try {
        TTransaction transaction(Database());
        QStringList columns;
        db::Cells row;
        bool found = readRow(key, &columns, &row);
        if (found && inserting) {
            // Never overwrite: a key column numbered automatically is numbered once more.
            for (const QString& column : keyColumns()) {
                if (!hasAutomaticNumber(column)) continue;
                if (!applyInsertDefaults(true, column)) return false;
                key = keyCondition();
                found = readRow(key, nullptr, nullptr);
                break;
            }
            if (found) {
                DatabaseErrorText(EDatabaseError(DbErrorCode::DuplicateKey, SQLITE_CONSTRAINT_PRIMARYKEY,
                                                 QStringLiteral("Key violation")));
                return false;
            }
        }
        if (!found && !inserting) {
            if (SkipCheck) Cancel();
            ShowInfoMessage(QStringLiteral("该记录已被其它用户删除或在其它窗口被删除"));
            return false;
        }
        db::Cells values = found ? row : db::Cells(columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            const TField* f = FindField(columns[i]);
            if (f && f->FieldKind() == TFieldKind::fkData) values[i] = storedValue(f);
        }
        ApplyCachedChange(inserting ? TUpdateKind::ukInsert : TUpdateKind::ukModify, columns,
                          inserting ? db::Cells(columns.size()) : row, values);
        if (inserting && !readRow(key, nullptr, nullptr)) {
            ShowInfoMessage(
                QStringLiteral("数据保存过程发生错误,可能数据库索引已损坏，请先修复损坏的数据库索引"));
            return false;
        }
        transaction.Commit();
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        ShowInfoMessage(QStringLiteral("数据保存过程发生错误"));
        return false;
    }
}

void TXBQuery::ApplyCachedChange(TUpdateKind kind, const QStringList& columns, const db::Cells& oldValues,
                                 const db::Cells& newValues) {
    const TUpdateSQL* update = UpdateObject();
    const QStringList* lines = !update                         ? nullptr
                               : kind == TUpdateKind::ukInsert ? &update->InsertSQL
                               : kind == TUpdateKind::ukModify ? &update->ModifySQL
                                                               : &update->DeleteSQL;
    TQuery::ApplyCachedChange(kind, columns, oldValues, newValues);
    if (!lines || lines->join(QLatin1Char(' ')).trimmed().isEmpty()) return;
    if (sqlite3_changes(Database().Handle()) == 0)
        throw EDatabaseError(DbErrorCode::Locked, 0, QStringLiteral("No row was changed"), lines->join('\n'));
}

// Posts the row just written into the result set, without the window's BeforePost again.
void TXBQuery::postOwnRow() {
    ownWrite = true;
    thenAlways(
        [this] {
            Post();
            CommitUpdates();
        },
        [this] { ownWrite = false; });
}

// ---- saving and cancelling ----

void TXBQuery::XBQuerySave() {
    if (!isEditing(this)) throw EAbort();
    Saved = false;
    ownWrite = false;
    if (XBDS && SkipCheck) XBDS->ActiveColor = false;
    if (!ControlsDisabled()) emit updateRecordRequested(); // bound controls hand over pending text
    thenAlways(
        [this] {
            if (!SkipCheck && !validate()) throw EAbort();
            const TXBBoundSql key = keyCondition();
            if (CachedUpdates() && !CacheOnly) {
                if (!tableName.isEmpty() && !key.sql.isEmpty()) {
                    if (!writeByKey(key)) throw EAbort();
                    Saved = true;
                    postOwnRow();
                } else {
                    Post();
                    ApplyUpdates();
                    CommitUpdates();
                    Saved = true;
                }
            } else {
                Post();
                if (CachedUpdates()) CommitUpdates(); // the result set only
                Saved = true;
            }
        },
        [this] { endOfOperation(true); });
}

void TXBQuery::XBQueryCancel() {
    const bool disable = !SkipCheck;
    thenAlways([this] { Cancel(); }, [this, disable] { endOfOperation(disable); });
}

// After every save, cancel and delete: grids by the new state, colours on, footers recalculated
// with the current row kept, one-shot flags cleared.
void TXBQuery::endOfOperation(bool disableControls) {
    SkipCheck = false;
    CacheOnly = false;
    ownWrite = false;
    confirmedCheck.clear();
    updateGrids();
    if (XBDS) XBDS->ActiveColor = true;
    if (!DBNGride || !Active() || isEditing(this) || !DBNGride->FooterSumsActive()) return;
    const TBookmark mark = GetBookmark();
    if (disableControls) DisableControls();
    opening = true;
    thenAlways(
        [&] {
            DBNGride->RecalculateFooters();
            if (mark && BookmarkValid(mark)) GotoBookmark(mark);
        },
        [&] {
            opening = false;
            if (disableControls) EnableControls();
        });
}

// ---- deleting ----

void TXBQuery::XBQueryDelete() {
    Saved = false;
    ownWrite = false;
    thenAlways(
        [this] {
            if (!Active() || IsEmpty()) throw EAbort();
            if (ActiveStatus && !CacheOnly && !SkipCheck) {
                const QString status = statusText();
                switch (lockOf(status)) {
                case Lock::Closed:
                    refuse(QStringLiteral("状态为：  “ ") + status + QStringLiteral(" ”  ") +
                           QStringLiteral(" 的记录不能删除"));
                case Lock::NotOpen:
                    refuse(QStringLiteral("状态为： “ ") + status + QStringLiteral(" ”  ") +
                           QStringLiteral(" 的记录不能删除"));
                case Lock::None:
                    break;
                }
            }
            if (TXBQuery* master = QyMaster.data(); master && master->ActiveStatus) {
                const QString status = master->statusText();
                if (master->lockOf(status) != Lock::None)
                    refuse(QStringLiteral("主档纪录状态为： “ ") + status + QStringLiteral(" ”  ") +
                           QStringLiteral(" 的记录不能删除"));
            }
            if (!NoAskDelete && !AskConfirm(QStringLiteral("请确认是否删除"))) throw EAbort();
            NoAskDelete = false;
            fillOldValues();
            if (CachedUpdates() && !CacheOnly) {
                deleteFromDatabase(keyCondition());
                ownDelete = true;
                thenAlways([this] { Delete(); }, [this] { ownDelete = false; });
                CommitUpdates();
                endOfOperation(!SkipCheck);
            } else {
                Delete();
                if (CachedUpdates()) CommitUpdates(); // the result set only
            }
            Saved = true;
        },
        [this] {
            SkipCheck = false;
            CacheOnly = false;
            NoAskDelete = false;
        });
}

// The key DELETE (or the window's delete statement without a key) and the window's BeforeDelete
// handler in one transaction; foreign keys are checked at the commit, so either may go first.
void TXBQuery::deleteFromDatabase(const TXBBoundSql& key) {
    TDatabase& database = Database();
    try {
        TTransaction transaction(database);
        database.Execute(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        if (!tableName.isEmpty() && !key.sql.isEmpty()) {
            prepareByKey(QStringLiteral("DELETE FROM "), key);
            inner->ExecSQL();
            if (inner->RowsAffected() == 0)
                throw EDatabaseError(DbErrorCode::Locked, 0, QStringLiteral("No row was deleted"),
                                     inner->SQLText());
        } else {
            QStringList columns;
            db::Cells row;
            for (int i = 0; i < FieldCount(); ++i) {
                if (Fields(i)->FieldKind() != TFieldKind::fkData) continue;
                columns << Fields(i)->FieldName();
                row.push_back(storedValue(Fields(i)));
            }
            ApplyCachedChange(TUpdateKind::ukDelete, columns, row, {});
        }
        TQuery::DoBeforeDelete(); // the window's dependent deletes
        transaction.Commit();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        ShowInfoMessage(QStringLiteral("数据删除过程发生错误"));
        throw EAbort();
    }
}

// ---- auditing ----

void TXBQuery::XBQueryVerify(const QString& newStatus) {
    if (!Active() || IsEmpty()) return;
    SkipCheck = true;
    DisableControls();
    thenAlways(
        [&] {
            XBQueryEdit();
            FieldByName(QStringLiteral("STATUS"))->SetAsString(newStatus);
            FieldByName(QStringLiteral("VERIFY_NAME"))->SetAsString(CurrentUser);
            FieldByName(QStringLiteral("VERIFY_DATE"))->SetAsString(TodayText);
            XBQuerySave();
            SkipCheck = false;
        },
        [this] {
            SkipCheck = false;
            if (isEditing(this)) XBQueryCancel();
            EnableControls();
        });
}
