/*
 * Equips a complaint query with its extra fields, default values, checks and event handlers, and
 * gives it a cascading delete. SetupTruckQuery fills a rules object owned by the caller and leaves
 * the query pointing into it; before each insert or edit the handlers renew the user and date in
 * that object and then apply the defaults. DeclareTruckQueryFields is separate because it needs a
 * closed query. ResetTruckLayouts works on the database alone and touches no open query.
 */
#include "complaints/TruckQuery.h"

#include "complaints/ComplaintFieldDictionary.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/SqlFunctions.h"
#include "core/XBQuery.h"
#include "base/XBBaseForm.h"
#include "platform/db/Database.h"
#include "records/AttachmentFiles.h"
#include "records/CascadeDeletion.h"
#include "records/FieldDictionary.h"
#include "records/TableUpdateSql.h"

#include <memory>

namespace {
const QString kRecordId = QStringLiteral("TRUCK_RECORD_ID");
const QString kClientRecordId = QStringLiteral("CLIENT_RECORD_ID");

// The select text ends in "WHERE ", leaving the condition on the given fields to be added when the
// check runs. With mustBeNew a found row is the error; without it a missing row is. Field and
// column share one name.
TCheckData check(const QString& keyField, const QString& select, const QStringList& fields,
                 const QString& message, bool mustBeNew) {
    TCheckData c;
    for (int i = 0; i < fields.size(); ++i) {
        c.Fields[i].FieldName = fields[i];
        c.Fields[i].ColumnName = fields[i];
        c.Fields[i].DataType = QStringLiteral("C");
    }
    c.KeyField = keyField;
    c.SelectSql = select;
    c.Message = message;
    c.MustBeNew = mustBeNew;
    return c;
}

// The date as text, the separator and the time, of the record at `row`.
void dateTime(TXBQuery& query, const QString& name, const QString& date, const QString& time,
              const QString& separator) {
    TField* f = query.AddField(name, TFieldType::ftString, 17, TFieldKind::fkCalculated);
    // The names are captured by value because the function outlives this call. A date
    // "2024-03-05", a space and a time "08:30" give "2024-03-05 08:30"; a missing field counts as
    // empty text, while the separator always remains.
    f->Calculate = [date, time, separator](const TDataSet& ds, int row) -> QVariant {
        const TField* d = ds.FindField(date);
        const TField* t = ds.FindField(time);
        return (d ? ds.CellText(row, d) : QString()) + separator + (t ? ds.CellText(row, t) : QString());
    };
}

// The values of the append and edit defaults that follow the logged-on user and the day.
void refreshDefaults(TTruckQueryRules& rules) {
    // Entries are matched by field name, so the record number, the status and an automatic
    // complaint number are left as they were set up.
    for (TInsertData& d : rules.Inserts) {
        if (d.FieldName == QLatin1String("CREATE_NAME")) d.Value = UserName;
        if (d.FieldName == QLatin1String("CREATE_DATE")) d.Value = Today;
    }
    for (TEditData& d : rules.Edits) {
        if (d.FieldName == QLatin1String("EDIT_NAME")) d.Value = UserName;
        if (d.FieldName == QLatin1String("EDIT_DATE")) d.Value = Today;
    }
}

} // namespace

void DeclareTruckQueryFields(TXBQuery& query, TDataSet* regions, const QString& separator) {
    // This field stands for all three: if it exists, the call does nothing, and the regions and
    // separator of the first call remain.
    if (query.FindField(QStringLiteral("TRUCK_DATE_TIME"))) return;
    TField* region =
        query.AddField(QStringLiteral("CLIENT_REGION_NAME"), TFieldType::ftString, 20, TFieldKind::fkLookup);
    // May be null at this point; the list form assigns the dataset when it is shown.
    region->LookupDataSet = regions;
    region->KeyFields = region->LookupKeyFields = QStringLiteral("CLIENT_REGION_ID");
    region->LookupResultField = QStringLiteral("CLIENT_REGION_NAME");
    dateTime(query, QStringLiteral("TRUCK_DATE_TIME"), QStringLiteral("TRUCK_DATE"),
             QStringLiteral("TRUCK_TIME"), separator);
    dateTime(query, QStringLiteral("FINISH_DATE_TIME"), QStringLiteral("FINISH_DATE"),
             QStringLiteral("FINISH_TIME"), separator);
}

void SetupTruckQuery(TXBQuery& query, TTruckQueryRules& rules, const QString& keyPrefix) {
    SetTableUpdateSql(rules.Update, TruckTableName, {kRecordId});
    // Read once. A later change of the setting has no effect on a query that is already set up.
    rules.AutoTruckId = IsSettingOn(TruckNumberingSetting);
    rules.Inserts = {NumberedInsertData(kRecordId, QStringLiteral("T"), 12, keyPrefix),
                     FixedInsertData(QStringLiteral("CREATE_NAME"), {}),
                     FixedInsertData(QStringLiteral("CREATE_DATE"), {}),
                     FixedInsertData(QStringLiteral("STATUS"), TruckOpenStatus)};
    // Without automatic numbering there is no default for TRUCK_ID.
    if (rules.AutoTruckId)
        rules.Inserts.push_back(NumberedInsertData(QStringLiteral("TRUCK_ID"), QStringLiteral("Y"), 10));
    rules.Edits = {{QStringLiteral("EDIT_NAME"), {}}, {QStringLiteral("EDIT_DATE"), {}}};
    // Fills in the creator, editor and dates that were left blank just above.
    refreshDefaults(rules);
    // The positions matter: the list form rewrites the message of entry 0, and entry 1 receives
    // its CopyToField below.
    rules.Checks = {
        check(QStringLiteral("TRUCK_ID"), QStringLiteral("SELECT TRUCK_ID FROM XB_CLIENT_TRUCK_TABLE WHERE "),
              {QStringLiteral("TRUCK_ID")}, QStringLiteral("客户投诉编号重复"), true),
        check(QStringLiteral("CLIENT_ID"),
              QStringLiteral("SELECT CLIENT_RECORD_ID FROM XB_CLIENT_TABLE WHERE "),
              {QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_NAME")},
              QStringLiteral("没有该客户编号和客户名称的客户资料,错误的客户编号或客户名称"), false),
        check(kRecordId, QStringLiteral("SELECT TRUCK_RECORD_ID FROM XB_CLIENT_TRUCK_TABLE WHERE "),
              {kRecordId}, QStringLiteral("纪录编号重复"), true)};
    // The client check also supplies the link: the CLIENT_RECORD_ID it selects goes into the
    // complaint, so the user enters only the client's number and name.
    rules.Checks[1].CopyToField = kClientRecordId;

    query.SetTableName(TruckTableName);
    query.SetCachedUpdates(true);
    // From here on the query holds addresses inside rules, and the handlers below hold a reference
    // to it, so the object must neither move nor be destroyed while the query is in use.
    query.SetUpdateObject(&rules.Update);
    query.ActiveStatus = true;
    query.SetStatusEditValue(TruckOpenStatus);
    query.XBQuerySetCheckData(&rules.Checks);
    query.XBQuerySetInsertData(&rules.Inserts);
    query.XBQuerySetEditData(&rules.Edits);

    // The handler already present is copied into the new one and runs first. Windows must
    // therefore assign theirs before this call, since a later assignment would replace the
    // wrapper, and a second call would wrap it twice.
    for (TDataSetNotifyEvent* event : {&query.BeforeInsert, &query.BeforeEdit}) {
        const TDataSetNotifyEvent window = *event;
        *event = [window, &query, &rules](TDataSet* ds) {
            if (window) window(ds);
            // The server's time is loaded before the defaults are refreshed, and these are
            // refreshed before they are applied; in another order a record could get the values of
            // an earlier day.
            LoadServerDateTime();
            refreshDefaults(rules);
            XBSetupQueryDefaults(&query, false);
        };
    }
    // The window's handler is kept for the end, so it sees the date and time already set and can
    // overwrite them.
    const TDataSetNotifyEvent windowAfterInsert = query.AfterInsert;
    query.AfterInsert = [windowAfterInsert](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("TRUCK_DATE"))->SetAsString(Today);
        ds->FieldByName(QStringLiteral("TRUCK_TIME"))->SetAsString(NowTime);
        if (windowAfterInsert) windowAfterInsert(ds);
    };
}

void InstallTruckDeletion(TXBQuery& query) {
    // Each entry names one table of dependent rows and the message for a failed delete; another
    // dependent table would be a further entry.
    auto rows = [] {
        return QList<TOwnedRows>{
            {TruckDocumentTable,
             QStringLiteral("该") + TruckTitle + QStringLiteral("的电子文档记录删除过程发生错误"),
             QStringLiteral("FILE_RECORD_ID"), QStringLiteral("FILE_TITLE_NAME"),
             QStringLiteral("XB_CLIENT_TRUCK_TABLE")}};
    };
    InstallCascadeDeletion(query, kRecordId, rows);
}

// The three layout tables are emptied for all users, each by its own statement. The insert then
// adds a mark for each user whose STOP_RIGHT is '有效', and its NOT EXISTS skips those already
// marked, so repeated resets do not pile up rows.
void ResetTruckLayouts() {
    for (const char* table :
         {"SYS_SELECT_CLIENT_TRUCK_TABLE", "SYS_CLIENT_TRUCK_QUERY_TABLE", "SYS_CLIENT_TRUCK_TABLE"})
        ExecSqlFormat(db::ServerDatabaseName, QStringLiteral("DELETE FROM %1"), {QString::fromLatin1(table)});
    // The visits write their own mark into the same table, which has no key.
    ExecSql(
        db::ServerDatabaseName,
        QStringLiteral("INSERT INTO SYS_DBGRID_UPDATE_TABLE (USE_ID, DBGRID_NAME) SELECT USE_ID, "
                       "'GTRUCK_SHOW_NAME' FROM SYS_USER_TABLE U where  STOP_RIGHT ='有效' AND NOT EXISTS "
                       "(SELECT 1 FROM SYS_DBGRID_UPDATE_TABLE D WHERE D.USE_ID = U.USE_ID AND "
                       "D.DBGRID_NAME = 'GTRUCK_SHOW_NAME')"));
}
