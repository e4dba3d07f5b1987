#include "statistics/VisitStatisticsForm.h"

#include "controls/ValueListPickers.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "statistics/VisitStatisticsListForm.h"
#include "visits/VisitFieldDictionary.h"

#include <QScopeGuard>
#include <QToolButton>

namespace {
TContactStatisticsSettings visitStatistics() {
    TContactStatisticsSettings s;
    s.WindowName = QStringLiteral("ClientDemandQueryForm");
    s.Table = QStringLiteral("XB_CLIENT_DEMAND_TABLE");
    s.RecordColumn = QStringLiteral("DEMAND_RECORD_ID");
    s.CountColumn = QStringLiteral("DEMAND_NUMBER");
    s.Title = DemandTitle;
    s.Dictionary = QStringLiteral("SYS_CLIENT_DEMAND_FIELD_TABLE");
    s.LayoutTable = QStringLiteral("SYS_CLIENT_DEMAND_QUERY_TABLE");
    s.Captions = &DemandFieldCaption;
    s.DateTimeColumns = {{QStringLiteral("DEMAND_DATE_TIME"), QStringLiteral("DEMAND_DATE")},
                         {QStringLiteral("TRANSACT_DATE_TIME"), QStringLiteral("TRANSACT_DATE")}};
    s.TextFieldPrefix = QStringLiteral("DEMAND_TEXT_FIELD");
    s.PickTextField = FindPickDemandTextField;
    s.SeedDictionary = SeedDemandFieldTable;
    s.RegisterCaption = DemandCaptionRegister;
    s.LayoutReset = &DemandLayoutReset;
    return s;
}
} // namespace

TClientDemandQueryForm::TClientDemandQueryForm(QWidget* owner)
    : TContactStatisticsForm(owner, visitStatistics()) {
    QyClientRegion = new TXBQuery(this);
    QyClientRegion->setObjectName(QStringLiteral("QyClientRegion"));
    QyClientRegion->SetSQL(QStringLiteral("SELECT  *  FROM  XB_CLIENT_REGION_TABLE"));
    QyClientRegion->XBQueryOpen();
    connect(SpeedButton4, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton4Click(); }); });
}

void TClientDemandQueryForm::SpeedButton4Click() {
    if (!Query->Active() || Query->FieldByName(QStringLiteral("CLIENT_RECORD_ID"))->AsString().isEmpty())
        return;
    SpeedButton4->setEnabled(false);
    const auto enable = qScopeGuard([this] { SpeedButton4->setEnabled(true); });
    TSelectShowClientDemandForm list;
    list.ClientDataSet = Query;
    list.RegionDataSet = QyClientRegion;
    list.FilterCondition = ShownCondition();
    list.showModal();
}

TClientDemandQueryForm::~TClientDemandQueryForm() = default;
