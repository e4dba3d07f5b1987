#include "core/XBQuery.h"

#include "core/ErrorHandler.h"
#include "core/Messages.h"
#include "core/XBNumbering.h"
#include "core/XBQuery_p.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"

#include <QRegularExpression>
#include <sqlite3.h>
#include <vector>

// TXBQuery's writes by key: the key of the row, reading it back, the window's insert or modify
// statement in one transaction, and the key DELETE with the window's dependent deletes.

using namespace xbquery;

namespace {
// Two stored values are the same value (nulls of any kind alike).
bool sameStored(const QVariant& a, const QVariant& b) {
    const bool nullA = !a.isValid() || a.isNull(), nullB = !b.isValid() || b.isNull();
    return nullA || nullB ? nullA == nullB : a == b;
}
} // namespace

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
            values->push_back(found ? inner->Fields(i)->StoredValue() : QVariant());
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
        // A row changed meanwhile (by another window or another copy of the program) is not
        // overwritten: every column this edit changes must still hold what it held when the edit
        // began, or no row is updated; the columns it leaves alone keep what the table holds now.
        db::Cells values = found ? row : db::Cells(columns.size());
        std::vector<int> untouched;
        for (int i = 0; i < columns.size(); ++i) {
            const TField* f = FindField(columns[i]);
            if (!f || f->FieldKind() != TFieldKind::fkData) continue;
            const QVariant now = f->StoredValue();
            if (inserting) {
                values[i] = now;
            } else if (sameStored(f->OldStoredValue(), now)) {
                untouched.push_back(i);
            } else if (sameStored(row[i], f->OldStoredValue())) {
                values[i] = now;
            } else {
                // The operator's edit stays on screen, to be compared with the row read again.
                ShowInfoMessage(QStringLiteral("该记录已被其它用户修改，请重新读取后再保存"));
                return false;
            }
        }
        ApplyCachedChange(inserting ? TUpdateKind::ukInsert : TUpdateKind::ukModify, columns,
                          inserting ? db::Cells(columns.size()) : row, values);
        if (inserting && !readRow(key, nullptr, nullptr)) {
            ShowInfoMessage(
                QStringLiteral("数据保存过程发生错误,可能数据库索引已损坏，请先修复损坏的数据库索引"));
            return false;
        }
        if (AfterWriteInTransaction) AfterWriteInTransaction(this);
        transaction.Commit();
        // The row posted into the result set is the table's row.
        for (int i : untouched)
            FindField(columns[i])->SetStoredValue(row[i]);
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
        throw EDBEngineError(DbErrorCode::Locked, 0, QStringLiteral("No row was changed"), lines->join('\n'));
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
                throw EDBEngineError(DbErrorCode::Locked, 0, QStringLiteral("No row was deleted"),
                                     inner->SQLText());
        } else {
            QStringList columns;
            db::Cells row;
            for (int i = 0; i < FieldCount(); ++i) {
                if (Fields(i)->FieldKind() != TFieldKind::fkData) continue;
                columns << Fields(i)->FieldName();
                row.push_back(Fields(i)->StoredValue());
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
