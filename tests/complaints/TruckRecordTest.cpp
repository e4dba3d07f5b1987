// The complaint rules on the list's query: identifiers and numbers of new complaints, the checks,
// the status lock and the audit, the delete with the documents and the reset of the saved grid layouts.
#include "clients/ClientDeletion.h"
#include "clients/ClientQuery.h"
#include "complaints/TruckQuery.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "platform/system/Exceptions.h"
#include "records/AttachmentFiles.h"
#include "tests/complaints/TruckWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Works on the complaints query without a window, so the rules are tested where they are attached.
// Client 1001 is there from the start because a complaint is refused without a matching client.
class TruckRecordTest : public TruckWindowTest {
protected:
    TruckRecordTest() { addClient("C1", "1001", "甲公司"); }
    // Appends a complaint of client 1001 through the rules and saves it; false when refused.
    bool addThroughRules(const QString& number) {
        // The first call opens the query and later ones go on with it while it stays open.
        if (!complaints->Active()) openComplaints();
        complaints->XBQueryAppend();
        complaints->FieldByName("CLIENT_ID")->SetAsString("1001");
        complaints->FieldByName("CLIENT_NAME")->SetAsString("甲公司");
        // An empty number leaves the field untouched, which gives the automatic numbering its
        // chance to fill it.
        if (!number.isEmpty()) complaints->FieldByName("TRUCK_ID")->SetAsString(number);
        // A refused save throws EAbort and leaves the query in insert state, so the state tells
        // the outcome. After a false result the caller must cancel before starting anything else.
        try {
            complaints->XBQuerySave();
        } catch (const EAbort&) {
        }
        return complaints->State() == TDataSetState::dsBrowse;
    }
    void touch(const QString& id) {
        // The folder is made first, as opening a file does not create it. The file is empty and
        // named after the document's record identifier, without an extension.
        QDir().mkpath(AttachmentFolder());
        QFile f(AttachmentFolder() + "/" + id);
        f.open(QIODevice::WriteOnly);
    }
    int count(const QString& table) { return t.value("SELECT COUNT(*) FROM " + table).toInt(); }
};

TEST_F(TruckRecordTest, ANewComplaintGetsItsIdentifierStampsDateAndTimeAndTwoOfOneSecondBothSave) {
    ASSERT_TRUE(addThroughRules("T-1"));
    const QString first = field("TRUCK_RECORD_ID");
    EXPECT_TRUE(QRegularExpression("^S\\d{12}$").match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(cell("STATUS", first).toString(), "未审核");
    EXPECT_EQ(cell("CREATE_NAME", first).toString(), "张三");
    EXPECT_EQ(cell("CREATE_DATE", first).toString(), Today);
    // Neither date nor time was entered, so both must have been filled in by the rules.
    EXPECT_EQ(cell("TRUCK_DATE", first).toString(), Today);
    EXPECT_EQ(cell("TRUCK_TIME", first).toString(), NowTime);
    EXPECT_EQ(cell("CLIENT_RECORD_ID", first).toString(), "C1");
    EXPECT_EQ(cell("SERVER_RECORD_ID", first), QVariant());
    // A second complaint in the same second takes the next free second.
    ASSERT_TRUE(addThroughRules("T-2")) << messages().last().toStdString();
    EXPECT_NE(field("TRUCK_RECORD_ID"), first);
    EXPECT_EQ(count("XB_CLIENT_TRUCK_TABLE"), 2);

    // The lists of one client's complaints give the bare twelve digits.
    setupComplaints(QString());
    ASSERT_TRUE(addThroughRules("T-3"));
    EXPECT_TRUE(QRegularExpression("^\\d{12}$").match(field("TRUCK_RECORD_ID")).hasMatch());
}

TEST_F(TruckRecordTest, NumbersAreTheYearAndASerialWhenNumberedAndMustBeNewWhenTyped) {
    // The setting is written before setupComplaints and the setup is repeated after each change,
    // so the rules start from the new value.
    WriteSetting(TruckNumberingSetting, "是");
    setupComplaints();
    // The year is today's when the complaint is added.
    ASSERT_TRUE(addThroughRules({}));
    // Four digits of the year and a serial of six: in 2025 the first is 2025000001 and the next
    // 2025000002.
    EXPECT_EQ(field("TRUCK_ID"), Today.left(4) + "000001");
    ASSERT_TRUE(addThroughRules({}));
    EXPECT_EQ(field("TRUCK_ID"), Today.left(4) + "000002");

    WriteSetting(TruckNumberingSetting, "否");
    setupComplaints();
    ASSERT_TRUE(addThroughRules("T-1"));
    EXPECT_FALSE(addThroughRules("T-1"));
    EXPECT_EQ(messages().last(), "客户投诉编号重复");
    // The refused row stays open for correction and nothing typed is lost. It has to be cancelled
    // before the edit of a saved row below.
    EXPECT_EQ(complaints->State(), TDataSetState::dsInsert);
    complaints->XBQueryCancel();
    // An edit that keeps the number is not refused by it.
    complaints->XBQueryEdit();
    complaints->FieldByName("TRUCK_TEXT_FIELD1")->SetAsString("已处理");
    complaints->XBQuerySave();
    EXPECT_EQ(complaints->State(), TDataSetState::dsBrowse);
}

TEST_F(TruckRecordTest, TheClientPairMustNameAClientWhoseRecordIdentifierIsTaken) {
    addClient("C2", "1002", "乙公司");
    openComplaints();
    complaints->XBQueryAppend();
    complaints->FieldByName("TRUCK_ID")->SetAsString("T-1");
    complaints->FieldByName("CLIENT_ID")->SetAsString("1002");
    // Number and name both exist but belong to different clients, so checking either one alone
    // would let the pair through.
    complaints->FieldByName("CLIENT_NAME")->SetAsString("甲公司");
    EXPECT_THROW(complaints->XBQuerySave(), EAbort);
    EXPECT_EQ(messages().last(), "没有该客户编号和客户名称的客户资料,错误的客户编号或客户名称");
    // Only the name is corrected and the same row is saved again, which works because the refusal
    // kept it in insert state. The record identifier C2 then comes from the matching client.
    complaints->FieldByName("CLIENT_NAME")->SetAsString("乙公司");
    complaints->XBQuerySave();
    EXPECT_EQ(cell("CLIENT_RECORD_ID", field("TRUCK_RECORD_ID")).toString(), "C2");
}

TEST_F(TruckRecordTest, AnAuditedComplaintIsLockedUntilAuditedBack) {
    addComplaint("S250301000001", "C1", "T-1", "已审核");
    openComplaints();
    EXPECT_THROW(complaints->XBQueryEdit(), EAbort);
    EXPECT_TRUE(messages().last().endsWith("的记录不能编辑")) << messages().last().toStdString();
    EXPECT_THROW(complaints->XBQueryDelete(), EAbort);
    EXPECT_TRUE(messages().last().endsWith("的记录不能删除")) << messages().last().toStdString();
    // The lock covers edit and delete but not the audit itself, otherwise an audited complaint
    // could never be opened again. Auditing back stamps the name and date too.
    complaints->XBQueryVerify("未审核");
    EXPECT_EQ(cell("STATUS", "S250301000001").toString(), "未审核");
    EXPECT_EQ(cell("VERIFY_NAME", "S250301000001").toString(), "张三");
    EXPECT_EQ(cell("VERIFY_DATE", "S250301000001").toString(), Today);
    complaints->XBQueryEdit();
    EXPECT_EQ(complaints->State(), TDataSetState::dsEdit);
    complaints->XBQueryCancel();
}

TEST_F(TruckRecordTest, ADeleteTakesTheDocumentRowsLeavesTheirCopiesAndSweepsLeftOverOnes) {
    addComplaint("S250301000001", "C1", "T-1");
    addComplaint("S250301000002", "C1", "T-2");
    // Three documents for three cases: one of the complaint to be deleted, one of a complaint that
    // stays, and one whose complaint is not in the table.
    t.exec("INSERT INTO XB_TRUCK_MASTER_FILE_TABLE (FILE_RECORD_ID, TRUCK_RECORD_ID, FILE_TITLE_NAME, "
           "FILE_ORDER) "
           "VALUES ('D250301000001', 'S250301000001', '信.doc', 1), ('D250301000002', 'S250301000002', "
           "'照片.jpg', 1), ('D250201000009', 'S250201000009', '旧.doc', 1)");
    for (const char* id : {"D250301000001", "D250301000002", "D250201000009"})
        touch(id);
    openComplaints();
    ASSERT_TRUE(complaints->Locate("TRUCK_RECORD_ID", QStringLiteral("S250301000001")));

    // A document delete that fails keeps everything.
    t.exec("CREATE TRIGGER NO_FILE_DELETE BEFORE DELETE ON XB_TRUCK_MASTER_FILE_TABLE BEGIN SELECT "
           "RAISE(ABORT, 'no'); END");
    // The answer is queued first because the delete asks for confirmation before it does any work.
    messages().answer(ui::MsgResult::Yes);
    EXPECT_THROW(complaints->XBQueryDelete(), EAbort);
    messages().expect({"请确认是否删除 ?", "该售后投诉的电子文档记录删除过程发生错误"});
    // Both complaints and all three document rows must remain: a failure on the documents may not
    // leave the complaint half deleted.
    EXPECT_EQ(count("XB_CLIENT_TRUCK_TABLE"), 2);
    EXPECT_EQ(count("XB_TRUCK_MASTER_FILE_TABLE"), 3);
    EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/D250301000001"));

    t.exec("DROP TRIGGER NO_FILE_DELETE");
    messages().answer(ui::MsgResult::Yes);
    complaints->XBQueryDelete();
    messages().expect({"请确认是否删除 ?"});
    // Counts the rows under the identifier, since a plain column would not tell a missing row from
    // a null value.
    EXPECT_EQ(cell("COUNT(*)", "S250301000001").toInt(), 0);
    EXPECT_EQ(t.value("SELECT GROUP_CONCAT(FILE_RECORD_ID) FROM XB_TRUCK_MASTER_FILE_TABLE").toString(),
              "D250201000009,D250301000002");
    // The deleted complaint's file stays although its row has gone. The file of the document
    // without a complaint is removed, and the other complaint's file is untouched.
    EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/D250301000001"));
    EXPECT_FALSE(QFile::exists(AttachmentFolder() + "/D250201000009"));
    EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/D250301000002"));
}

TEST_F(TruckRecordTest, AClientsDeleteTakesItsComplaintsWithTheirDocumentsAndFiles) {
    addClient("C2", "1002", "乙公司");
    addComplaint("S250301000001", "C1", "T-1");
    addComplaint("S250301000002", "C2", "T-2");
    t.exec("INSERT INTO XB_TRUCK_MASTER_FILE_TABLE (FILE_RECORD_ID, TRUCK_RECORD_ID, FILE_TITLE_NAME, "
           "FILE_ORDER) "
           "VALUES ('D250301000001', 'S250301000001', '信.doc', 1), ('D250301000002', 'S250301000002', "
           "'照片.jpg', 1)");
    for (const char* id : {"D250301000001", "D250301000002"})
        touch(id);
    TXBQuery clients(&caller);
    TClientQueryRules clientRules;
    SetupClientQuery(clients, clientRules, "客户编号", "客户名称");
    InstallClientDeletion(clients);
    // Sorted by number so that client 1001 is the current row, the one the delete takes.
    clients.SetSQL("SELECT * FROM XB_CLIENT_TABLE ORDER BY CLIENT_ID");
    clients.XBQueryOpen();
    messages().answer(ui::MsgResult::Yes);
    clients.XBQueryDelete();
    // One question covers the client and everything under it. The complaints and documents go
    // without asking again.
    messages().expect({"请确认是否删除 ?"});
    EXPECT_EQ(t.value("SELECT GROUP_CONCAT(TRUCK_RECORD_ID) FROM XB_CLIENT_TRUCK_TABLE").toString(),
              "S250301000002");
    EXPECT_EQ(t.value("SELECT GROUP_CONCAT(FILE_RECORD_ID) FROM XB_TRUCK_MASTER_FILE_TABLE").toString(),
              "D250301000002");
    // Here the file goes with its row, unlike the delete of a single complaint, which leaves it.
    EXPECT_FALSE(QFile::exists(AttachmentFolder() + "/D250301000001"));
    EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/D250301000002"));
}

TEST_F(TruckRecordTest, TheLayoutResetEmptiesTheComplaintLayoutsAndMarksEveryActiveUserOnce) {
    // U3 is stopped and must get no mark, so two marks are expected for three users.
    t.exec("INSERT INTO SYS_USER_TABLE (USE_ID, USE_NAME, STOP_RIGHT) VALUES ('U1', '张三', '有效'), "
           "('U2', '李四', '有效'), ('U3', '王五', '停止')");
    for (const char* table : {"SYS_SELECT_CLIENT_TRUCK_TABLE", "SYS_CLIENT_TRUCK_QUERY_TABLE",
                              "SYS_CLIENT_TRUCK_TABLE", "SYS_SELECT_CLIENT_TRUCK_FILE_TABLE"})
        t.exec(
            QStringLiteral("INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME) VALUES ('U1', 'F', "
                           "'DBGrid', 'TRUCK_ID')")
                .arg(table));
    ResetTruckLayouts();
    // Run a second time on purpose: the marks must not double, so each active user still has one
    // row at the end.
    ResetTruckLayouts();
    for (const char* table :
         {"SYS_SELECT_CLIENT_TRUCK_TABLE", "SYS_CLIENT_TRUCK_QUERY_TABLE", "SYS_CLIENT_TRUCK_TABLE"})
        EXPECT_EQ(count(table), 0) << table;
    // The layouts of the document list are not part of the reset, so the row put in above must
    // still be there.
    EXPECT_EQ(count("SYS_SELECT_CLIENT_TRUCK_FILE_TABLE"), 1);
    EXPECT_EQ(
        t.value("SELECT GROUP_CONCAT(USE_ID || ':' || DBGRID_NAME) FROM SYS_DBGRID_UPDATE_TABLE").toString(),
        "U1:GTRUCK_SHOW_NAME,U2:GTRUCK_SHOW_NAME");
}

} // namespace
