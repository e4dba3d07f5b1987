// The rules of the visit query: numbering, and what goes with a deleted visit; the documents of
// a visit through its attachment list.
#include "controls/EditButton.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "records/AttachmentFiles.h"
#include "tests/support/WidgetEvents.h"
#include "tests/visits/VisitWindowFixture.h"
#include "visits/DemandDocumentKind.h"
#include "visits/EditClientDemandFileForm.h"
#include "visits/SelectClientDemandFileForm.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>

namespace {
// Adds client C1 and makes the attachment folder before a test body runs, so that storeCopy can
// open files there. The base constructor has by then called setupVisits with the Browse rules, so
// a test that changes a setting or wants another list must call setupVisits again.
class VisitRecordTest : public VisitWindowTest {
protected:
    VisitRecordTest() {
        addClient("C1", "1001", "甲公司");
        QDir().mkpath(AttachmentFolder());
    }
    // An empty title is stored as NULL and gets no stored copy, which gives a document row without
    // a file.
    void addDocument(const QString& visit, const QString& id, const QString& title) {
        t.db().Execute("INSERT INTO XB_DEMAND_MASTER_FILE_TABLE (DEMAND_RECORD_ID, FILE_RECORD_ID, "
                       "FILE_TITLE_NAME, FILE_ORDER) VALUES (?, ?, ?, 1)",
                       {visit, id, title.isEmpty() ? QVariant() : QVariant(title)});
        if (!title.isEmpty()) storeCopy(id);
    }
    // The ASSERT returns from this helper alone: a failed open is recorded as a failure, yet the
    // calling test goes on.
    void storeCopy(const QString& id) {
        QFile f(StoredAttachmentPath(id));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    int count(const QString& table) { return t.value("SELECT COUNT(*) FROM " + table).toInt(); }
    // The answer is set before the delete because the question comes up inside it. A
    // std::exception from the delete is dropped, so that a test can go on to compare the messages
    // and the rows left after a refused delete.
    void deleteCurrent() {
        t.messages.answer(ui::MsgResult::Yes);
        try {
            visits->XBQueryDelete();
        } catch (const std::exception&) {
        }
    }
};
} // namespace

TEST_F(VisitRecordTest, NumberingOnGivesTheYearAndTheNextSerial) {
    // Must come before setupVisits, which builds the rules from the settings as they stand at that
    // moment.
    WriteSetting(DemandNumberingSetting, "是");
    setupVisits(TDemandList::OneClient);
    openVisits();
    visits->XBQueryAppend();
    // Read after the append, so the expectation follows the date then in force; in 2025 the first
    // number is 2025000001.
    const QString year = Today.left(4);
    EXPECT_EQ(field("DEMAND_ID"), year + "000001");
    EXPECT_TRUE(QRegularExpression("^\\d{12}$").match(field("DEMAND_RECORD_ID")).hasMatch())
        << field("DEMAND_RECORD_ID").toStdString();
    visits->XBQueryCancel();
    // One stored visit with serial 7 must lead to 8. Counting rows would give 2, so this tells the
    // two ways of numbering apart.
    addVisit("V1", "C1", year + "000007");
    visits->XBQueryAppend();
    EXPECT_EQ(field("DEMAND_ID"), year + "000008");
    visits->XBQueryCancel();
}

TEST_F(VisitRecordTest, ADeletedVisitTakesItsDocumentRowsAndLeavesTheirCopies) {
    addVisit("V1", "C1", "N-1");
    addVisit("V2", "C1", "N-2");
    addDocument("V1", "C1A", "信.doc");
    addDocument("V1", "C1B", "照片.jpg");
    // This row has neither title nor copy and must still go with its visit.
    addDocument("V1", "C1C", "");
    // A document left over without its visit.
    addDocument("GONE", "C9Z", "旧.txt");
    // The query is ordered by DEMAND_RECORD_ID, so V1 is the current row and the first one
    // deleted.
    openVisits();
    deleteCurrent();
    t.messages.expect({"请确认是否删除 ?"});
    EXPECT_EQ(cell("DEMAND_ID", "V1"), QVariant());
    EXPECT_EQ(
        t.value("SELECT COUNT(*) FROM XB_DEMAND_MASTER_FILE_TABLE WHERE DEMAND_RECORD_ID = 'V1'").toInt(), 0);
    EXPECT_TRUE(StoredAttachmentExists("C1A"));
    EXPECT_TRUE(StoredAttachmentExists("C1B"));
    // The leftover's copy is swept, its row stays.
    EXPECT_FALSE(StoredAttachmentExists("C9Z"));
    // Four rows were added; the three of V1 are gone and the one of GONE is left.
    EXPECT_EQ(count("XB_DEMAND_MASTER_FILE_TABLE"), 1);

    // Documents that cannot go keep the visit, its documents and their copies.
    addDocument("V2", "C2A", "表.xls");
    // The trigger makes the deletion of a document row fail, and V2 now has one, so the delete of
    // the visit stops at its documents.
    t.exec("CREATE TRIGGER KEEP_DOCUMENTS BEFORE DELETE ON XB_DEMAND_MASTER_FILE_TABLE BEGIN SELECT "
           "RAISE(ABORT, 'no'); END");
    deleteCurrent();
    t.messages.expect({"请确认是否删除 ?", "该售后回访的电子文档记录删除过程发生错误"});
    // cell reads the stored row and field the query's current row: the visit must survive in both.
    EXPECT_EQ(cell("DEMAND_ID", "V2").toString(), "N-2");
    EXPECT_EQ(field("DEMAND_RECORD_ID"), "V2");
    EXPECT_TRUE(StoredAttachmentExists("C2A"));

    // The next delete finds no rows for the first visit's copies: they stay, as do its own.
    t.exec("DROP TRIGGER KEEP_DOCUMENTS");
    deleteCurrent();
    t.messages.expect({"请确认是否删除 ?"});
    EXPECT_EQ(count("XB_CLIENT_DEMAND_TABLE"), 0);
    // GROUP_CONCAT joins the ids with commas, so equality with one id shows both that its row is
    // there and that no other is.
    EXPECT_EQ(t.value("SELECT GROUP_CONCAT(FILE_RECORD_ID) FROM XB_DEMAND_MASTER_FILE_TABLE").toString(),
              "C9Z");
    for (const char* id : {"C1A", "C1B", "C2A"})
        EXPECT_TRUE(StoredAttachmentExists(id)) << id;
}

TEST_F(VisitRecordTest, TheDocumentsOfAVisit) {
    // No visit has been added yet, so the call must end in a message and not in a window.
    openVisits();
    ShowDemandDocuments(visits, rights);
    EXPECT_EQ(t.messages.last(), "没有售后回访记录,不能有售后回访电子文档");

    DemandFieldCaption["DEMAND_ID"] = "回访编号";
    addVisit("V1", "C1", "N-1");
    openVisits();
    // Two file answers, one for each turn of the loop below.
    fileAnswers << makeFile("回访记录.pdf", "%PDF") << makeFile("录音.mp3", "ID3");
    // The script is registered first because ShowDemandDocuments shows its window modally and
    // returns after it closes. Capturing by reference holds, as the script runs while this test
    // body is still active.
    onNextModal<TSelectClientDemandFileForm>(
        [&](TSelectClientDemandFileForm& list) {
            EXPECT_EQ(list.windowTitle(), "售后回访电子文档保存浏览窗口");
            EXPECT_EQ(list.HeaderLabel->Caption(), "回访编号:N-1  产品ID:1001  客户名称:甲公司");
            EXPECT_EQ(list.HeaderLabel->width(), 769);
            // The tolerance covers integer halving: in a list 800 wide the label starts at (800 -
            // 769) / 2 = 15 and ends at 783, so its centre is 399 against 400.
            EXPECT_LE(std::abs(list.HeaderLabel->geometry().center().x() - list.width() / 2), 1);
            for (int i = 0; i < 2; ++i) {
                // Registered before F5 is sent, since the edit window opens and closes inside that
                // key press.
                onNextModal<TEditClientDemandFileForm>(
                    [](TEditClientDemandFileForm& w) {
                        EXPECT_EQ(w.windowTitle(), "售后回访电子文档保存窗口");
                        clickButton(w.FileEdit->Button());
                        pressKey(&w, Qt::Key_F8);
                    },
                    ui::mrCancel);
                pressKey(&list, Qt::Key_F5);
            }
        },
        ui::mrCancel);
    ShowDemandDocuments(visits, rights);
    const QString first =
        t.value("SELECT FILE_RECORD_ID FROM XB_DEMAND_MASTER_FILE_TABLE WHERE FILE_ORDER = 1").toString();
    // The first document added has order 1; its id is a C and twelve digits, and the same id leads
    // to the stored copy checked at the end.
    EXPECT_TRUE(QRegularExpression("^C\\d{12}$").match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(
        t.value("SELECT FILE_TITLE_NAME FROM XB_DEMAND_MASTER_FILE_TABLE WHERE FILE_ORDER = 2").toString(),
        "录音.mp3");
    EXPECT_EQ(t.value("SELECT COUNT(DISTINCT DEMAND_RECORD_ID) FROM XB_DEMAND_MASTER_FILE_TABLE").toString(),
              "1");
    EXPECT_EQ(readFile(StoredAttachmentPath(first)), "%PDF");
}
