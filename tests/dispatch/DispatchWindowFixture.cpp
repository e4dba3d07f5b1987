/*
 * Gives the dispatch window tests their input helpers, a seeded database and a ready order query.
 * The helpers activate the window before they send keys or read the focus. The constructor resets
 * the program's global state and seeds the lookup tables before opening their queries; a test then
 * adds clients and orders and calls openOrders, because the inserts go past the open query.
 * Windows get plain pointers to the fixture's queries and pickers, so they must be gone before the
 * fixture is.
 */
#include "tests/dispatch/DispatchWindowFixture.h"

#include "clients/ClientFieldDictionary.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/EditClientServerForm.h"
#include "dispatch/ServerStatuses.h"
#include "base/XBBaseForm.h"
#include "platform/ui/Form.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// Activates the window just when it is not active yet, so a run of keys does not disturb the focus
// between them.
void press(QWidget* window, int key) {
    if (!window->isActiveWindow()) showActive(window);
    pressKey(window, key);
}

// A box that already has the focus is left alone; focusing it again could set off its focus
// handling a second time.
void enter(QWidget* box) {
    if (!box->window()->isActiveWindow()) showActive(box->window());
    if (QApplication::focusWidget() != box) focusTo(box);
    QTest::keyClick(box, Qt::Key_Return);
}

// The window is activated first, since Qt reports no focus widget while none of the application's
// windows is active.
QWidget* focusIn(QWidget* window) {
    if (!window->isActiveWindow()) showActive(window);
    return QApplication::focusWidget();
}

// Replaces the content of a line edit: the old text is selected, so the first key overwrites it.
// An empty text needs the Delete key, because typing nothing would leave the old content. In other
// widgets nothing is selected first.
void typeInto(QWidget* box, const QString& text) {
    if (!box->window()->isActiveWindow()) showActive(box->window());
    focusTo(box);
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        typeText(box, text);
}

// The global state is reset before the user is set, or the reset could undo it. The dictionary
// query gets its SQL but stays closed until setDictionary, setDefaultDictionary or editWindow
// opens it.
DispatchWindowTest::DispatchWindowTest() {
    ResetProgramVariables();
    UserId = QStringLiteral("U1");
    UserName = QStringLiteral("张三");
    LoadServerDateTime();
    LoadServerStatuses();
    for (TQuery* q : {&dictionary, &clientDictionary, &regions, &productTypes})
        q->SetDatabaseName(db::ServerDatabaseName);
    dictionary.SetSQL(FieldDictionarySelectSql(ServerFieldDictionary));
    clientDictionary.SetSQL(FieldDictionarySelectSql(ClientFieldDictionary));
    regions.SetSQL(QStringLiteral("SELECT  *  FROM  XB_CLIENT_REGION_TABLE"));
    productTypes.SetSQL(
        QStringLiteral("SELECT ENDPRODUCT_TYPE_ID,ENDPRODUCT_TYPE_NAME FROM BOM_ENDPRODUCT_TYPE_TABLE"));
    t.exec("INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
           "VALUES ('001','G001','北京',1);"
           "INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
           "ORDER_ID) "
           "VALUES ('001','G001','空调',1)");
    // One sort key, so that the client picker asks no sort question.
    SeedClientFieldTable();
    t.exec("UPDATE SYS_CLIENT_FIELD_TABLE SET FIELD_ORDER_TYPE = '否' WHERE FIELD_NAME <> 'CLIENT_ID'");
    // Opened after the inserts, so that the region and the product type seeded above are in them.
    regions.Open();
    productTypes.Open();
    clientDictionary.Open();
    // Tests start with all of these rights; one that needs a refusal takes a right away before it
    // builds its window.
    rights.AddRight = rights.EditRight = rights.DeleteRight = rights.BrowseRight = rights.PrintRight =
        rights.VerifyRight = true;
    setupOrders();
}

DispatchWindowTest::~DispatchWindowTest() {
    // Checked here so that each test fails if a window it expected did not appear. The leftovers
    // are then cleared, or they would run in a later test.
    EXPECT_EQ(ui::pendingModalScripts(), 0) << "a scripted window was never shown";
    ui::clearModalScripts();
    ResetProgramVariables();
}

// Builds a fresh, closed order query, so it can be called again after `rules` has changed. The old
// query is deleted, so no window may still point at it, and openOrders must follow.
void DispatchWindowTest::setupOrders() {
    delete orders;
    orders = new TXBQuery(&caller);
    orders->setObjectName(QStringLiteral("Query"));
    DeclareServerQueryFields(*orders, &regions, &productTypes);
    SetupServerQuery(*orders, rules);
    XBSetupQueryDefaults(orders, true);
    // The fixed sort makes the order of the rows, and so which order is first or last,
    // predictable.
    orders->SetSQL(ServerOrderSelectSql + QStringLiteral(" ORDER BY A.SERVER_RECORD_ID"));
}

// Replaces the whole dictionary by `rows`. The query is closed and opened again, because an open
// one would go on showing the deleted rows.
void DispatchWindowTest::setDictionary(const QList<ServerRow>& rows) {
    t.exec("DELETE FROM SYS_CLIENT_SERVER_FIELD_TABLE");
    for (const ServerRow& r : rows)
        t.db().Execute("INSERT INTO SYS_CLIENT_SERVER_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, "
                       "FIELD_FIND_TYPE, FIELD_ORDER) VALUES (?, ?, ?, ?)",
                       {r.name, r.caption, r.kind, r.order});
    dictionary.Close();
    dictionary.Open();
}

void DispatchWindowTest::setDefaultDictionary() {
    t.exec("DELETE FROM SYS_CLIENT_SERVER_FIELD_TABLE");
    SeedServerFieldTable();
    dictionary.Close();
    dictionary.Open();
}

// Region and product type '001' are the ones the constructor seeds. An empty phone is stored as
// NULL, not as an empty text.
void DispatchWindowTest::addClient(const QString& recordId, const QString& number, const QString& name,
                                   const QString& phone, int completed) {
    t.db().Execute(
        "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, "
        "ENDPRODUCT_TYPE_ID, CLIENT_RELATION_NAME, CLIENT_PHONE, CLIENT_ADD, SELL_DATE, ENDPRODUCT_NAME, "
        "ENDPRODUCT_STANDARD, SERVER_NUMBER, STATUS) VALUES (?, ?, ?, '001', '001', '李四', ?, "
        "'北京市海淀区', '2024-05-06', '空调', 'KF-35', ?, '未审核')",
        {recordId, number, name, phone.isEmpty() ? QVariant() : QVariant(phone), completed});
}

// Date, time and money are fixed, and tests rely on them, for example on "2025-03-01 09:30".
// `clientRecordId` should name a client added before.
void DispatchWindowTest::addOrder(const QString& recordId, const QString& clientRecordId,
                                  const QString& number, const QString& status) {
    t.db().Execute("INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID, "
                   "SERVER_DATE, SERVER_TIME, SERVER_TEXT_FIELD1, SERVER_MONEY, SERVER_TOTAL_MONEY, "
                   "SERVER_EMPLOYEE_MONEY, STATUS, CREATE_NAME, CREATE_DATE) VALUES (?, ?, ?, '2025-03-01', "
                   "'09:30', '上门维修', 80, 80, 30, ?, '王五', '2025-03-01')",
                   {recordId, clientRecordId, number, status});
}

// Closing first forces a new read, which is how rows changed by direct SQL reach the query.
void DispatchWindowTest::openOrders() {
    orders->XBQueryClose();
    orders->XBQueryOpen();
}

// Opens dictionary and orders just when they are closed, so a test that prepared them keeps its
// rows and its current order. With `show` false the caller can still change the window before
// showing it.
std::unique_ptr<TEditClientServerForm> DispatchWindowTest::editWindow(bool show, bool withClientPicker) {
    if (!dictionary.Active()) dictionary.Open();
    if (!orders->Active()) openOrders();
    auto w = std::make_unique<TEditClientServerForm>();
    w->EditDataSet = orders;
    w->Rights = rights;
    w->ServerFieldQuery = &dictionary;
    w->ClientFieldQuery = &clientDictionary;
    w->RegionQuery = &regions;
    w->CheckData = &rules.Checks;
    w->RegionPicker = &regionPicker;
    // Without the client picker the window gets a null pointer, which lets a test run it in that
    // state.
    w->ClientPicker = withClientPicker ? &clientPicker : nullptr;
    w->AutoServerId = rules.AutoServerId;
    if (show) showActive(w.get());
    return w;
}

// The column becomes part of the SQL text, since a name cannot be bound as a parameter; the record
// id is bound. It reads the table, so unsaved edits do not show.
QVariant DispatchWindowTest::cell(const QString& column, const QString& serverRecordId) {
    return t.value("SELECT " + column + " FROM XB_CLIENT_SERVER_TABLE WHERE SERVER_RECORD_ID = ?",
                   {serverRecordId});
}

QVariant DispatchWindowTest::clientCell(const QString& column, const QString& clientRecordId) {
    return t.value("SELECT " + column + " FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID = ?", {clientRecordId});
}
