/*
 * Tests the read-only client window that follows a dataset of the caller. Each test opens the
 * window on `visits`, whose rows carry a client's record identifier; the window reads that client
 * and fills its fields, its audit strip and its region caption. The record buttons move the
 * caller's own dataset, so both the window and `visits` are checked after a click. The fixture's
 * three visits stand for an unaudited client, an audited one and one that does not exist.
 */
#include "clients/ShowClientForm.h"
#include "clients/ClientFieldLayout.h"
#include "clients/ClientRecordForm.h"
#include "controls/EditButton.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "tests/clients/ClientWindowFixture.h"
#include "tests/support/StatementLog.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class ShowClientFormTest : public ClientWindowTest {
protected:
    void SetUp() override {
        // The third value is the slot. Slot 9 brings the third row into use and there is no
        // address column, which decides where the note and the count are placed.
        setDictionary({{"CLIENT_ID", "T", 1, "编号"},
                       {"CLIENT_NAME", "T", 2, "名称"},
                       {"ENDPRODUCT_TYPE_NAME", "DT", 3, "类别"},
                       {"CLIENT_PHONE", "T", 5, "电话"},
                       {"SERVER_NUMBER", "T", 6, "次数"},
                       {"SELL_DATE", "D", 9, "销售日期"},
                       {"TEXT_NOTE", "T", 26, "备注"}});
        // The third visit points to 250101000009, for which no client is added below.
        t.exec("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
               "ORDER_ID) "
               "VALUES ('001','G001','空调',1);"
               "CREATE TABLE XB_TEST_VISIT_TABLE (VISIT_ID VARCHAR(16) PRIMARY KEY, CLIENT_RECORD_ID "
               "VARCHAR(16)) "
               "WITHOUT ROWID;"
               "INSERT INTO XB_TEST_VISIT_TABLE VALUES ('V1','250101000001'),('V2','250101000002'),"
               "('V3','250101000009')");
        addClient("250101000001", "A-1", "甲", "001002", "未审核", "139");
        addClient("250101000002", "A-2", "乙", "G001", "已审核");
        // Gives the first client a product type and a count of 3. The type is stored as a code,
        // and the window has to show its name.
        t.exec("UPDATE XB_CLIENT_TABLE SET ENDPRODUCT_TYPE_ID = '001', SERVER_NUMBER = 3 "
               "WHERE CLIENT_RECORD_ID = '250101000001'");
        visits.SetDatabaseName(QStringLiteral("XBServerDataBase"));
        visits.SetSQL("SELECT * FROM XB_TEST_VISIT_TABLE ORDER BY VISIT_ID");
        visits.XBQueryOpen();
    }
    TXBQuery visits;
};

TEST_F(ShowClientFormTest, ShowsTheClientOfEachRecordReadOnly) {
    // The log has to exist before the window opens, since the read happens while it is being
    // shown.
    StatementLog log(t.db());
    auto w = showWindow(&visits);
    TClientFieldLayout& f = w->Fields();
    EXPECT_EQ(w->windowTitle(), "客户资料显示窗口");
    // Read by the record identifier, which is bound.
    const QStringList reads = log.matching("FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID");
    // ASSERT, because the next line takes the first entry. Exactly one match also shows that
    // opening does not read the client twice.
    ASSERT_EQ(reads.size(), 1);
    EXPECT_FALSE(reads[0].contains("250101000001"));
    EXPECT_EQ(f.Edit("CLIENT_NAME")->text(), "甲");
    EXPECT_EQ(f.ComboEdit("ENDPRODUCT_TYPE_NAME")->text(), "空调");
    EXPECT_EQ(f.CountEdit()->text(), "3");
    EXPECT_EQ(w->QyMaster->FieldByName("CLIENT_REGION_NAME")->AsString(), "海淀");
    EXPECT_TRUE(f.Edit("CLIENT_NAME")->isReadOnly());
    EXPECT_FALSE(f.ComboEdit("SELL_DATE")->ButtonEnabled());
    // The caption is the path of region 001002, its parent's name followed by its own, while the
    // field above holds only the last name.
    EXPECT_EQ(w->Label24->Caption(), "北京海淀");
    QLabel* strip = w->Panel3;
    // The strip marks a client that is not yet audited.
    EXPECT_TRUE(strip->isVisibleTo(w.get()));
    EXPECT_EQ(strip->palette().color(QPalette::Window), QColor(255, 247, 255));
    EXPECT_EQ(strip->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Only the record buttons and close show.
    for (QPushButton* b : {w->Button_add, w->button_edit, w->button_delete, w->button_save, w->button_cancel,
                           w->Button_Print, w->button_Ok})
        EXPECT_FALSE(b->isVisibleTo(w.get())) << b->objectName().toStdString();
    EXPECT_EQ(w->button1_first->x(), 214);
    EXPECT_EQ(w->button_close->x(), 518);
    EXPECT_EQ(w->button1_next->y(), w->button_close->y());

    // The next record's client: audited, of the root region.
    QTest::mouseClick(w->button1_next, Qt::LeftButton);
    EXPECT_EQ(visits.FieldByName("VISIT_ID")->AsString(), "V2");
    EXPECT_EQ(f.Edit("CLIENT_NAME")->text(), "乙");
    EXPECT_FALSE(strip->isVisibleTo(w.get()));
    // The second client hangs on the root G001, which adds no name to the path.
    EXPECT_EQ(w->Label24->Caption(), "");
    // A client that no longer exists: nothing shown, nothing said.
    QTest::mouseClick(w->button1_next, Qt::LeftButton);
    // Everything from the previous client has to be cleared: a text, strip or region left over
    // would seem to belong to this visit.
    EXPECT_TRUE(w->QyMaster->IsEmpty());
    EXPECT_EQ(f.Edit("CLIENT_NAME")->text(), "");
    EXPECT_EQ(f.Edit("CLIENT_ID")->text(), "");
    EXPECT_FALSE(strip->isVisibleTo(w.get()));
    EXPECT_EQ(w->Label24->Caption(), "");
    EXPECT_TRUE(t.messages.shown().empty());
    // The dataset is already on V3, the last record, so this click only brings the message and
    // does not move it.
    QTest::mouseClick(w->button1_next, Qt::LeftButton);
    EXPECT_EQ(t.messages.last(), "已到最后一个纪录");
    // The caller's dataset stays where the window left it.
    w->close();
    EXPECT_EQ(visits.FieldByName("VISIT_ID")->AsString(), "V3");
}

TEST_F(ShowClientFormTest, TheDispatchCountFollowsTheNote) {
    auto w = showWindow(&visits);
    TClientFieldLayout& f = w->Fields();
    // Rows 1 to 3 used, no address: the note moves to 70 and the count below it.
    EXPECT_EQ(f.NoteEdit()->y(), 70);
    // The count sits one row of 20 below the note, 70 + 20 = 90, with its label 51 to the left and
    // 4 lower.
    EXPECT_EQ(f.CountEdit()->pos(), QPoint(666, 90));
    EXPECT_EQ(f.CountLabel()->pos(), QPoint(615, 94));
    // The show window has no slot for the count.
    EXPECT_EQ(f.Label(6)->text(), "未定义");
    EXPECT_FALSE(f.Label(6)->isVisibleTo(w.get()));
}

} // namespace
