/*
 * Supplies the demand table's names, dictionary and callbacks to the general contact statistics
 * window, and opens the list of records behind its figures.
 */
#include "statistics/VisitStatisticsForm.h"

#include "controls/ValueListPickers.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "statistics/VisitStatisticsListForm.h"
#include "visits/VisitFieldDictionary.h"
#include "visits/VisitQuery.h"

namespace {
// Captions and LayoutReset are handed over as addresses, so the window works on the shared objects
// themselves, not on copies.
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
    s.TextFieldPrefix = QStringLiteral("DEMAND_TEXT_FIELD");
    s.PickTextField = FindPickDemandTextField;
    s.SeedDictionary = SeedDemandFieldTable;
    s.RegisterCaption = DemandCaptionRegister;
    s.LayoutReset = &DemandLayoutReset;
    s.LayoutFlag = DemandStatisticsLayoutFlag;
    return s;
}
} // namespace

TClientDemandQueryForm::TClientDemandQueryForm(QWidget* owner)
    : TContactStatisticsForm(owner, visitStatistics()) {}

// The list borrows this window's query and region dataset. It lives on the stack and is gone when
// the method returns, so the pointers cannot outlast their owner. The condition is taken once,
// before the list opens.
void TClientDemandQueryForm::ShowRecordList() {
    TSelectShowClientDemandForm list;
    list.ClientDataSet = Query;
    list.RegionDataSet = QyClientRegion;
    list.FilterCondition = ShownCondition();
    list.showModal();
}

TClientDemandQueryForm::~TClientDemandQueryForm() = default;
