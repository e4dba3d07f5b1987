/*
 * Prepares the program variables, table rows and queries that a visit list relies on, and gives
 * tests helpers that add rows, open windows and act as an operator would. The constructor seeds
 * the tables first, then opens the dictionaries and regions, and makes the visit query last. Rows
 * from addClient and addVisit go straight into the tables, so an open visit query shows them after
 * openVisits. The edit window gets pointers to the fixture's own members, and the free functions
 * at the end activate a window before they send it input.
 */
#include "tests/visits/VisitWindowFixture.h"

#include "clients/ClientFieldDictionary.h"
#include "clients/SelectClientForm.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "base/XBBaseForm.h"
#include "platform/ui/Form.h"
#include "tests/support/WidgetEvents.h"
#include "visits/EditClientDemandForm.h"
#include "visits/VisitFieldDictionary.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

VisitWindowTest::VisitWindowTest() {
    DemandTitle = QStringLiteral("售后回访");
    DemandProgramName = DemandTitle + QStringLiteral("资料管理");
    LoadServerDateTime();
    // Set after the server date is loaded, so that the load cannot replace the fixed day.
    Today = QStringLiteral("2025-03-01");
    for (TQuery* q : {&dictionary, &clientDictionary, &regions})
        q->SetDatabaseName(db::ServerDatabaseName);
    // The SQL texts are set here, but the queries open further down, after their tables have been
    // filled.
    dictionary.SetSQL(FieldDictionarySelectSql(DemandFieldDictionary));
    clientDictionary.SetSQL(FieldDictionarySelectSql(ClientFieldDictionary));
    regions.SetSQL(QStringLiteral("SELECT CLIENT_REGION_NAME,CLIENT_REGION_ID FROM XB_CLIENT_REGION_TABLE"));
    // Region codes grow by three digits a level: 001001 lies under 001, while 001 and 002 share
    // the parent G001.
    t.exec("INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
           "VALUES ('001','G001','北京',1), ('001001','001','海淀',1), ('002','G001','上海',2)");
    // One sort key, so that the client picker asks no sort question.
    SeedClientFieldTable();
    t.exec("UPDATE SYS_CLIENT_FIELD_TABLE SET FIELD_ORDER_TYPE = '否' WHERE FIELD_NAME <> 'CLIENT_ID'");
    LoadClientFieldCaptions();
    regions.Open();
    clientDictionary.Open();
    rights.AddRight = rights.EditRight = rights.DeleteRight = rights.BrowseRight = rights.PrintRight =
        rights.VerifyRight = true;
    setDefaultDictionary();
    setupVisits();
}

VisitWindowTest::~VisitWindowTest() = default;

// Each call replaces the query, so a pointer or window kept from before the call must not be used
// after it. On the first call visits is null and the delete does nothing.
void VisitWindowTest::setupVisits(TDemandList list) {
    delete visits;
    visits = new TXBQuery(&caller);
    visits->setObjectName(QStringLiteral("Query"));
    DeclareDemandQueryFields(*visits, &regions, QStringLiteral(" "));
    SetupDemandQuery(*visits, rules, list, QStringLiteral("客户回访编号重复"));
    XBSetupQueryDefaults(visits, true);
    // The fixed order decides which visit is current after opening: V1 comes before V2 whatever
    // the order of insertion.
    visits->SetSQL(DemandBrowseSelectSql + QStringLiteral(" ORDER BY A.DEMAND_RECORD_ID"));
}

// The values are bound in column order, caption before kind, which differs from the member order
// of DemandRow. FIELD_TYPE is 'String' for all rows.
void VisitWindowTest::setDictionary(const QList<DemandRow>& rows) {
    t.exec("DELETE FROM SYS_CLIENT_DEMAND_FIELD_TABLE");
    for (const DemandRow& r : rows)
        t.db().Execute("INSERT INTO SYS_CLIENT_DEMAND_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, "
                       "FIELD_TYPE, FIELD_FIND_TYPE, FIELD_ORDER) VALUES (?, ?, 'String', ?, ?)",
                       {r.name, r.caption, r.kind, r.order});
    // Reopened because an open query would go on showing the rows it read before the change.
    dictionary.Close();
    dictionary.Open();
}

void VisitWindowTest::setDefaultDictionary() {
    t.exec("DELETE FROM SYS_CLIENT_DEMAND_FIELD_TABLE");
    SeedDemandFieldTable();
    dictionary.Close();
    dictionary.Open();
}

void VisitWindowTest::addClient(const QString& recordId, const QString& number, const QString& name,
                                const QString& region) {
    t.db().Execute(
        "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, "
        "CLIENT_RELATION_NAME, CLIENT_PHONE, CLIENT_ADD, ENDPRODUCT_NAME, STATUS) VALUES (?, ?, ?, ?, "
        "'李四', '13900001111', '北京市海淀区', '空调', '未审核')",
        {recordId, number, name, region});
}

// The insert bypasses the visit query and its rules, so neither numbering nor the duplicate check
// of those rules is applied: the caller picks both the record id and the number.
void VisitWindowTest::addVisit(const QString& recordId, const QString& clientRecordId, const QString& number,
                               const QString& status) {
    t.db().Execute(
        "INSERT INTO XB_CLIENT_DEMAND_TABLE (DEMAND_RECORD_ID, CLIENT_RECORD_ID, DEMAND_ID, "
        "DEMAND_DATE, DEMAND_TIME, DEMAND_TEXT_FIELD1, STATUS, CREATE_NAME, CREATE_DATE) VALUES (?, ?, "
        "?, '2025-02-01', '10:00', '满意', ?, '王五', '2025-02-01')",
        {recordId, clientRecordId, number, status});
}

// Closing first forces a fresh read and puts the query back on its first row.
void VisitWindowTest::openVisits() {
    visits->XBQueryClose();
    visits->XBQueryOpen();
}

// An already open query is left as it is, so a test can choose the current visit beforehand. The
// window points at the fixture's members and must be destroyed before the fixture, which a local
// variable in a test body ensures.
std::unique_ptr<TEditClientDemandForm> VisitWindowTest::editWindow(bool show, bool withClient) {
    if (!visits->Active()) openVisits();
    auto w = std::make_unique<TEditClientDemandForm>();
    w->EditDataSet = visits;
    w->Rights = rights;
    w->FieldDataSet = &dictionary;
    w->UniqueChecks = &rules.Checks;
    if (withClient) {
        w->RegionPicker = &regionPicker;
        w->ClientFieldQuery = &clientDictionary;
        w->ClientRegionQuery = &regions;
    } else {
        // Without the three client sources the window has nothing to pick from, so its client
        // button is hidden.
        w->Button_Client->setVisible(false);
    }
    if (show) showActive(w.get());
    return w;
}

// Reads the table and not the query, so changes still pending in the query do not show. The column
// name becomes part of the SQL text, the record id is bound.
QVariant VisitWindowTest::cell(const QString& column, const QString& demandRecordId) {
    return t.value("SELECT " + column + " FROM XB_CLIENT_DEMAND_TABLE WHERE DEMAND_RECORD_ID = ?",
                   {demandRecordId});
}

// An unknown column gives an empty string, just as an empty field does; a misspelt name would
// therefore pass a comparison with empty text.
QString VisitWindowTest::field(const QString& column) {
    const TField* f = visits->FindField(column);
    return f ? f->AsString() : QString();
}

void press(QWidget* window, int key) {
    if (!window->isActiveWindow()) showActive(window);
    pressKey(window, key);
}

void enter(QWidget* box) {
    if (!box->window()->isActiveWindow()) showActive(box->window());
    // The focus is moved only when it is elsewhere, so that a box already in use gets Return
    // without a focus change before it.
    if (QApplication::focusWidget() != box) focusTo(box);
    QTest::keyClick(box, Qt::Key_Return);
}

// Activation comes first because QApplication::focusWidget is null while no window of the program
// is active.
QWidget* focusIn(QWidget* window) {
    if (!window->isActiveWindow()) showActive(window);
    return QApplication::focusWidget();
}

void typeIn(QWidget* box, const QString& text) {
    if (!box->window()->isActiveWindow()) showActive(box->window());
    focusTo(box);
    // With all text selected, the first character typed replaces the old text; for an empty text
    // the Delete key removes the selection. A widget that is not a QLineEdit gets no selection
    // here.
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        typeText(box, text);
}

// Call this before the action that opens the picker: both scripts are only queued here. The number
// is captured by value, since the second script runs after this function has returned.
void pickClientNext(const QString& number) {
    pushScript([](ui::TForm* find) {
        auto* all = find->findChild<QPushButton*>(QStringLiteral("AllDataButton"));
        EXPECT_NE(all, nullptr);
        // EXPECT_NE does not leave the script, so the null check keeps a missing button from being
        // clicked.
        if (all) clickButton(all);
        return -1;
    });
    onNextModal<TSelectClientForm>([number](TSelectClientForm& p) {
        // Matches the client's visible number, such as 1001, and not the record id C1.
        EXPECT_TRUE(p.Query->Locate(QStringLiteral("CLIENT_ID"), QVariant(number)));
        clickButton(p.button_Ok);
    });
}
