/*
 * Lets the operator pick a search value and returns it as display text plus an identifier. The
 * list pickers all end in FindPickListValue(), which queries one column of a value table and
 * returns a fixed mark as the identifier; the region, telephone and birthday pickers return an SQL
 * condition instead. Output arguments are written only after OK, so a cancelled pick leaves the
 * caller's values alone. Conditions with placeholders append their values to a shared list, whose
 * order must follow that of the placeholders.
 */
#include "controls/ValueListPickers.h"

#include "controls/CodeTreePickForm.h"
#include "controls/DateForm.h"
#include "controls/FindCondition.h"
#include "controls/SelectClientPhoneForm.h"
#include "controls/SelectForm.h"
#include "controls/XBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/ConditionBuilders.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace {
// The mark returned as id by the numbered columns and the two ENDPRODUCT pickers.
const QString kPicked = QStringLiteral("0");
// The mark returned as id by the pickers that bring their own caption and message.
const QString kFixed = QStringLiteral("G");

// The n-th pick-list column of an entity and its value table; false past the entity's count.
bool numberedPick(int n, int count, const QString& field, const QString& table, QString& value, QString& id,
                  const QString& caption) {
    // Numbers start at 1. The check runs before any SQL is built, so a number past the count never
    // names a table.
    if (n < 1 || n > count) return false;
    // The number goes into both patterns: n = 3 turns TRUCK_TEXT_FIELD%1 into TRUCK_TEXT_FIELD3
    // and XB_TRUCK_TEXT_FIELD%1_TABLE into XB_TRUCK_TEXT_FIELD3_TABLE.
    return FindPickListValue(field.arg(n), table.arg(n), caption, kPicked, value, id);
}
} // namespace

bool FindPickListValue(const QString& field, const QString& table, const QString& caption,
                       const QString& identifier, QString& value, QString& id, const QString& emptyMessage) {
    TSelectForm form;
    form.DBGrid->SetColor(AppEditColor);
    TQuery* q = form.Query_Select;
    q->SetDatabaseName(db::ServerDatabaseName);
    // Column and table names cannot be bound as parameters, so they go through FormatSql, while
    // the typed text is bound as :VALUE. ORDER BY adds the field directly and relies on FormatSql
    // having accepted the same name earlier in this expression.
    q->SetSQL(FormatSql(QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE :VALUE"), {field, table}) +
              QLatin1String(LikeEscapeClause) + QStringLiteral(" ORDER BY ") + field);
    // LikeContains builds the pattern that the escape clause in the statement belongs to; change
    // the two together.
    q->ParamByName(QStringLiteral("VALUE"))->SetAsString(LikeContains(value));
    q->Open();
    // The field is reached once the query is open; its label becomes the caption.
    q->Fields(0)->SetDisplayLabel(caption);
    if (q->IsEmpty()) {
        ShowInfoMessage(emptyMessage.isEmpty() ? QStringLiteral("不能找到符合查找条件的") + caption
                                               : emptyMessage);
        return false;
    }
    ForceFocus(&form);
    if (form.showModal() != ui::mrOk) return false;
    // Reached only after OK. The value is read from the query's current row, so the dialog's grid
    // and this query must stay on the same record.
    id = identifier;
    value = q->Fields(0)->AsString();
    return true;
}

bool FindPickTruckTextField(int n, QString& value, QString& id, const QString& caption) {
    return numberedPick(n, 12, QStringLiteral("TRUCK_TEXT_FIELD%1"),
                        QStringLiteral("XB_TRUCK_TEXT_FIELD%1_TABLE"), value, id, caption);
}
bool FindPickDemandTextField(int n, QString& value, QString& id, const QString& caption) {
    return numberedPick(n, 12, QStringLiteral("DEMAND_TEXT_FIELD%1"),
                        QStringLiteral("XB_DEMAND_TEXT_FIELD%1_TABLE"), value, id, caption);
}
bool FindPickClientTextField(int n, QString& value, QString& id, const QString& caption) {
    // The column has no entity prefix here, only the table does. FindPickPhoneTextField() uses the
    // same column names on its own tables.
    return numberedPick(n, 9, QStringLiteral("TEXT_FIELD%1"), QStringLiteral("XB_CLIENT_TEXT_FIELD%1_TABLE"),
                        value, id, caption);
}
bool FindPickEmployeeTextField(int n, QString& value, QString& id, const QString& caption) {
    return numberedPick(n, 12, QStringLiteral("EMPLOYEE_TEXT_FIELD%1"),
                        QStringLiteral("XB_EMPLOYEE_TEXT_FIELD%1_TABLE"), value, id, caption);
}
bool FindPickServerTextField(int n, QString& value, QString& id, const QString& caption) {
    return numberedPick(n, 12, QStringLiteral("SERVER_TEXT_FIELD%1"),
                        QStringLiteral("XB_SERVER_TEXT_FIELD%1_TABLE"), value, id, caption);
}
bool FindPickPhoneTextField(int n, QString& value, QString& id, const QString& caption) {
    return numberedPick(n, 9, QStringLiteral("TEXT_FIELD%1"), QStringLiteral("XB_PHONE_TEXT_FIELD%1_TABLE"),
                        value, id, caption);
}
bool FindPickEndproductName(QString& value, QString& id, const QString& caption) {
    return FindPickListValue(QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("XB_ENDPRODUCT_NAME_TABLE"),
                             caption, kPicked, value, id);
}
bool FindPickEndproductStandard(QString& value, QString& id, const QString& caption) {
    return FindPickListValue(QStringLiteral("ENDPRODUCT_STANDARD"),
                             QStringLiteral("XB_ENDPRODUCT_STANDARD_TABLE"), caption, kPicked, value, id);
}
bool FindPickAwakeName(QString& value, QString& id) {
    return FindPickListValue(QStringLiteral("AWAKE_NAME"), QStringLiteral("XB_CLIENT_AWAKE_NAME_TABLE"),
                             QStringLiteral("提醒内容"), kFixed, value, id,
                             QStringLiteral("提醒内容资料数据库中找不到符合查找条件的提醒内容"));
}
bool FindPickAwakeResult(QString& value, QString& id) {
    return FindPickListValue(QStringLiteral("AWAKE_RESULT"), QStringLiteral("XB_CAR_AWAKE_RESULT_TABLE"),
                             QStringLiteral("处理结果"), kFixed, value, id,
                             QStringLiteral("处理结果资料数据库中找不到符合查找条件的处理结果"));
}
bool FindPickAdjunctRepairDate(QString& value, QString& id) {
    return FindPickListValue(QStringLiteral("ADJUNCT_REPAIR_DATE"),
                             QStringLiteral("XB_ADJUNCT_REPAIR_DATE_TABLE"), QStringLiteral("保修期限"),
                             kFixed, value, id,
                             QStringLiteral("保修期限资料数据库不能找不到符合条件的保修期限"));
}

bool FindPickRegionCondition(TCodeTreePickForm* picker, QString& value, QString& id, const QString& alias) {
    // The caller owns the picker and may pass null, which counts as nothing picked.
    if (!picker) return false;
    ForceFocus(picker);
    if (picker->showModal() != ui::mrOk) return false;
    value = picker->SelectName;
    // The identifier is a finished condition on the region code, not the code itself, and the
    // level of the chosen node goes into it.
    id = RegionPrefixCondition(picker->SelectID, picker->SelectedLevel(), alias);
    return true;
}

bool FindInputPhoneCondition(QString& value, QString& id, QVariantList& params, const QString& alias) {
    TSelectClientPhoneForm form;
    if (form.showModal() != ui::mrOk) return false;
    const QString n = form.PhoneEdit()->text().trimmed();
    // With alias "C" the column becomes C.CLIENT_PHONE_NEW; without one it stands alone, with no
    // leading dot.
    const QString column =
        (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QStringLiteral("CLIENT_PHONE_NEW");
    const TFindCondition c = PhoneWordCondition(column, n);
    value = n;
    id = c.Text;
    // Appended, not assigned, since the list may already hold the values of earlier conditions.
    params << c.Params;
    return true;
}

bool BirthdayCondition(QString& dateText, QString& condition, QVariantList& params, const QString& column,
                       TSqlType) {
    // The column is checked before the window opens, so a refused name raises its error before the
    // operator has picked anything.
    const QString checked = FormatSql(QStringLiteral("%1"), {column});
    TDateForm form;
    ForceFocus(&form);
    if (form.showModal() != ui::mrOk) return false;
    const QDate date = form.CalendarDate();
    dateText = dateToText(date);
    // arg() replaces both occurrences of %1 with the column; the question marks stay for the bound
    // numbers.
    condition = QStringLiteral(" (EXTRACT(MONTH FROM %1) = ? AND EXTRACT(DAY FROM %1) = ?) ").arg(checked);
    // Month first, then day, as in the condition. Picking 2024-03-08 appends 3 and 8 and so
    // matches that day in every year; the year survives only in dateText.
    params << date.month() << date.day();
    return true;
}
