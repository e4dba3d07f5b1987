/*
 * Turns a plain TXBQuery into the return-visit dataset and derives the lists' columns from the
 * field dictionary. A list declares the fields while the query is closed, installs the rules,
 * builds its columns and may reorder the fields by the dictionary. From then on the installed
 * handlers refresh the defaults at each append and edit. The query keeps pointers into the
 * caller's TDemandQueryRules, and the handlers refer to both objects. After a dictionary change
 * the saved grid layouts are deleted and flags in DemandLayoutReset tell other windows to drop
 * theirs.
 */
#include "visits/VisitQuery.h"

#include "base/XBBaseForm.h"
#include "base/XBFormActions.h"
#include "clients/ClientFieldDictionary.h"
#include "controls/XBNDBGrid.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/SqlFunctions.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "records/AttachmentFiles.h"
#include "records/CascadeDeletion.h"
#include "records/FieldDictionary.h"
#include "records/SetStatusForm.h"
#include "records/TableUpdateSql.h"
#include "visits/SetClientDemandFieldForm.h"
#include "visits/VisitFieldDictionary.h"

#include <memory>

namespace {
const QString kRecordId = QStringLiteral("DEMAND_RECORD_ID");
const QString kClientRecordId = QStringLiteral("CLIENT_RECORD_ID");
const QString kNumber = QStringLiteral("DEMAND_ID");
const QString kStatus = QStringLiteral("STATUS");
const QString kDocuments = QStringLiteral("XB_DEMAND_MASTER_FILE_TABLE");
const QString kDateTime = QStringLiteral("DEMAND_DATE_TIME");
const QString kTransactTime = QStringLiteral("TRANSACT_DATE_TIME");

// The client columns both lists join to the visit.
const QStringList& joinedClientColumns() {
    static const QStringList l{QStringLiteral("CLIENT_REGION_ID"), QStringLiteral("CLIENT_ID"),
                               QStringLiteral("CLIENT_NAME"),      QStringLiteral("CLIENT_RELATION_NAME"),
                               QStringLiteral("CLIENT_PHONE"),     QStringLiteral("CLIENT_ADD"),
                               QStringLiteral("ENDPRODUCT_NAME")};
    return l;
}

// Both columns identify the client, and the CLIENT_RECORD_ID found is copied into the visit. That
// column is the join key of the list statements, so the link follows the number and name entered.
TCheckData clientCheck() {
    TCheckData c;
    for (int i = 0; i < 2; ++i) {
        const QString f = i == 0 ? QStringLiteral("CLIENT_ID") : QStringLiteral("CLIENT_NAME");
        c.Fields[i].FieldName = c.Fields[i].ColumnName = f;
        c.Fields[i].DataType = QStringLiteral("C");
    }
    c.KeyField = QStringLiteral("CLIENT_ID");
    c.SelectSql = QStringLiteral("SELECT CLIENT_RECORD_ID FROM XB_CLIENT_TABLE WHERE ");
    c.Message = QStringLiteral("没有该客户编号和客户名称的客户资料,错误的客户编号或客户名称");
    c.CopyToField = kClientRecordId;
    return c;
}

TField* dateTime(TXBQuery& query, const QString& name, const QString& date, const QString& time,
                 const QString& separator) {
    TField* f = query.AddField(name, TFieldType::ftString, 17, TFieldKind::fkCalculated);
    // The lambda keeps column names, not field pointers, and looks the fields up for each row. A
    // missing field counts as empty text, and the separator is added regardless: "2020-01-05" and
    // "10:30" with a blank give "2020-01-05 10:30", two empty parts give just the blank.
    f->Calculate = [date, time, separator](const TDataSet& ds, int row) -> QVariant {
        const TField* d = ds.FindField(date);
        const TField* t = ds.FindField(time);
        return (d ? ds.CellText(row, d) : QString()) + separator + (t ? ds.CellText(row, t) : QString());
    };
    return f;
}

// The values of the defaults that follow the logged-on user and the day.
void refreshDefaults(TDemandQueryRules& rules) {
    // The values are replaced inside the existing arrays because the query holds pointers to them.
    // Entries with other names, such as the status and the numbers, keep what SetupDemandQuery
    // gave them.
    for (TInsertData& d : rules.Inserts) {
        if (d.FieldName == QLatin1String("CREATE_NAME")) d.Value = UserName;
        if (d.FieldName == QLatin1String("CREATE_DATE")) d.Value = Today;
    }
    for (TEditData& d : rules.Edits) {
        if (d.FieldName == QLatin1String("EDIT_NAME")) d.Value = UserName;
        if (d.FieldName == QLatin1String("EDIT_DATE")) d.Value = Today;
    }
}

// The documents whose visit is gone (left by older deletions) and that name a stored copy; the
// visit being deleted is not gone yet, whatever the delete's transaction has done so far.
bool knownListColumn(const QString& name) {
    // The two date-and-time texts are calculated and the client columns come from the join, so
    // neither group can be left to the look-up in the visit table.
    static const QStringList calculated{kDateTime, kTransactTime};
    return calculated.contains(name) || joinedClientColumns().contains(name) ||
           !TableColumnName(DemandTableName, name).isEmpty();
}

TPrintFields printField(const QString& column, const QString& caption) {
    return {column, caption, QStringLiteral("D"), true, true};
}
} // namespace

void DeclareDemandQueryFields(TXBQuery& query, TDataSet* regions, const QString& separator,
                              bool withProduct) {
    // DEMAND_DATE_TIME serves as the mark that the fields are declared. A second call returns
    // here, so the regions and separator of the first call stay in force.
    if (query.FindField(kDateTime)) return;
    // STATUS is declared first and skipped in the loop below, which keeps it at index 0 without
    // declaring it twice. OrderDemandListFields relies on that when it numbers the other fields
    // from 1.
    query.AddField(kStatus, TFieldType::ftUnknown);
    if (TDatabase* db = TDatabase::Find(db::ServerDatabaseName))
        for (const db::ColumnInfo& c : db->Columns(DemandTableName))
            if (c.name != kStatus) query.AddField(c.name, TFieldType::ftUnknown);
    for (const QString& c : joinedClientColumns())
        if (withProduct || c != QLatin1String("ENDPRODUCT_NAME")) query.AddField(c, TFieldType::ftUnknown);
    TField* region =
        query.AddField(QStringLiteral("CLIENT_REGION_NAME"), TFieldType::ftString, 20, TFieldKind::fkLookup);
    region->LookupDataSet = regions;
    // The key has the same name in the visit query and in the regions, so one assignment sets both
    // sides. CLIENT_REGION_ID must therefore be among the joined columns declared above.
    region->KeyFields = region->LookupKeyFields = QStringLiteral("CLIENT_REGION_ID");
    region->LookupResultField = QStringLiteral("CLIENT_REGION_NAME");
    dateTime(query, kDateTime, QStringLiteral("DEMAND_DATE"), QStringLiteral("DEMAND_TIME"), separator);
    dateTime(query, kTransactTime, QStringLiteral("TRANSACT_DATE"), QStringLiteral("TRANSACT_TIME"),
             separator);
}

// Sets up the table, the defaults and the checks, then wraps the event handlers the window has
// already assigned. Handlers assigned afterwards would replace these wrappers, and a second call
// would wrap them again, so it runs once and after the window has set its own.
void SetupDemandQuery(TXBQuery& query, TDemandQueryRules& rules, TDemandList list,
                      const QString& numberMessage) {
    const bool browse = list == TDemandList::Browse;
    SetTableUpdateSql(rules.Update, DemandTableName, {kRecordId},
                      browse ? QStringList{QStringLiteral("SERVER_RECORD_ID")} : QStringList{});
    rules.AutoDemandId = IsSettingOn(DemandNumberingSetting);
    rules.Inserts = {
        NumberedInsertData(kRecordId, QStringLiteral("T"), 12, browse ? QStringLiteral("S") : QString()),
        FixedInsertData(QStringLiteral("CREATE_NAME"), {}),
        FixedInsertData(QStringLiteral("CREATE_DATE"), {})};
    // The number is added only when numbering is on; otherwise it has no default, though its
    // uniqueness check still applies. With numbering on, the browse order is record identifier,
    // creator, date, status, number; the other lists put the number before the status.
    const TInsertData status = FixedInsertData(kStatus, DemandOpenStatus);
    const TInsertData number = NumberedInsertData(kNumber, QStringLiteral("Y"), 10);
    if (browse) rules.Inserts.push_back(status);
    if (rules.AutoDemandId) rules.Inserts.push_back(number);
    if (!browse) rules.Inserts.push_back(status);
    rules.Edits = {{QStringLiteral("EDIT_NAME"), {}}, {QStringLiteral("EDIT_DATE"), {}}};
    refreshDefaults(rules);
    rules.Checks = {UniqueColumnCheck(DemandTableName, kNumber, numberMessage), clientCheck(),
                    UniqueColumnCheck(DemandTableName, kRecordId, QStringLiteral("纪录编号重复"))};

    query.SetTableName(DemandTableName);
    query.SetCachedUpdates(true);
    query.SetUpdateObject(&rules.Update);
    query.ActiveStatus = true;
    query.SetStatusEditValue(DemandOpenStatus);
    query.XBQuerySetCheckData(&rules.Checks);
    query.XBQuerySetInsertData(&rules.Inserts);
    query.XBQuerySetEditData(&rules.Edits);

    // The window's handler is copied before the event is overwritten, and the wrapper calls it
    // first. An empty handler is skipped.
    const TDataSetNotifyEvent windowBeforeInsert = query.BeforeInsert;
    query.BeforeInsert = [windowBeforeInsert, &query, &rules](TDataSet* ds) {
        if (windowBeforeInsert) windowBeforeInsert(ds);
        // The server's date and time are loaded before refreshDefaults copies Today into the
        // arrays, and XBSetupQueryDefaults runs last so that it works with the refreshed values.
        LoadServerDateTime();
        refreshDefaults(rules);
        XBSetupQueryDefaults(&query, false);
    };
    const TDataSetNotifyEvent windowBeforeEdit = query.BeforeEdit;
    query.BeforeEdit = [windowBeforeEdit, &query, &rules](TDataSet* ds) {
        if (windowBeforeEdit) windowBeforeEdit(ds);
        LoadServerDateTime();
        refreshDefaults(rules);
        XBSetupQueryDefaults(&query, false);
    };
    const TDataSetNotifyEvent windowAfterInsert = query.AfterInsert;
    // Unlike the two handlers above, this one calls the window's handler last, so the window can
    // replace the date and time just set. Both come from the clock loaded in BeforeInsert.
    query.AfterInsert = [windowAfterInsert](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("DEMAND_DATE"))->SetAsString(Today);
        ds->FieldByName(QStringLiteral("DEMAND_TIME"))->SetAsString(NowTime);
        if (windowAfterInsert) windowAfterInsert(ds);
    };
    // The list is built when the lambda is called, so the message takes the DemandTitle of that
    // moment.
    InstallCascadeDeletion(query, kRecordId, [] {
        return QList<TOwnedRows>{
            {kDocuments,
             QStringLiteral("该") + DemandTitle + QStringLiteral("的电子文档记录删除过程发生错误"),
             QStringLiteral("FILE_RECORD_ID"), QStringLiteral("FILE_TITLE_NAME"), DemandTableName}};
    });
}

// The date-and-time texts are calculated and have no stored column to order by. DEMAND_DATE_TIME
// becomes DEMAND_DATE, and a field without such a date column is returned unchanged.
QString DemandSortColumn(const QString& field) {
    const QString date = DateTimeDateColumn(field);
    return date.isEmpty() ? field : date;
}

// Walks the dictionary once and fills the grid columns, the print columns and the sort choices
// side by side. The status always comes first and the six stamp columns last; without dictionary
// rows these are the only columns. The walk moves the dictionary's cursor and leaves it at the
// end.
TDemandListColumns BuildDemandListColumns(TDemandList list, TDataSet* dictionary) {
    const bool browse = list == TDemandList::Browse;
    const QString C = QStringLiteral("C"), D = QStringLiteral("D"), T = QStringLiteral("T");
    // These are the table aliases of DemandBrowseSelectSql. The other two lists leave the alias
    // empty.
    const QString A = browse ? QStringLiteral("A") : QString();
    const QString B = browse ? QStringLiteral("B") : QString();
    TDemandListColumns out;
    TFieldsDataArray& f = out.Fields;
    TFieldsData status = FieldsDataOf(kStatus, QStringLiteral("状态"), C, QStringLiteral("B"), true, true, 8);
    status.FindParam = DemandOpenStatus + QLatin1Char(';') + DemandVerifiedStatus;
    status.FooterValue = QStringLiteral("合计");
    status.Alias = A;
    f.push_back(status);
    // Browse: the print list starts with the status; the list of one client keeps positions 0 to 9
    // for the caller's client columns, the list of one order 0 to 10 for the order's columns.
    const int leading = browse ? 0 : list == TDemandList::OneClient ? 10 : 11;
    // The reserved entries are created empty here, so the status print field lands at index 0, 10
    // or 11.
    out.PrintFields.resize(leading);
    out.PrintFields.push_back(printField(kStatus, QStringLiteral("状态")));

    // Appends one client column and returns a pointer to it for a last adjustment. Use the pointer
    // at once, since the next append to the array may move its elements. A column with an empty
    // search type gets no alias: that is the region name, which is looked up and not part of the
    // statement.
    const auto client = [&](const char* column, int width, const QString& find, bool shown) {
        const QString name = QLatin1String(column);
        const bool region = name == QLatin1String("CLIENT_REGION_NAME");
        const QString caption = region ? QStringLiteral("客户区域") : ClientColumnCaption(name);
        if (!region) ClientFieldCaption[name] = caption;
        TFieldsData d = FieldsDataOf(name, caption, C, find, shown, false, width);
        d.Alias = find.isEmpty() ? QString() : B;
        f.push_back(d);
        return &f.back();
    };
    if (FieldDictionaryHasRows(dictionary)) {
        for (dictionary->First(); !dictionary->Eof(); dictionary->Next()) {
            const QString name = FieldDictionaryText(dictionary, "FIELD_NAME");
            // Dictionary names the query cannot supply are passed over, so they reach neither the
            // grid, the print list nor the sort choices.
            if (!knownListColumn(name)) continue;
            TFieldsData d = FieldsDataOfDictionaryRow(dictionary, name, TFieldTypeReading::Exact);
            const QString caption = d.DisplayName;
            DemandCaptionRegister(name, caption);
            d.Alias = A;
            const bool clientRow = name == QLatin1String("CLIENT_ID") || name == QLatin1String("CLIENT_NAME");
            // In the lists of one client or one order these two would repeat the same client in
            // every row, so they are hidden here and kept out of this print list below.
            if (!browse && clientRow) d.Visible = false;
            if (name == kNumber) {
                DemandFieldCaption[kNumber] = caption;
                if (!browse) d.FooterValue = QStringLiteral("@Count");
            }
            AppendFindableFieldsData(f, d);
            if (browse || !clientRow) out.PrintFields.push_back(printField(name, caption));
            if (IsFieldSortKey(FieldDictionaryText(dictionary, "FIELD_ORDER_TYPE"))) {
                // Caption and column are added together so that one index serves both lists. The
                // row for DEMAND_DATE_TIME adds its caption and "A.DEMAND_DATE".
                out.SortCaptions << caption;
                out.SortColumns << QStringLiteral("A.") + DemandSortColumn(name);
            }
            // The client columns follow directly after the visit number, wherever the dictionary
            // places it. Without a DEMAND_ID row they are not added.
            if (name != kNumber) continue;
            if (browse) {
                client("CLIENT_ID", 20, T, true)->FooterValue = QStringLiteral("@Count");
                client("CLIENT_NAME", 30, T, true);
                client("ENDPRODUCT_NAME", 30, T, true);
                client("CLIENT_REGION_NAME", 20, {}, false);
                client("CLIENT_RELATION_NAME", 20, T, false);
                client("CLIENT_PHONE", 20, QStringLiteral("BS"), false);
                client("CLIENT_ADD", 20, T, false);
                // The 7 equals the number of client() calls just above. With an eighth call and
                // the 7 unchanged, CLIENT_ID would drop out of the print list.
                for (auto it = f.end() - 7; it != f.end(); ++it)
                    out.PrintFields.push_back(printField(it->FieldName, it->DisplayName));
            } else {
                // Here the client columns are added hidden and without print fields.
                client("CLIENT_REGION_NAME", 20, {}, false);
                for (const char* c :
                     {"CLIENT_ID", "CLIENT_NAME", "CLIENT_RELATION_NAME", "CLIENT_PHONE", "CLIENT_ADD"})
                    client(c, 20, T, false);
            }
        }
    }
    const std::pair<const char*, const char*> stamps[] = {
        {"VERIFY_NAME", "审核人员"}, {"VERIFY_DATE", "审核日期"}, {"CREATE_NAME", "建档人员"},
        {"CREATE_DATE", "建档日期"}, {"EDIT_NAME", "修改人员"},   {"EDIT_DATE", "修改日期"}};
    for (const auto& [column, caption] : stamps) {
        const QString name = QLatin1String(column);
        // The name's ending decides type and search: VERIFY_DATE gets "D" for both, VERIFY_NAME
        // gets "C" with search type "T".
        const QString type = name.endsWith(QLatin1String("_DATE")) ? D : C;
        TFieldsData d = FieldsDataOf(name, QString::fromUtf8(caption), type, type == D ? D : T);
        d.Alias = A;
        f.push_back(d);
        out.PrintFields.push_back(printField(name, d.DisplayName));
    }
    return out;
}

void OrderDemandListFields(TXBQuery& query, TDataSet* dictionary) {
    // The query is closed even when the dictionary turns out to be empty, so the caller has to
    // open it again in either case.
    query.XBQueryClose();
    if (!FieldDictionaryHasRows(dictionary)) return;
    int position = 1;
    for (dictionary->First(); !dictionary->Eof(); dictionary->Next())
        if (TField* field = query.FindField(FieldDictionaryText(dictionary, "FIELD_NAME")))
            field->SetIndex(position++);
}

bool AuditDemand(TXBQuery& visits) {
    if (!XBHasRecords(&visits)) return false;
    QString chosen;
    // The current status is passed to the chooser. When it returns false, nothing is written.
    if (!ChooseAuditStatus({DemandOpenStatus, DemandVerifiedStatus}, visits.FieldByName(kStatus)->AsString(),
                           chosen))
        return false;
    visits.XBQueryVerify(chosen);
    return true;
}

bool RunDemandFieldSetUp(TDataSet* dictionary, TXBNDBGrid& grid) {
    const bool changed = ShowFieldDesigner<TSetClientDemandFieldForm>(dictionary);
    if (!changed) return false;
    // The given grid is reset directly; the flags set next are for windows that check them later
    // through DropDemandLayoutWhenReset.
    ResetDemandLayouts(grid);
    DemandLayoutReset[DemandListsLayoutFlag] = DemandLayoutReset[DemandStatisticsLayoutFlag] = true;
    return true;
}

void ResetDemandLayouts(TXBNDBGrid& grid) {
    grid.ResetAllUsersColumnLayout();
    for (const char* table :
         {"SYS_SELECT_CLIENT_DEMAND_TABLE", "SYS_CLIENT_DEMAND_QUERY_TABLE", "SYS_CLIENT_DEMAND_TABLE"})
        ExecSql(db::ServerDatabaseName, QStringLiteral("DELETE FROM ") + QLatin1String(table));
    // Only users whose STOP_RIGHT is "有效" get a row, one each, with the identifier read from the
    // first and only column selected.
    const std::unique_ptr<TQuery> users =
        OpenSql(db::ServerDatabaseName,
                QStringLiteral("SELECT USE_ID FROM SYS_USER_TABLE where  STOP_RIGHT ='有效'"));
    for (users->First(); !users->Eof(); users->Next())
        ExecSql(db::ServerDatabaseName,
                QStringLiteral("INSERT INTO SYS_DBGRID_UPDATE_TABLE (USE_ID, DBGRID_NAME) VALUES (:USE_ID, "
                               ":DBGRID_NAME)"),
                {{QStringLiteral("USE_ID"), users->Fields(0)->AsString()},
                 {QStringLiteral("DBGRID_NAME"), QStringLiteral("GDEMAND_SHOW_NAME")}});
}

void DropDemandLayoutWhenReset(int flag, TXBNDBGrid& grid) {
    if (!DemandLayoutReset[flag]) return;
    // The flag is cleared as it is used, so one dictionary change resets this layout once. The
    // value of flag indexes DemandLayoutReset directly and must be one of the Demand...LayoutFlag
    // constants.
    DemandLayoutReset[flag] = false;
    grid.ResetAllUsersColumnLayout();
}
