/*
 * Loads the visits of whichever client is current in the caller's ClientDataSet and reloads them
 * each time a navigation button moves that dataset. The constructor declares the query's fields,
 * reads the field dictionary and turns it into FieldsArray and the two sort lists, but loads no
 * visits. The first load comes from FormShow, so the caller has to set ClientDataSet,
 * RegionDataSet and FilterCondition before showing the window. Each load goes through
 * RequeryShownDemands, which builds one bound statement from the client's key, the filter and the
 * remembered sort order.
 */
#include "statistics/VisitStatisticsListForm.h"

#include "base/XBFormActions.h"
#include "controls/SharedDialogs.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "records/FieldDictionary.h"
#include "records/ListGrid.h"
#include "statistics/XBAnalyzeForm.h"
#include "visits/DemandDocumentKind.h"
#include "visits/VisitFieldDictionary.h"
#include "visits/VisitQuery.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {
const QString C = QStringLiteral("C"), D = QStringLiteral("D");
} // namespace

TSelectShowClientDemandForm::TSelectShowClientDemandForm(QWidget* owner) : TXBAppPopForm(owner) {
    setObjectName(QStringLiteral("SelectShowClientDemandForm"));
    setWindowTitle(DemandTitle + QStringLiteral("显示窗口"));
    setFixedSize(900, 520);
    Panel3->setFixedHeight(30);
    Label24 = new QLabel(Panel3);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->setAlignment(Qt::AlignCenter);
    Label24->setGeometry(4, 6, 892, 18);
    for (QPushButton* b :
         {button_add, button_edit, button_delete, button_save, button_cancel, button_find, button_Ok}) {
        b->setVisible(false);
        SetButtonAvailable(b, false);
    }
    Button_Print->setText(QStringLiteral("打印[F11]"));
    button_close->setText(QStringLiteral("关闭[F12]"));
    // The caller hands no rights: printing stays off, and the documents can only be looked at.
    Rights = TRightsData();
    SetButtonAvailable(Button_Print, false);
    button_File = new QPushButton(QStringLiteral("电子文档"), Panel2);
    button_File->setObjectName(QStringLiteral("button_File"));
    button_File->setGeometry(button_close->x() - 76, button_close->y(), 76, 27);
    Buttons->SetOnClick(button_File, [this](QObject*) { button_FileClick(); });
    // The moves act on the caller's ClientDataSet and not on this window's Query, so the
    // statistic's own current row travels along and stays where the last step left it.
    MakeNavigationButtons(Buttons, {&button1_first, &button1_prior, &button1_next, &button1_last},
                          [this](TXBMove move) {
                              if (!ClientDataSet || !ClientDataSet->Active() || ClientDataSet->IsEmpty())
                                  return;
                              XBMoveRecord(ClientDataSet, move, false);
                              RequeryShownDemands();
                          });

    Query->setObjectName(QStringLiteral("Query"));
    DeclareDemandQueryFields(*Query, nullptr, QStringLiteral("  "), false);
    // The stamps close the list: who changed, who filed, who audited.
    for (const char* stamp :
         {"EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE", "VERIFY_NAME", "VERIFY_DATE"})
        Query->FieldByName(QLatin1String(stamp))->SetIndex(Query->FieldCount() - 1);
    // The array is handed over by address while it is still empty; buildFields fills the same
    // member at the end of the constructor.
    Query->XBQuerySetFieldsData(&FieldsArray);
    // The layout one client's visits keep too, with its column order.
    SetupListGrid(*DBGrid, &FieldsArray, QStringLiteral("SelectClientDemandForm"),
                  QStringLiteral("SYS_SELECT_CLIENT_DEMAND_TABLE"));
    PaintUnauditedRows(*DBGrid);

    QyFieldName = new TXBQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    QyFieldName->SetSQL(QStringLiteral("SELECT * FROM SYS_CLIENT_DEMAND_FIELD_TABLE ORDER BY FIELD_ORDER"));
    QyFieldName->XBQueryOpen();
    // Both this call and buildFields read the dictionary, so it must be open by now. buildFields
    // starts with First(), so the row on which this call leaves the cursor does not matter.
    OrderDemandListFields(*Query, QyFieldName);
    buildFields();
}

TSelectShowClientDemandForm::~TSelectShowClientDemandForm() {
    // The reset check comes before the save, so whatever it does to the grid is already in place
    // when the layout is written.
    DropDemandLayoutWhenReset(DemandListsLayoutFlag, *DBGrid);
    DBGrid->SaveColumnLayout();
}

// Column order follows the order of the pushes: STATUS, then the dictionary rows by FIELD_ORDER,
// with the client columns slipped in behind the visit number, then the audit columns.
void TSelectShowClientDemandForm::buildFields() {
    FieldsArray.clear();
    TFieldsData status =
        FieldsDataOf(QStringLiteral("STATUS"), QStringLiteral("状态"), C, {}, true, false, 8);
    status.FindParam = QStringLiteral("未审核;已审核");
    // The total's label stands under STATUS, while the count itself goes under the visit number
    // through "@Count" below.
    status.FooterValue = QStringLiteral("合计");
    FieldsArray.push_back(status);
    // With an empty dictionary the array ends at STATUS, because this return also skips the audit
    // columns.
    if (QyFieldName->IsEmpty()) return;
    for (QyFieldName->First(); !QyFieldName->Eof(); QyFieldName->Next()) {
        const QString name = FieldDictionaryText(QyFieldName, "FIELD_NAME");
        TFieldsData f = FieldsDataOfDictionaryRow(QyFieldName, name, TFieldTypeReading::Exact);
        // All rows belong to the one client already named in Label24, so the dictionary's own
        // client columns would only repeat it.
        if (name == QLatin1String("CLIENT_ID") || name == QLatin1String("CLIENT_NAME")) f.Visible = false;
        DemandCaptionRegister(name, f.DisplayName);
        if (name == DemandNumberField) {
            f.FooterValue = QStringLiteral("@Count");
            DemandFieldCaption[name] = f.DisplayName;
        }
        // SortCaptions and SortFields run in parallel: the entry at an index in one belongs to the
        // same index in the other, so both must grow together.
        if (FieldDictionaryText(QyFieldName, "FIELD_ORDER_TYPE") == QStringLiteral("是")) {
            SortCaptions << f.DisplayName;
            SortFields << DemandSortColumn(name);
        }
        FieldsArray.push_back(f);
        // These columns come from the client table B and not from the dictionary. They hang on the
        // visit number's row, so a dictionary without that row yields none of them.
        if (name == DemandNumberField) {
            FieldsArray.push_back(FieldsDataOf(QStringLiteral("CLIENT_REGION_NAME"),
                                               QStringLiteral("客户区域"), C, {}, false, false, 20));
            for (const char* column :
                 {"CLIENT_ID", "CLIENT_NAME", "CLIENT_RELATION_NAME", "CLIENT_PHONE", "CLIENT_ADD"})
                FieldsArray.push_back(FieldsDataOf(QLatin1String(column),
                                                   ClientFieldCaption.value(QLatin1String(column)), C, {},
                                                   false, false, 20));
        }
    }
    // The type follows from the name's ending: VERIFY_DATE gets D, VERIFY_NAME gets C.
    for (const auto& [column, caption] :
         {std::pair{"VERIFY_NAME", "审核人员"}, std::pair{"VERIFY_DATE", "审核日期"},
          std::pair{"CREATE_NAME", "建档人员"}, std::pair{"CREATE_DATE", "建档日期"},
          std::pair{"EDIT_NAME", "修改人员"}, std::pair{"EDIT_DATE", "修改日期"}})
        FieldsArray.push_back(FieldsDataOf(QLatin1String(column), QString::fromUtf8(caption),
                                           QLatin1String(column).endsWith(QLatin1String("DATE")) ? D : C));
}

void TSelectShowClientDemandForm::button_FileClick() {
    button_File->setEnabled(false);
    // Enabling the button again from a scope guard covers an exception out of ShowDemandDocuments
    // as well as the normal return.
    const auto enable = qScopeGuard([this] { button_File->setEnabled(true); });
    TRightsData rights;
    rights.AddRight = Rights.EditRight;
    ShowDemandDocuments(Query, rights, 360);
}

void TSelectShowClientDemandForm::FormShow() {
    TXBAppPopForm::FormShow();
    // Set before the load, because the load ends in BuildGridColumns and the grid should know its
    // user by then.
    DBGrid->LayoutUserId = UserId;
    RequeryShownDemands();
}

// Without a current client row it returns early and leaves the heading and list as they were.
// Otherwise it closes the query, composes the statement, binds the values, opens it and rebuilds
// the columns.
void TSelectShowClientDemandForm::RequeryShownDemands() {
    if (!ClientDataSet || !ClientDataSet->Active() || ClientDataSet->IsEmpty()) return;
    const auto value = [this](const char* f) {
        return ClientDataSet->FieldByName(QLatin1String(f))->AsString();
    };
    Label24->setText(ClientFieldCaption.value(QStringLiteral("CLIENT_ID")) + QLatin1Char(':') +
                     value("CLIENT_ID") + QStringLiteral("  ") +
                     ClientFieldCaption.value(QStringLiteral("CLIENT_NAME")) + QLatin1Char(':') +
                     value("CLIENT_NAME"));
    // The client's key takes :FIND1, and Append renumbers the filter's values behind it. A filter
    // "(A.X = :FIND1)" with one value thus ends as "(A.X = :FIND2)", with the key first and that
    // value second in the list.
    TFindCondition where{QStringLiteral(" AND A.CLIENT_RECORD_ID = :FIND1"), {value("CLIENT_RECORD_ID")}, {}};
    if (!FilterCondition.IsEmpty()) {
        where.Text += QStringLiteral(" AND ");
        where.Append(FilterCondition);
    }
    // The sort order is asked for only while OrderByText is empty, and only if there are at least
    // two columns to choose from. If no choice results, the default fills the text, so later steps
    // through the clients reuse the order without asking again.
    if (OrderByText.isEmpty()) {
        if (SortCaptions.size() > 1)
            SortOrderText(SortCaptions, SortFields, QString(), OrderByText, QStringLiteral("排序方式选择"));
        if (OrderByText.isEmpty()) OrderByText = QStringLiteral(" ORDER BY DEMAND_DATE,DEMAND_ID");
    }
    DBGrid->setUpdatesEnabled(false);
    const bool opened = ui::guarded([&] {
        Query->XBQueryClose();
        // The statement selects only CLIENT_REGION_ID; the region's name is looked up in
        // RegionDataSet. The source is attached while the query is closed, so it is ready when the
        // rows arrive.
        if (TField* region = Query->FindField(QStringLiteral("CLIENT_REGION_NAME")))
            region->LookupDataSet = RegionDataSet;
        Query->SetSQL(QStringLiteral(
                          "SELECT A.*,B.CLIENT_REGION_ID,B.CLIENT_ID,B.CLIENT_NAME,B.CLIENT_RELATION_NAME,"
                          "B.CLIENT_PHONE,B.CLIENT_ADD FROM XB_CLIENT_DEMAND_TABLE A,XB_CLIENT_TABLE B WHERE "
                          "A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID") +
                      where.Text + OrderByText);
        // The values follow SetSQL because they belong to the placeholders of the new statement.
        BindFindParams(*Query, where);
        Query->XBQueryOpen();
    });
    DBGrid->setUpdatesEnabled(true);
    // After a failed open the grid keeps the columns it had.
    if (opened && Query->Active()) {
        DBGrid->ClearColumnsBuilt();
        DBGrid->BuildGridColumns();
    }
}
