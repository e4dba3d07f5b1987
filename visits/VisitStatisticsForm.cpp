/*
 * Configures the shared contact statistics window for the return visits. All that differs for
 * visits is gathered in one TContactStatisticsSpec, which the constructor passes to the base; the
 * class itself only adjusts a button.
 */
#include "visits/VisitStatisticsForm.h"

#include "controls/ValueListPickers.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "visits/VisitFieldDictionary.h"

#include <QToolButton>

namespace {
TContactStatisticsSpec visitStatistics() {
    TContactStatisticsSpec s;
    s.WindowName = QStringLiteral("ClientDemandQueryForm");
    s.Table = QStringLiteral("XB_CLIENT_DEMAND_TABLE");
    s.RecordColumn = QStringLiteral("DEMAND_RECORD_ID");
    s.CountColumn = QStringLiteral("DEMAND_NUMBER");
    s.Title = DemandTitle;
    s.Dictionary = QStringLiteral("SYS_CLIENT_DEMAND_FIELD_TABLE");
    s.LayoutTable = QStringLiteral("SYS_CLIENT_DEMAND_QUERY_TABLE");
    // A pointer to the shared caption map, not a copy, so captions registered later are seen here
    // as well.
    s.Captions = &DemandFieldCaption;
    // Each pair links a date-and-time text of the dictionary with the stored date column behind
    // it.
    s.DateTimeColumns = {{QStringLiteral("DEMAND_DATE_TIME"), QStringLiteral("DEMAND_DATE")},
                         {QStringLiteral("TRANSACT_DATE_TIME"), QStringLiteral("TRANSACT_DATE")}};
    s.TextFieldPrefix = QStringLiteral("DEMAND_TEXT_FIELD");
    s.PickTextField = FindPickDemandTextField;
    s.SeedDictionary = SeedDemandFieldTable;
    return s;
}
} // namespace

TClientDemandQueryForm::TClientDemandQueryForm(QWidget* owner)
    : TContactStatisticsForm(owner, visitStatistics()) {
    SetButtonAvailable(SpeedButton4, false); // the visit list of one client is not here yet
}

TClientDemandQueryForm::~TClientDemandQueryForm() = default;
