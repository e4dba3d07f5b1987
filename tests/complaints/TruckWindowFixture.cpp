/*
 * Puts up the data and shared objects that the complaint window tests start from. The constructor
 * seeds regions and the client dictionary before opening the queries that read them, and leaves
 * the complaint query closed, so a test can still change rows, rules or the complaint dictionary.
 * editWindow later opens what is still closed and gives the window pointers to the fixture's own
 * queries and rules, so the window has to be gone before the fixture is.
 */
#include "tests/complaints/TruckWindowFixture.h"

#include "clients/ClientFieldDictionary.h"
#include "complaints/ComplaintFieldDictionary.h"
#include "complaints/EditClientTruckForm.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "base/XBBaseForm.h"
#include "tests/support/WidgetEvents.h"

TruckWindowTest::TruckWindowTest() {
    TruckTitle = QStringLiteral("售后投诉");
    LoadServerDateTime();
    for (TQuery* q : {&dictionary, &clientDictionary, &regions})
        q->SetDatabaseName(db::ServerDatabaseName);
    // The complaint dictionary gets its SQL here but stays closed; setDictionary,
    // setDefaultDictionary or editWindow opens it, once the test has settled its rows.
    dictionary.SetSQL(FieldDictionarySelectSql(TruckFieldDictionary));
    clientDictionary.SetSQL(FieldDictionarySelectSql(ClientFieldDictionary));
    regions.SetSQL(QStringLiteral("SELECT CLIENT_REGION_NAME,CLIENT_REGION_ID FROM XB_CLIENT_REGION_TABLE"));
    t.exec("INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
           "VALUES ('001','G001','北京',1), ('002','G001','上海',2)");
    SeedClientFieldTable();
    // Has to run before clientDictionary.Open() below, which would otherwise read the seeded
    // values for the other fields too.
    t.exec("UPDATE SYS_CLIENT_FIELD_TABLE SET FIELD_ORDER_TYPE = '否' WHERE FIELD_NAME <> 'CLIENT_ID'");
    ClientFieldCaption["CLIENT_ID"] = QStringLiteral("客户编号");
    ClientFieldCaption["CLIENT_NAME"] = QStringLiteral("客户名称");
    regions.Open();
    clientDictionary.Open();
    rights.AddRight = rights.EditRight = rights.DeleteRight = rights.BrowseRight = rights.PrintRight =
        rights.VerifyRight = true;
    setupComplaints();
}

TruckWindowTest::~TruckWindowTest() {
    // The body runs before the members are destroyed, so the query goes while the regions and
    // rules it was set up with still exist.
    delete complaints;
    // A script left over means that a window the test counted on never opened. The count is taken
    // before the clearing, which keeps leftovers out of the next test.
    EXPECT_EQ(ui::pendingModalScripts(), 0) << "a scripted window was never shown";
    ui::clearModalScripts();
}

void TruckWindowTest::setupComplaints(const QString& prefix) {
    // Null on the first call, where delete does nothing. On later calls a window made earlier
    // still points to the deleted query, so make windows afterwards.
    delete complaints;
    complaints = new TXBQuery(&caller);
    complaints->setObjectName(QStringLiteral("Query"));
    DeclareTruckQueryFields(*complaints, &regions, QStringLiteral(" "));
    SetupTruckQuery(*complaints, rules, prefix);
    InstallTruckDeletion(*complaints);
    XBSetupQueryDefaults(complaints, true);
    // The fixed order makes the first row the one with the lowest record id, whatever order the
    // complaints were added in.
    complaints->SetSQL(TruckBrowseSelectSql + QStringLiteral(" ORDER BY A.TRUCK_RECORD_ID"));
}

void TruckWindowTest::openComplaints() {
    // Closing first makes a repeated call read the table again, so complaints inserted since the
    // last opening appear.
    complaints->XBQueryClose();
    complaints->XBQueryOpen();
}

void TruckWindowTest::setDictionary(const QList<TruckRow>& rows) {
    t.exec("DELETE FROM SYS_CLIENT_TRUCK_FIELD_TABLE");
    for (const TruckRow& r : rows)
        t.db().Execute("INSERT INTO SYS_CLIENT_TRUCK_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, "
                       "FIELD_FIND_TYPE, FIELD_ORDER) VALUES (?, ?, ?, ?)",
                       {r.name, r.caption, r.kind, r.order});
    dictionary.Close();
    dictionary.Open();
}

void TruckWindowTest::setDefaultDictionary() {
    // Emptied first, so the seeded rows don't come on top of those already there.
    t.exec("DELETE FROM SYS_CLIENT_TRUCK_FIELD_TABLE");
    SeedTruckFieldTable();
    dictionary.Close();
    dictionary.Open();
}

// The new phone number equals the old one except for a blank on each side. Regions 001 and 002 are
// the ones the constructor inserts.
void TruckWindowTest::addClient(const QString& recordId, const QString& number, const QString& name,
                                const QString& region) {
    t.db().Execute(
        "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, "
        "CLIENT_RELATION_NAME, CLIENT_PHONE, CLIENT_PHONE_NEW, CLIENT_ADD, ENDPRODUCT_NAME, STATUS) "
        "VALUES (?, ?, ?, ?, '李四', '13900001111', ' 13900001111 ', '北京市海淀区', '空调', '未审核')",
        {recordId, number, name, region});
}

void TruckWindowTest::addComplaint(const QString& recordId, const QString& clientRecordId,
                                   const QString& number, const QString& status) {
    t.db().Execute(
        "INSERT INTO XB_CLIENT_TRUCK_TABLE (TRUCK_RECORD_ID, CLIENT_RECORD_ID, TRUCK_ID, TRUCK_DATE, "
        "TRUCK_TIME, TRUCK_TEXT_FIELD1, STATUS, CREATE_NAME, CREATE_DATE) VALUES (?, ?, ?, "
        "'2025-03-01', '09:30', '噪音大', ?, '王五', '2025-03-01')",
        {recordId, clientRecordId, number, status});
}

std::unique_ptr<TEditClientTruckForm> TruckWindowTest::editWindow(bool show) {
    if (!dictionary.Active()) dictionary.Open();
    // A query that is already open is left alone, so the row a test has moved to stays current.
    if (!complaints->Active()) openComplaints();
    auto w = std::make_unique<TEditClientTruckForm>();
    w->EditDataSet = complaints;
    w->Rights = rights;
    w->FieldQuery = &dictionary;
    w->CheckData = &rules.Checks;
    w->RegionPicker = &regionPicker;
    w->ClientFieldQuery = &clientDictionary;
    w->RegionQuery = &regions;
    // Comes last, when the window has its queries and rules. With `show` false the test can change
    // them first.
    if (show) showActive(w.get());
    return w;
}

QVariant TruckWindowTest::cell(const QString& column, const QString& truckRecordId) {
    // The column is joined into the text because a parameter cannot stand for a name. This reads
    // the stored row, while field() reads the query's current row, edits not yet posted included.
    return t.value("SELECT " + column + " FROM XB_CLIENT_TRUCK_TABLE WHERE TRUCK_RECORD_ID = ?",
                   {truckRecordId});
}

QString TruckWindowTest::field(const QString& name) const {
    return complaints->FieldByName(name)->AsString();
}
