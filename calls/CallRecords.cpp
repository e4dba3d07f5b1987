/*
 * Gives the call windows their shared rules for the phone table: how a record is stamped, checked
 * and numbered, how the query's fields are declared and ordered, and which columns the grid gets.
 * SetupPhoneQuery connects the rules to a query and has NextPhoneId number a new record as it is
 * posted. DeclarePhoneQueryFields belongs before ArrangePhoneFields, which only moves fields it
 * can find. The dictionary's rows drive both the field order and the grid columns, so both walk
 * them from first to last.
 */
#include "calls/CallRecords.h"

#include "calls/CallFieldDictionary.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/ClientGridColumns.h"
#include "clients/ClientTable.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "core/XBQuery.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "records/PickBoxes.h"
#include "records/TableUpdateSql.h"

#include <QSet>

namespace {
const QString kPhoneId = QStringLiteral("PHONE_ID");

bool inserting(const TDataSet* ds) {
    return ds->State() == TDataSetState::dsInsert;
}
} // namespace

// Takes the month's highest serial and adds one: if "2026120041" is the largest, "202612" gives
// "2026120042". An empty result means the month has no number left, and the caller has to test for
// it.
QString NextPhoneId(const QString& yearMonth) {
    // The serial is compared as a number, from the seventh character on. The length test keeps ids
    // of another form out of the maximum.
    const double largest = SelectNumber(
        db::ServerDatabaseName,
        QStringLiteral("SELECT MAX(CAST(substr(PHONE_ID, 7) AS INTEGER)) FROM XB_CLIENT_PHONE_TABLE "
                       "WHERE substr(PHONE_ID, 1, 6) = :MONTH AND length(PHONE_ID) = 10"),
        {{QStringLiteral("MONTH"), yearMonth}});
    const qint64 next = qint64(largest) + 1;
    // The limit may not exceed 9999: a fifth digit would make the id eleven characters long, and
    // the query above would then no longer count it.
    if (next > PhoneSerialLimit) return {};
    return yearMonth + QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
}

// The parts of `rules` are handed to the query by address, so the caller should keep the object
// alive and in place for as long as the query uses it.
void SetupPhoneQuery(TXBQuery& query, TPhoneQueryRules& rules, TPhoneWindow window) {
    SetTableUpdateSql(rules.Update, PhoneTableName, {kPhoneId});
    rules.Checks = {UniqueColumnCheck(PhoneTableName, kPhoneId, QStringLiteral("纪录编号重复"))};
    // The PHONE_ID set here is provisional, since the BeforePost handler below overwrites it when
    // the new record is posted.
    rules.Inserts = {NumberedInsertData(kPhoneId, QStringLiteral("M"), 10),
                     FixedInsertData(QStringLiteral("CREATE_NAME"), query.CurrentUser),
                     FixedInsertData(QStringLiteral("CREATE_DATE"), query.TodayText),
                     FixedInsertData(QStringLiteral("STATUS"), PhoneStatus::Open)};
    // Only the incoming-call window dates the call today by itself; for the other windows the
    // rules leave PHONE_DATE alone.
    if (window == TPhoneWindow::Incoming)
        rules.Inserts.push_back(FixedInsertData(QStringLiteral("PHONE_DATE"), query.TodayText));
    rules.Edits = {{QStringLiteral("EDIT_NAME"), query.CurrentUser},
                   {QStringLiteral("EDIT_DATE"), query.TodayText}};

    query.SetTableName(PhoneTableName);
    query.SetCachedUpdates(true);
    query.SetUpdateObject(&rules.Update);
    query.XBQuerySetCheckData(&rules.Checks);
    query.XBQuerySetInsertData(&rules.Inserts);
    query.XBQuerySetEditData(&rules.Edits);

    // Keeps the handler the window has already set, which then runs before the numbering; if it
    // throws, no number is looked up. The window must set its own handler before this call,
    // because assigning one later would replace the numbering.
    const TDataSetNotifyEvent windowBeforePost = query.BeforePost;
    TXBQuery* q = &query;
    query.BeforePost = [windowBeforePost, q](TDataSet* ds) {
        if (windowBeforePost) windowBeforePost(ds);
        // An edited record keeps the number it was given when it was first posted.
        if (!inserting(ds)) return;
        const QString id = NextPhoneId(q->YearMonthText);
        if (id.isEmpty()) {
            ShowInfoMessage(QStringLiteral("本月来电记录已满%1条,来电编号已用完,不能再保存来电记录")
                                .arg(PhoneSerialLimit));
            // The user has been told by now; throwing out of BeforePost is what keeps the record
            // without a number from being posted.
            throw EAbort();
        }
        ds->FieldByName(kPhoneId)->SetAsString(id);
    };
    InstallPhoneSearchCopy(query);
}

// Changes the caption in a copy of the default rows, so the shared defaults stay as they are for
// other callers. The result is that of SeedFieldDictionary.
bool SeedClientFieldTableCaptioned(const QString& clientIdCaption) {
    QList<TFieldDictionaryRow> rows = ClientFieldDefaultRows();
    for (TFieldDictionaryRow& r : rows)
        if (r.FieldName == QLatin1String("CLIENT_ID")) r.FieldDisplayName = clientIdCaption;
    return SeedFieldDictionary(ClientFieldDictionary, rows);
}

// Columns outside the fixed set are ignored. The captions of the client's number and name are also
// written to the client captions, so the latest registration decides them there too.
void PhoneCaptionRegister(const QString& column, const QString& caption) {
    static const QSet<QString> columns = [] {
        QSet<QString> s{QStringLiteral("TEXT_NOTE"),
                        QStringLiteral("CLIENT_ID"),
                        QStringLiteral("CLIENT_NAME"),
                        QStringLiteral("CLIENT_PHONE"),
                        QStringLiteral("CLIENT_RELATION_NAME"),
                        QStringLiteral("CLIENT_ADD"),
                        QStringLiteral("ENDPRODUCT_NAME"),
                        QStringLiteral("ENDPRODUCT_STANDARD")};
        for (int i = 1; i <= 3; ++i)
            s << QStringLiteral("DATE_FIELD%1").arg(i) << QStringLiteral("NUMBER_FIELD%1").arg(i);
        for (int i = 1; i <= 9; ++i)
            s << QStringLiteral("TEXT_FIELD%1").arg(i);
        return s;
    }();
    if (!columns.contains(column)) return;
    PhoneFieldCaption[column] = caption;
    if (column == QLatin1String("CLIENT_ID") || column == QLatin1String("CLIENT_NAME"))
        ClientFieldCaption[column] = caption;
}

// A null call, or one without the field, yields empty text instead of failing, so the condition
// may be built with either or both values empty.
TFindCondition CallerClientCondition(const TDataSet* call, const QString& a) {
    const auto text = [call](const char* f) {
        const TField* field = call ? call->FindField(QLatin1String(f)) : nullptr;
        return field ? field->AsString() : QString();
    };
    return ClientOrPhoneCondition(text("CLIENT_RECORD_ID"), text("PHONE_NUMBER"), a);
}

// One list names the columns on both sides of the copy, so a column belongs here only under a name
// that client and call share.
const QStringList& PhoneClientColumns() {
    static const QStringList l{QStringLiteral("CLIENT_RECORD_ID"),
                               QStringLiteral("CLIENT_ID"),
                               QStringLiteral("CLIENT_NAME"),
                               QStringLiteral("CLIENT_RELATION_NAME"),
                               QStringLiteral("CLIENT_PHONE"),
                               QStringLiteral("CLIENT_ADD"),
                               QStringLiteral("SELL_DATE"),
                               QStringLiteral("ENDPRODUCT_NAME"),
                               QStringLiteral("ENDPRODUCT_STANDARD"),
                               QStringLiteral("ENDPRODUCT_TYPE_ID"),
                               QStringLiteral("ENDPRODUCT_TYPE_NAME"),
                               QStringLiteral("SERVER_NUMBER")};
    return l;
}

void CopyClientIntoCall(const TDataSet* client, TDataSet* call) {
    CopyRecordColumns(client, call, PhoneClientColumns());
}

void DeclarePhoneQueryFields(TXBQuery& query, TDataSet* productTypes) {
    // PHONE_DATE_TIME exists only once this function has run, so finding it means the fields are
    // declared and a second call changes nothing.
    if (query.FindField(QStringLiteral("PHONE_DATE_TIME"))) return;
    QStringList order;
    for (const char* n : {"STATUS", "PHONE_ID", "PHONE_NUMBER", "PHONE_DATE", "PHONE_TIME"})
        order << QLatin1String(n);
    // The table's remaining columns follow in their own order. The comparison ignores case so that
    // none of the five above is declared twice.
    for (const db::ColumnInfo& c : TDatabase::Named(db::ServerDatabaseName).Columns(PhoneTableName))
        if (!order.contains(c.name, Qt::CaseInsensitive)) order << c.name;
    for (const QString& name : order) {
        query.AddField(name, TFieldType::ftUnknown);
        if (name == QLatin1String("PHONE_TIME")) {
            TField* when = query.AddField(QStringLiteral("PHONE_DATE_TIME"), TFieldType::ftString, 17,
                                          TFieldKind::fkCalculated);
            // Reads the cells of the row it is asked for, not of the current record. The space is
            // added even when a part is empty, so a call with only a time starts with a blank.
            when->Calculate = [](const TDataSet& ds, int row) -> QVariant {
                const TField* d = ds.FindField(QStringLiteral("PHONE_DATE"));
                const TField* t = ds.FindField(QStringLiteral("PHONE_TIME"));
                return (d ? ds.CellText(row, d) : QString()) + QLatin1Char(' ') +
                       (t ? ds.CellText(row, t) : QString());
            };
        } else if (name == QLatin1String("ENDPRODUCT_TYPE_ID")) {
            TField* type = query.AddField(QStringLiteral("ENDPRODUCT_TYPE_NAME"), TFieldType::ftString, 50,
                                          TFieldKind::fkLookup);
            // The lookup matches ENDPRODUCT_TYPE_ID under the same name in both datasets.
            // `productTypes` is held by pointer and must remain valid while the query uses the
            // field.
            type->LookupDataSet = productTypes;
            type->KeyFields = type->LookupKeyFields = name;
            type->LookupResultField = QStringLiteral("ENDPRODUCT_TYPE_NAME");
        }
    }
}

void ArrangePhoneFields(TPhoneWindow window, TXBQuery& query, TDataSet* dictionary) {
    query.XBQueryClose();
    // Six is the number of fields that DeclarePhoneQueryFields puts first, PHONE_DATE_TIME
    // included, so the dictionary's columns follow them. The incoming window starts at two, right
    // behind STATUS and PHONE_ID.
    const int first = window == TPhoneWindow::Incoming ? 2 : 6;
    int position = first;
    if (FieldDictionaryHasRows(dictionary)) {
        const int count = dictionary->RecordCount();
        dictionary->First();
        // The position advances for each dictionary row, even when the query has no such field, so
        // a row's place depends only on its order in the dictionary.
        for (int i = 0; i < count; ++i, dictionary->Next(), ++position)
            if (TField* f = query.FindField(FieldDictionaryText(dictionary, "FIELD_NAME")))
                f->SetIndex(position);
    } else if (window == TPhoneWindow::Log) {
        query.PlaceFields(ClientDefaultColumns(), 1);
    }
    // Comes last so that, in the incoming window, name and number take this placing whatever the
    // dictionary's order gave them.
    if (window == TPhoneWindow::Incoming)
        query.PlaceFields({QStringLiteral("CLIENT_NAME"), QStringLiteral("CLIENT_ID")});
}

// Builds the columns in three runs: five fixed call columns, the dictionary's columns in its row
// order, then the verification and stamp columns. An empty dictionary leaves just the first and
// last runs. Walking the rows moves the dictionary's current record, and it is not put back.
TFieldsDataArray PhoneGridColumns(TPhoneWindow window, TDataSet* dictionary) {
    const QString C = QStringLiteral("C"), D = QStringLiteral("D"), T = QStringLiteral("T");
    TFieldsDataArray f;
    TFieldsData status =
        FieldsDataOf(QStringLiteral("STATUS"), QStringLiteral("状态"), C, QStringLiteral("B"), true, true, 8);
    // The incoming window offers two states to search by; the others add the cancelled one.
    status.FindParam = window == TPhoneWindow::Incoming ? QStringLiteral("未处理;已处理")
                                                        : QStringLiteral("未处理;已处理;已取消");
    status.FooterValue = QStringLiteral("合计");
    f.push_back(status);
    TFieldsData id = FieldsDataOf(kPhoneId, QStringLiteral("来电编号"), C, {}, true, true, 10);
    id.FooterValue = QStringLiteral("@Count");
    f.push_back(id);
    f.push_back(
        FieldsDataOf(QStringLiteral("PHONE_NUMBER"), QStringLiteral("来电号码"), C, T, true, false, 10));
    f.push_back(
        FieldsDataOf(QStringLiteral("PHONE_DATE"), QStringLiteral("来电日期"), C, D, false, false, 10));
    f.push_back(
        FieldsDataOf(QStringLiteral("PHONE_DATE_TIME"), QStringLiteral("来电时间"), C, {}, true, false, 10));
    if (FieldDictionaryHasRows(dictionary)) {
        const int count = dictionary->RecordCount();
        dictionary->First();
        for (int i = 0; i < count; ++i, dictionary->Next()) {
            const QString column = FieldDictionaryText(dictionary, "FIELD_NAME");
            // Registered before the test below, so a column that stays out of the grid still
            // passes its caption on.
            PhoneCaptionRegister(column, FieldDictionaryText(dictionary, "FIELD_DISPLAY_NAME"));
            // Only the table's own columns and the looked-up product type reach the grid.
            if (column != QLatin1String("ENDPRODUCT_TYPE_NAME") &&
                TableColumnName(PhoneTableName, column).isEmpty())
                continue;
            TFieldsData d = FieldsDataOfDictionaryRow(dictionary, column, TFieldTypeReading::Exact);
            // These settings go on top of what the dictionary row gave, so they override its
            // footer, find type and width for the three columns.
            if (column == QLatin1String("CLIENT_NAME")) d.FooterValue = QStringLiteral("@Count");
            if (column == QLatin1String("CLIENT_PHONE")) d.FindType = QStringLiteral("BS");
            if (column == QLatin1String("SERVER_NUMBER")) {
                d.FooterValue = QStringLiteral("@Sum");
                d.DisplayWidth = 22;
            }
            f.push_back(d);
        }
    }
    f.push_back(FieldsDataOf(QStringLiteral("VERIFY_NAME"), QStringLiteral("审核人员"), C, T));
    f.push_back(FieldsDataOf(QStringLiteral("VERIFY_DATE"), QStringLiteral("审核日期"), D, D));
    AppendStampFieldsData(f);
    return f;
}
