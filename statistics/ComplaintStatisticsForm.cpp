/*
 * Sets up the shared contact statistics window for complaints: complaintStatistics() supplies the
 * table, columns, captions and dictionary hooks, and the base class builds its statement, grid and
 * buttons from them.
 */
#include "statistics/ComplaintStatisticsForm.h"

#include "complaints/ComplaintFieldDictionary.h"
#include "complaints/SelectShowClientTruckForm.h"
#include "complaints/TruckQuery.h"
#include "controls/ValueListPickers.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"

namespace {
TContactStatisticsSettings complaintStatistics() {
    TContactStatisticsSettings s;
    s.WindowName = QStringLiteral("ClientTruckQueryForm");
    s.Table = QStringLiteral("XB_CLIENT_TRUCK_TABLE");
    s.RecordColumn = QStringLiteral("TRUCK_RECORD_ID");
    s.CountColumn = QStringLiteral("TRUCK_NUMBER");
    s.Title = TruckTitle;
    s.Dictionary = QStringLiteral("SYS_CLIENT_TRUCK_FIELD_TABLE");
    s.LayoutTable = QStringLiteral("SYS_CLIENT_TRUCK_QUERY_TABLE");
    s.Captions = &TruckFieldCaption;
    s.EmptyAddsZero = true;
    s.TextFieldPrefix = QStringLiteral("TRUCK_TEXT_FIELD");
    s.PickTextField = FindPickTruckTextField;
    s.SeedDictionary = SeedTruckFieldTable;
    s.LayoutReset = &TruckLayoutReset;
    s.LayoutFlag = TruckStatisticsLayoutFlag;
    return s;
}
} // namespace

TClientTruckQueryForm::TClientTruckQueryForm(QWidget* owner)
    : TContactStatisticsForm(owner, complaintStatistics()) {}

// SpeedButton4Click of the base class calls this once the current row is known to have a client.
// ShownCondition() holds only the region and find conditions, so the row's client has to come from
// Query, which is handed over standing on that row.
void TClientTruckQueryForm::ShowRecordList() {
    TSelectShowClientTruckForm list;
    list.ClientQuery = Query;
    list.RegionDataSet = QyClientRegion;
    list.ConditionText = ShownCondition();
    ForceFocus(&list);
    list.showModal();
}

TClientTruckQueryForm::~TClientTruckQueryForm() = default;
