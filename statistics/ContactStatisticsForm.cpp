/*
 * Counts and sums contact records per client in one grouped statement and shows the result in a
 * grid that can be searched, printed and drilled into. The constructor opens the field
 * dictionaries, and buildFields() turns them into the grid and find fields, the print fields and
 * the sum items of the statement. RunStatistic() joins the find condition with the selected
 * region, has ContactStatisticSql() compose the text and opens it in Query. The buttons then work
 * on the current row of Query, and the region condition kept from that run lets a drill-down match
 * the rows on screen.
 */
#include "statistics/ContactStatisticsForm.h"

#include "base/FormWiring.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/ClientRegionForm.h"
#include "clients/ShowClientForm.h"
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/ValueListPickers.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "records/FieldDictionary.h"
#include "records/ListGrid.h"
#include "reports/SelectPrintTableForm.h"
#include "visits/SelectClientAwakeForm.h"

#include <QScopeGuard>
#include <QToolButton>

namespace {
const QString C = QStringLiteral("C"), N = QStringLiteral("N"), D = QStringLiteral("D"),
              T = QStringLiteral("T");
} // namespace

// Table and column names and `sums` are pasted into the text, not bound, so they must be known
// column names before they get here. `where` follows AND without brackets of its own, so a
// condition with an outer OR has to bring them. For complaints the select list ends in
// COUNT(A.TRUCK_RECORD_ID) AS TRUCK_NUMBER, followed by the sums if there are any.
QString ContactStatisticSql(const TContactStatisticsSettings& settings, const QString& sums,
                            const QString& where, const QString& order) {
    QString sql = QStringLiteral("SELECT B.CLIENT_ID,B.CLIENT_NAME,A.CLIENT_RECORD_ID,COUNT(A.%1) AS %2")
                      .arg(settings.RecordColumn, settings.CountColumn);
    if (!sums.isEmpty()) sql += QLatin1Char(',') + sums;
    sql += QStringLiteral(" FROM %1 A,XB_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID")
               .arg(settings.Table);
    if (!where.trimmed().isEmpty()) sql += QStringLiteral(" AND ") + where;
    // CLIENT_ID and CLIENT_NAME are grouped too because they are selected without an aggregate.
    // The blank at the end keeps `order` apart, and an empty `order` still leaves a valid
    // statement.
    return sql + QStringLiteral(" GROUP BY B.CLIENT_ID,B.CLIENT_NAME,A.CLIENT_RECORD_ID ") + order;
}

// The base class is built from the parameter `s`, since the member `settings` does not exist until
// the base constructor has finished.
TContactStatisticsForm::TContactStatisticsForm(QWidget* owner, const TContactStatisticsSettings& s)
    : TXBAnalyzeForm(owner, {s.Title + QStringLiteral("资料"), s.Table, QStringLiteral("客户区域"),
                             &ClientRegionTreeKind()}),
      settings(s) {
    SetWindowHelpTopic(this, HelpTopics::Lists);
    setObjectName(settings.WindowName);
    setWindowTitle(settings.Title + QStringLiteral("资料统计报表窗口"));
    ComposeName = QStringLiteral("数据统计报表");
    ProgramName = settings.Title + QStringLiteral("资料统计报表");

    SpeedButton1 = List().AddBarButton("SpeedButton1", QStringLiteral("相关客户资料"));
    SpeedButton4 =
        List().AddBarButton("SpeedButton4", QStringLiteral("相关") + settings.Title + QStringLiteral("资料"));
    SpeedButton6 = List().AddBarButton("SpeedButton6", QStringLiteral("事务提醒资料"));
    connect(SpeedButton6, &QToolButton::clicked, this, [this] {
        ui::guarded(
            [this] { ShowClientReminders(Query, false, employeePicker, SpeedButton6, XBChild, this); });
    });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    connect(SpeedButton4, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton4Click(); }); });
    QyClientRegion = new TXBQuery(this);
    QyClientRegion->setObjectName(QStringLiteral("QyClientRegion"));
    QyClientRegion->SetSQL(QStringLiteral("SELECT  *  FROM  XB_CLIENT_REGION_TABLE"));
    QyClientRegion->XBQueryOpen();
    WireFormButtons(
        Buttons, DS,
        {{button_print, nullptr, 0, MemberHandler(this, &TContactStatisticsForm::button_printClick)}});
    // The grid gets the address of FieldsArray while it is still empty; buildFields() fills that
    // same member further down.
    SetupListGrid(*DBGrid1, &FieldsArray, settings.WindowName, settings.LayoutTable);

    // Offers a value picker for the find field being edited. A text column is recognised by its
    // prefix and a number from 1 to 12: TRUCK_TEXT_FIELD7 opens list 7, while TRUCK_TEXT_FIELD13
    // or a suffix that is no number opens nothing.
    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& fieldName,
                                         QVariantList& params) {
        ui::guarded([&] {
            const QString column = fieldName.toUpper();
            if (column == QLatin1String("CLIENT_PHONE")) {
                FindInputPhoneCondition(value, id, params, QStringLiteral("B"));
            } else if (settings.PickTextField && column.startsWith(settings.TextFieldPrefix)) {
                bool number = false;
                const int n = column.mid(settings.TextFieldPrefix.size()).toInt(&number);
                if (number && n >= 1 && n <= 12)
                    settings.PickTextField(n, value, id, settings.Captions->value(column));
            }
        });
    };

    QyFieldName = new TXBQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    QyFieldName->SetSQL(QStringLiteral("SELECT * FROM %1 ORDER BY FIELD_ORDER").arg(settings.Dictionary));
    QyClientFieldName = new TXBQuery(this);
    QyClientFieldName->setObjectName(QStringLiteral("QyClientFieldName"));
    QyClientFieldName->SetSQL(QStringLiteral("SELECT  *  FROM  SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER"));
    // Seeding comes before the two dictionaries are opened, so that default rows written now are
    // already in the result buildFields() reads. The find dialog comes last because it needs the
    // finished FieldsArray.
    if (settings.SeedDictionary) settings.SeedDictionary();
    SeedClientFieldTable();
    QyFieldName->XBQueryOpen();
    QyClientFieldName->XBQueryOpen();
    buildFields();
    FindFormDialog->SetFindFields(FieldsArray);
}

TContactStatisticsForm::~TContactStatisticsForm() {
    // After a field set-up every user's layout of the grid goes, and this one is not stored.
    if (settings.LayoutReset && (*settings.LayoutReset)[settings.LayoutFlag]) {
        (*settings.LayoutReset)[settings.LayoutFlag] = false;
        DBGrid1->ResetAllUsersColumnLayout();
    }
    DBGrid1->SaveColumnLayout();
}

// Without any dictionary rows the two client columns get fixed captions, and every column other
// than CLIENT_ID is taken for the name. With rows, a column that is not listed gets an empty
// caption. The search moves the cursor of QyClientFieldName.
QString TContactStatisticsForm::clientCaption(const QString& column) const {
    if (QyClientFieldName->IsEmpty())
        return column == QLatin1String("CLIENT_ID") ? QStringLiteral("客户编号") : QStringLiteral("客户名称");
    QString caption;
    for (QyClientFieldName->First(); !QyClientFieldName->Eof(); QyClientFieldName->Next())
        if (QyClientFieldName->FieldByName(QStringLiteral("FIELD_NAME"))->AsString() == column) {
            caption = QyClientFieldName->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString();
            break;
        }
    return caption;
}

// Rebuilds the three outputs from scratch, so they stay in step: a number column of the dictionary
// appears as a field, a print field and a sum under the same name.
void TContactStatisticsForm::buildFields() {
    FieldsArray.clear();
    PrintFields.clear();
    SumText.clear();
    TFieldsData status =
        FieldsDataOf(QStringLiteral("STATUS"), QStringLiteral("状态"), C, QStringLiteral("B"), true, true, 8);
    status.Alias = QStringLiteral("A");
    status.FindParam = QStringLiteral("未审核;已审核");
    status.FooterValue = QStringLiteral("合计");
    FieldsArray.push_back(status);
    // With no dictionary rows only STATUS remains in FieldsArray, and SumText stays empty, which
    // the statement allows.
    if (QyFieldName->IsEmpty()) return;

    const QString countCaption = settings.Title + QStringLiteral("数量");
    for (const auto& [column, width, footer] :
         {std::tuple{"CLIENT_ID", 20, "合计"}, std::tuple{"CLIENT_NAME", 30, "@Count"}}) {
        const QString caption = clientCaption(QLatin1String(column));
        ClientFieldCaption[QLatin1String(column)] = caption;
        TFieldsData f = FieldsDataOf(QLatin1String(column), caption, C, T, true, false, width);
        f.Alias = QStringLiteral("B");
        f.FooterValue = QString::fromUtf8(footer);
        FieldsArray.push_back(f);
        PrintFields.push_back({f.FieldName, caption, QStringLiteral("D"), false, true});
    }
    (*settings.Captions)[settings.CountColumn] = countCaption;
    FieldsArray.push_back(FieldsDataOf(settings.CountColumn, countCaption, N));
    PrintFields.push_back({settings.CountColumn, countCaption, QStringLiteral("D"), false, true});

    QStringList sums;
    for (QyFieldName->First(); !QyFieldName->Eof(); QyFieldName->Next()) {
        const QString name = FieldDictionaryText(QyFieldName, "FIELD_NAME");
        TFieldsData f = FieldsDataOfDictionaryRow(QyFieldName, name, TFieldTypeReading::Exact);
        f.Alias = QStringLiteral("A");
        if (settings.RegisterCaption)
            settings.RegisterCaption(name, f.DisplayName);
        else
            (*settings.Captions)[name] = f.DisplayName;
        if (f.DataType == N) {
            // The column goes into the statement: it must be one of the table's.
            const QString column = CheckedTableColumn(settings.Table, name);
            // The alias repeats the column name, so the grid and print fields find the sum under
            // the dictionary's name. Values 5 and NULL give 5 in both forms, as SUM skips NULL;
            // they differ only when a client has nothing but NULL.
            sums << (settings.EmptyAddsZero ? QStringLiteral("SUM(IFNULL(A.%1,0)) AS %1")
                                            : QStringLiteral("SUM(A.%1) AS %1"))
                        .arg(column);
            PrintFields.push_back({name, f.DisplayName, QStringLiteral("D"), false, true});
        }
        AppendFindableFieldsData(FieldsArray, f);
    }
    SumText = sums.join(QLatin1Char(','));
    AppendOrderAuditFieldsData(FieldsArray);
    // The key of each row: RowCondition() and the drill-down buttons read the client from this
    // column of Query.
    FieldsArray.push_back(
        FieldsDataOf(QStringLiteral("CLIENT_RECORD_ID"), QStringLiteral("CLIENT_RECORD_ID"), C, {}, false));
}

// Opens the window with an empty list: both %1 take the same name, so the record column is
// compared with its own name as text, which no ordinary record id equals. Setting OrderByText here
// also spares the user the sort question in RunStatistic().
void TContactStatisticsForm::OpeningFindCancelled() {
    FindCondition = TFindCondition();
    FindCondition.Text = QStringLiteral("A.%1 ='%1'").arg(settings.RecordColumn);
    OrderByText = QStringLiteral(" ORDER BY CLIENT_ID,%1").arg(settings.CountColumn);
    SetConditionText(QStringLiteral("查找条件：不显示资料"));
}

void TContactStatisticsForm::RunStatistic() {
    // The same region is not computed twice. FindChanged() clears computedCode, so a new find
    // condition gets past this check.
    if (Query->Active() && computedCode == CurrentCode()) return;
    // Kept for the drill-down, which must filter by the region these rows were computed for.
    ShownRegionCondition = RegionCondition(QStringLiteral("B"));
    computedCode = CurrentCode();
    // Asked only while no order is set; the answer stays in OrderByText for later runs. If neither
    // choice is returned, the statement runs without ORDER BY and the question comes again next
    // time.
    if (OrderByText.isEmpty()) {
        const int choice = ChooseOf2(1, QStringLiteral("按客户编号排序"),
                                     QStringLiteral("按") + settings.Title + QStringLiteral("排序"),
                                     QStringLiteral("排序方式选择"));
        if (choice == 1) OrderByText = QStringLiteral(" ORDER BY CLIENT_ID,%1").arg(settings.CountColumn);
        if (choice == 2) OrderByText = QStringLiteral(" ORDER BY %1,CLIENT_ID").arg(settings.CountColumn);
    }
    const TFindCondition where = Joined(FindCondition, ShownRegionCondition);
    OpenStatistic(*Query, *DBGrid1, ContactStatisticSql(settings, SumText, where.Text, OrderByText), where);
}

// An empty result means there is no current row, not that every record matches, so callers have to
// tell the two apart.
TFindCondition TContactStatisticsForm::RowCondition() const {
    TFindCondition row;
    if (!Query->Active() || Query->IsEmpty()) return row;
    row.Text = QStringLiteral("A.CLIENT_RECORD_ID = :FIND1");
    row.Params = {Query->FieldByName(QStringLiteral("CLIENT_RECORD_ID"))->Value()};
    return Joined(ShownCondition(), row);
}

void TContactStatisticsForm::SpeedButton1Click() {
    if (!Query->Active() || Query->FieldByName(QStringLiteral("CLIENT_RECORD_ID"))->AsString().isEmpty())
        return;
    SpeedButton1->setEnabled(false);
    TShowClientForm client;
    client.EditDataSet = Query;
    client.FieldDictionary = QyClientFieldName;
    client.showModal();
    SpeedButton1->setEnabled(true);
}

void TContactStatisticsForm::SpeedButton4Click() {
    if (!Query->Active() || Query->FieldByName(QStringLiteral("CLIENT_RECORD_ID"))->AsString().isEmpty())
        return;
    SpeedButton4->setEnabled(false);
    // Enables the button again on every way out, including an exception from ShowRecordList().
    const auto enable = qScopeGuard([this] { SpeedButton4->setEnabled(true); });
    ShowRecordList();
}

void TContactStatisticsForm::button_printClick(QObject*) {
    TPrintChoice choice = ListPrintChoice(
        Query, PrintFields, QStringLiteral("设置") + settings.Title + QStringLiteral("统计报表(报表模版)"),
        QString(), settings.Title + QStringLiteral("统计报表"));
    // The data set is named through the window's object name, which the constructor takes from the
    // same WindowName; the two must stay equal.
    choice.DetailDataSetName = QStringLiteral("D,%1.Query").arg(settings.WindowName);
    PrintStatistic(settings.WindowName, choice, nullptr);
}
