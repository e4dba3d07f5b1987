/*
 * Turns a plain query into the order dataset of the dispatch lists. DeclareServerQueryFields adds
 * the lookup and calculated fields, SetupServerQuery builds the rules in a TServerQueryRules and
 * hangs them on the query, and InstallServerOrderDeletion adds the cascade delete. The query and
 * its handlers refer to the rules instead of copying them, so the rules must stay at one address
 * as long as the query is used. WriteCachedOrderFields works on the finished dataset and changes
 * its current row in the cache only.
 */
#include "dispatch/ServerQuery.h"

#include "base/XBBaseForm.h"
#include "base/XBFormActions.h"
#include "clients/ClientTable.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/SqlFunctions.h"
#include "core/XBQuery.h"
#include "dispatch/ServerStatuses.h"
#include "platform/db/Database.h"
#include "records/AttachmentFiles.h"
#include "records/CascadeDeletion.h"
#include "records/TableUpdateSql.h"

#include <QScopeGuard>
#include <memory>

namespace {
const QString kRecordId = QStringLiteral("SERVER_RECORD_ID");
const QString kClientRecordId = QStringLiteral("CLIENT_RECORD_ID");

TInsertData generated(const QString& field, const QString& kind, int width, const QString& prefix = {}) {
    TInsertData d;
    d.FieldName = field;
    d.Kind = kind;
    d.Width = width;
    d.Prefix = prefix;
    return d;
}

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

QString captionOr(const QString& caption, const QString& fallback) {
    return caption.isEmpty() ? fallback : caption;
}

// The date as text, a blank and the time, of the record at `row`.
TField* dateTime(TXBQuery& query, const QString& name, const QString& date, const QString& time) {
    TField* f = query.AddField(name, TFieldType::ftString, 17, TFieldKind::fkCalculated);
    // The column names are captured by value because the field calls this after the function has
    // returned. Text is read for the given row, not the current one, and a missing column counts
    // as empty, so with both missing the result is a single blank.
    f->Calculate = [date, time](const TDataSet& ds, int row) -> QVariant {
        const TField* d = ds.FindField(date);
        const TField* t = ds.FindField(time);
        return (d ? ds.CellText(row, d) : QString()) + QLatin1Char(' ') +
               (t ? ds.CellText(row, t) : QString());
    };
    return f;
}

// Key and result columns bear the same names on both sides: CLIENT_REGION_NAME is found by
// matching CLIENT_REGION_ID in both datasets. The source is kept as a pointer, so it must outlive
// its use by the query.
void lookup(TXBQuery& query, const QString& name, const QString& key, TDataSet* source, int size) {
    TField* f = query.AddField(name, TFieldType::ftString, size, TFieldKind::fkLookup);
    f->LookupDataSet = source;
    f->KeyFields = f->LookupKeyFields = key;
    f->LookupResultField = name;
}

// The values of the append defaults that follow the logged-on user, the day and the status table.
void refreshInsertData(TServerQueryRules& rules) {
    // Values are replaced in place, matched by field name, so the arrays the query points at carry
    // the new ones at once. Generated entries such as SERVER_RECORD_ID match none of the names and
    // stay as they are.
    for (TInsertData& d : rules.Inserts) {
        if (d.FieldName == QLatin1String("CREATE_NAME")) d.Value = UserName;
        if (d.FieldName == QLatin1String("CREATE_DATE")) d.Value = Today;
        if (d.FieldName == QLatin1String("STATUS")) d.Value = ServerInitialStatus();
    }
    for (TEditData& d : rules.Edits) {
        if (d.FieldName == QLatin1String("EDIT_NAME")) d.Value = UserName;
        if (d.FieldName == QLatin1String("EDIT_DATE")) d.Value = Today;
    }
}
} // namespace

void DeclareServerQueryFields(TXBQuery& query, TDataSet* regions, TDataSet* productTypes) {
    if (query.FindField(QStringLiteral("SERVER_DATE_TIME"))) return;
    lookup(query, QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("CLIENT_REGION_ID"), regions, 20);
    lookup(query, QStringLiteral("ENDPRODUCT_TYPE_NAME"), QStringLiteral("ENDPRODUCT_TYPE_ID"), productTypes,
           50);
    dateTime(query, QStringLiteral("SERVER_DATE_TIME"), QStringLiteral("SERVER_DATE"),
             QStringLiteral("SERVER_TIME"));
    dateTime(query, QStringLiteral("ACCOMPLISH_DATE_TIME"), QStringLiteral("ACCOMPLISH_DATE"),
             QStringLiteral("ACCOMPLISH_TIME"));
}

void SetupServerQuery(TXBQuery& query, TServerQueryRules& rules) {
    SetTableUpdateSql(rules.Update, ServerTableName, {kRecordId, kClientRecordId},
                      {QStringLiteral("SERVER_EMPLOYEE_MONEY"), QStringLiteral("SERVER_EVECTION_MONEY")});
    rules.AutoServerId = IsSettingOn(ServerNumberingSetting);
    rules.Inserts = {generated(kRecordId, QStringLiteral("T"), 12,
                               rules.AutoServerId ? QStringLiteral("Y") : QStringLiteral("A")),
                     FixedInsertData(QStringLiteral("CREATE_NAME"), {}),
                     FixedInsertData(QStringLiteral("CREATE_DATE"), {}),
                     FixedInsertData(QStringLiteral("STATUS"), {})};
    if (rules.AutoServerId)
        rules.Inserts.push_back(generated(QStringLiteral("SERVER_ID"), QStringLiteral("Y"), 10));
    rules.Edits = {{QStringLiteral("EDIT_NAME"), {}}, {QStringLiteral("EDIT_DATE"), {}}};
    refreshInsertData(rules);
    // The client check's message uses the configured captions; with none set it reads
    // 没有该客户编号和客户名称客户资料.
    const QString number =
        captionOr(ClientFieldCaption.value(QStringLiteral("CLIENT_ID")), QStringLiteral("客户编号"));
    const QString name =
        captionOr(ClientFieldCaption.value(QStringLiteral("CLIENT_NAME")), QStringLiteral("客户名称"));
    rules.Checks = {
        check(QStringLiteral("SERVER_ID"),
              QStringLiteral("SELECT SERVER_ID FROM XB_CLIENT_SERVER_TABLE WHERE "),
              {QStringLiteral("SERVER_ID")}, QStringLiteral("售后服务派工编号重复"), true),
        check(QStringLiteral("CLIENT_ID"),
              QStringLiteral("SELECT CLIENT_RECORD_ID FROM XB_CLIENT_TABLE WHERE "),
              {QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_NAME")},
              QStringLiteral("没有该") + number + QStringLiteral("和") + name + QStringLiteral("客户资料"),
              false),
        check(kRecordId, QStringLiteral("SELECT SERVER_RECORD_ID FROM XB_CLIENT_SERVER_TABLE WHERE "),
              {kRecordId}, QStringLiteral("纪录编号重复"), true)};
    // Index 1 is the client check, so reordering the list above means changing it here. Its SELECT
    // returns the CLIENT_RECORD_ID that links the order to its client.
    rules.Checks[1].CopyToField = kClientRecordId;

    query.SetTableName(ServerTableName);
    query.SetSQL(ServerOrderSelectSql);
    query.SetCachedUpdates(true);
    query.SetUpdateObject(&rules.Update);
    // Without a status of the kind "完成状态" no order is locked by its status.
    query.ActiveStatus = false;
    // Every finishing status is handed over, not just the first: the default lists yield 已完工 and
    // 已回访. The lists are read here once, so they must be filled before the setup.
    for (int i = 0; i < ServerStatusNames.size() && i < ServerStatusTypes.size(); ++i)
        if (ServerStatusTypes[i] == ServerFinishedKind) {
            query.SetStatusEditEndValue(ServerStatusNames[i]);
            query.ActiveStatus = true;
        }
    query.XBQuerySetCheckData(&rules.Checks);
    query.XBQuerySetInsertData(&rules.Inserts);
    query.XBQuerySetEditData(&rules.Edits);

    // The window's handler is saved before it is replaced, so the window must assign its handlers
    // before this setup; one assigned later would displace the rules. A second setup would wrap
    // the wrapper and run these steps twice.
    const TDataSetNotifyEvent windowBeforeInsert = query.BeforeInsert;
    query.BeforeInsert = [windowBeforeInsert, &query, &rules](TDataSet* ds) {
        if (windowBeforeInsert) windowBeforeInsert(ds);
        // Refreshing comes before the defaults are applied, or the new row would take the user,
        // day and status of the previous refresh.
        refreshInsertData(rules);
        XBSetupQueryDefaults(&query, false);
    };
    const TDataSetNotifyEvent windowBeforeEdit = query.BeforeEdit;
    query.BeforeEdit = [windowBeforeEdit, &query, &rules](TDataSet* ds) {
        if (windowBeforeEdit) windowBeforeEdit(ds);
        refreshInsertData(rules);
        XBSetupQueryDefaults(&query, false);
    };
    const TDataSetNotifyEvent windowAfterInsert = query.AfterInsert;
    query.AfterInsert = [windowAfterInsert](TDataSet* ds) {
        // The clock is loaded before Today and NowTime are read. The window's handler runs last
        // and can still replace both fields.
        LoadServerDateTime();
        ds->FieldByName(QStringLiteral("SERVER_DATE"))->SetAsString(Today);
        ds->FieldByName(QStringLiteral("SERVER_TIME"))->SetAsString(NowTime);
        if (windowAfterInsert) windowAfterInsert(ds);
    };
    InstallPhoneSearchCopy(query);
}

QList<TOwnedRows> ServerOrderOwnedRows() {
    return {{QStringLiteral("XB_SERVER_MASTER_FILE_TABLE"),
             QStringLiteral("该售后服务派工单的电子文档记录删除过程发生错误"),
             QStringLiteral("FILE_RECORD_ID"), QStringLiteral("FILE_TITLE_NAME"),
             QStringLiteral("XB_CLIENT_SERVER_TABLE")}};
}

void InstallServerOrderDeletion(TXBQuery& query) {
    InstallCascadeDeletion(query, QStringLiteral("SERVER_RECORD_ID"), ServerOrderOwnedRows);
}

void WriteCachedOrderFields(TXBQuery& q, const TFieldTexts& values) {
    q.DisableControls();
    // Runs on success and on an exception alike. A row still being edited is cancelled first, so
    // the controls come back on the old values and not on a half-written row.
    const auto enable = qScopeGuard([&q] {
        if (XBIsEditing(&q)) q.XBQueryCancel();
        q.EnableControls();
    });
    q.SkipCheck = true;
    q.XBQueryEdit();
    // Unknown names and lookup or calculated fields are passed over: STATUS is written,
    // SERVER_DATE_TIME is not, as it follows from its date and time.
    for (const auto& [field, value] : values)
        if (TField* f = q.FindField(field); f && f->FieldKind() == TFieldKind::fkData) f->SetAsString(value);
    q.SkipCheck = true;
    q.CacheOnly = true;
    q.XBQuerySave();
}
