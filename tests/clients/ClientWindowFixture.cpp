/*
 * Builds the state the client windows need and hands out windows wired to it. The constructor sets
 * the user, captions, regions, client query and rights, but leaves both queries closed; tests then
 * store rows by SQL, and the window helpers open what is still closed. The windows get pointers to
 * fixture members, so they must go before the fixture does.
 */
#include "tests/clients/ClientWindowFixture.h"

#include "clients/ClientFieldDictionary.h"
#include "clients/EditClientForm.h"
#include "clients/ShowClientForm.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "base/XBBaseForm.h"
#include "tests/support/WidgetEvents.h"

ClientWindowTest::ClientWindowTest() {
    // Comes before the assignments below, so that they are made on top of the start values.
    ResetProgramVariables();
    UserId = "0001";
    UserName = "张三";
    LoadServerDateTime();
    ClientFieldCaption.insert("CLIENT_ID", "客户编号");
    ClientFieldCaption.insert("CLIENT_NAME", "客户名称");
    ClientFieldCaption.insert("TEXT_FIELD1", "保修期限");
    // Each level adds three digits to its parent's identifier: 001002 is 海淀 under 001, 北京. The top
    // regions name G001 as parent, which has no row of its own.
    t.exec("INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
           "VALUES "
           "('001','G001','北京',1),('001002','001','海淀',1),('001002001','001002','中关村',1),"
           "('001002001001','001002001','一号楼',1),('002','G001','上海',2)");
    SetupClientQuery(clients, rules, "客户编号", "客户名称");
    XBSetupQueryDefaults(&clients, true);
    rights.AddRight = rights.EditRight = rights.DeleteRight = rights.BrowseRight = rights.PrintRight =
        rights.VerifyRight = true;
    dictionary.SetDatabaseName(QStringLiteral("XBServerDataBase"));
    dictionary.SetSQL(FieldDictionarySelectSql(ClientFieldDictionary));
}

ClientWindowTest::~ClientWindowTest() {
    // Scripts a test left unused would otherwise answer a modal window of the next test.
    ui::clearModalScripts();
    ResetProgramVariables();
}

void ClientWindowTest::setDictionary(const QList<DictionaryRow>& rows) {
    t.exec("DELETE FROM SYS_CLIENT_FIELD_TABLE");
    for (const DictionaryRow& r : rows)
        t.db().Execute("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_FIND_TYPE, "
                       "FIELD_ORDER) VALUES (?, ?, ?, ?)",
                       {r.name, r.caption, r.kind, r.order});
    // Reopened so that the query reads the new rows in place of those it held.
    dictionary.Close();
    dictionary.Open();
}

void ClientWindowTest::setDefaultDictionary() {
    t.exec("DELETE FROM SYS_CLIENT_FIELD_TABLE");
    SeedClientFieldTable();
    dictionary.Close();
    dictionary.Open();
}

void ClientWindowTest::addClient(const QString& recordId, const QString& number, const QString& name,
                                 const QString& region, const QString& status, const QString& phone) {
    // An empty region or phone is stored as NULL. CLIENT_PHONE_NEW is not filled here, as the row
    // bypasses the client query.
    t.db().Execute(
        "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS, "
        "CLIENT_PHONE) VALUES (?, ?, ?, ?, ?, ?)",
        {recordId, number, name, region.isEmpty() ? QVariant() : QVariant(region), status,
         phone.isEmpty() ? QVariant() : QVariant(phone)});
}

void ClientWindowTest::openClients() {
    // Closing first makes the query read rows that SQL added since it was opened.
    clients.XBQueryClose();
    clients.XBQueryOpen();
}

std::unique_ptr<TEditClientForm> ClientWindowTest::editWindow(bool show) {
    if (!dictionary.Active()) dictionary.Open();
    if (!clients.Active()) openClients();
    auto w = std::make_unique<TEditClientForm>();
    // The window gets its caller's fields before it is shown; with `show` false a test can still
    // change them.
    w->EditDataSet = &clients;
    w->Rights = rights;
    w->FieldDictionary = &dictionary;
    w->ClientChecks = &rules.Checks;
    w->RegionPicker = &regions;
    if (show) showActive(w.get());
    return w;
}

std::unique_ptr<TShowClientForm> ClientWindowTest::showWindow(TXBQuery* records, bool show) {
    if (!dictionary.Active()) dictionary.Open();
    auto w = std::make_unique<TShowClientForm>();
    w->EditDataSet = records;
    w->Rights = rights;
    w->FieldDictionary = &dictionary;
    if (show) showActive(w.get());
    return w;
}

QVariant ClientWindowTest::cell(const QString& column, const QString& recordId) {
    // Reads the stored value, not the one in the query's edit buffer. A column name cannot be
    // bound, so it is joined into the SQL.
    return t.value("SELECT " + column + " FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID = ?", {recordId});
}
