// Documents of complaints: attaching stores the row only with its copied file, under an identifier
// no stored copy of any kind has; replacing, the missing copy, deleting and the empty lists.
#include "complaints/SelectClientTruckFileForm.h"
#include "controls/EditButton.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "records/AttachmentFiles.h"
#include "tests/complaints/TruckWindowFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Runs the document list and its record window over one client and one complaint, and checks both
// the document table and the copies in the attachment folder. The windows are modal, so what
// happens in them is queued as a script before the call or key that opens them. The keys used are
// F5 to add, F6 to edit, F7 to delete, F8 to save, F9 to cancel and F10 to open a document.
class TruckDocumentTest : public TruckWindowTest {
protected:
    // The complaint query is opened last, after its client and complaint are in the tables. The
    // caption set first is the one the windows' header lines begin with.
    TruckDocumentTest() {
        TruckFieldCaption["TRUCK_ID"] = "投诉编号";
        addClient("C1", "1001", "甲公司");
        addComplaint("S250301000001", "C1", "T-1");
        openComplaints();
    }
    // Has no WHERE clause, so it suits tests that keep at most one document. An aggregate such as
    // COUNT(*) can be passed as the column.
    QVariant documentValue(const QString& column) {
        return t.value("SELECT " + column + " FROM XB_TRUCK_MASTER_FILE_TABLE");
    }
    // ShowTruckDocuments blocks until the list closes. The scripts do not close the list
    // themselves; the mrCancel given with them ends it.
    void withList(const std::function<void(TSelectClientTruckFileForm&)>& drive) {
        onNextModal<TSelectClientTruckFileForm>(drive, ui::mrCancel);
        ShowTruckDocuments(complaints, rights);
    }
    void onRecordWindow(const std::function<void(TEditAttachmentForm&)>& drive) {
        // drive is captured by value because the script runs after onRecordWindow has returned,
        // when its argument may be gone.
        onNextModal<TEditClientTruckFileForm>([drive](TEditClientTruckFileForm& w) { drive(w); },
                                              ui::mrCancel);
    }
};

TEST_F(TruckDocumentTest, ANewDocumentIsStoredOnlyWithItsFileAndNeverOverAnotherKindsCopy) {
    // Another entity's copy stands under the identifier of this second and the next ones.
    const QDateTime now = QDateTime::currentDateTime();
    QDir().mkpath(AttachmentFolder());
    QStringList taken;
    // Identifiers are D plus the time to the second, as in D250301000001 for the first second of
    // 2025-03-01. Three seconds in a row are taken, so a save that comes a moment later still
    // meets a used one.
    for (int s = 0; s < 3; ++s) {
        taken << "D" + now.addSecs(s).toString("yyMMddHHmmss");
        QFile f(AttachmentFolder() + "/" + taken.last());
        f.open(QIODevice::WriteOnly);
        f.write("order's");
    }
    withList([&](TSelectClientTruckFileForm& list) {
        EXPECT_EQ(list.windowTitle(), "售后投诉电子文档保存浏览窗口");
        EXPECT_EQ(list.HeaderLabel->Caption(), "投诉编号:T-1  客户编号:1001  客户名称:甲公司");
        EXPECT_EQ(list.HeaderLabel->width(), 769);
        EXPECT_EQ(list.HeaderLabel->geometry().center().x(),
                  list.HeaderLabel->parentWidget()->rect().center().x());
        // Abandoned: the open dialog cancelled, then the record cancelled; nothing is stored.
        onRecordWindow([&](TEditAttachmentForm& w) {
            // No file answer is queued yet, so this click ends without a chosen file and F8 is
            // refused with the window still open.
            clickButton(w.FileEdit->Button());
            pressKey(&w, Qt::Key_F8);
            EXPECT_EQ(messages().last(), "必须选择要保存的电子文档");
            pressKey(&w, Qt::Key_F9);
        });
        pressKey(&list, Qt::Key_F5);
        EXPECT_EQ(documentValue("COUNT(*)").toInt(), 0);

        fileAnswers << makeFile("投诉信.doc", "letter");
        onRecordWindow([&](TEditAttachmentForm& w) {
            clickButton(w.FileEdit->Button());
            // Once a file has been chosen the cancel button is disabled, so the script goes on to
            // save.
            EXPECT_FALSE(w.button_cancel->isEnabled());
            pressKey(&w, Qt::Key_F8);
        });
        pressKey(&list, Qt::Key_F5);
    });
    const QString id = documentValue("FILE_RECORD_ID").toString();
    EXPECT_TRUE(QRegularExpression("^D\\d{12}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_FALSE(taken.contains(id)) << id.toStdString();
    EXPECT_EQ(documentValue("FILE_TITLE_NAME").toString(), "投诉信.doc");
    EXPECT_EQ(documentValue("FILE_ORDER").toInt(), 1);
    EXPECT_EQ(documentValue("TRUCK_RECORD_ID").toString(), "S250301000001");
    EXPECT_EQ(readFile(AttachmentFolder() + "/" + id), "letter");
    // The copies that already stood there must keep their content, not just their names.
    for (const QString& other : taken)
        EXPECT_EQ(readFile(AttachmentFolder() + "/" + other), "order's");
}

// The list shows one complaint: it has no record buttons, and the record window's file and note
// boxes are 740 wide, within its heading.
TEST_F(TruckDocumentTest, TheListShowsOneComplaintAndTheRecordWindowsBoxesSpanItsHeading) {
    withList([&](TSelectClientTruckFileForm& list) {
        // isVisibleTo tests whether a button is hidden within the list itself, whatever the state
        // of the windows above it.
        for (QPushButton* b : {list.button1_first, list.button1_prior, list.button1_next, list.button1_last})
            EXPECT_FALSE(b->isVisibleTo(&list)) << b->text().toStdString();
        onRecordWindow([&](TEditAttachmentForm& w) {
            EXPECT_EQ(w.HeaderLabel->Caption(), "投诉编号:T-1  客户编号:1001  客户名称:甲公司");
            const QRect heading = w.HeaderLabel->geometry();
            // The two boxes are of different classes, so the casts give the braced list one
            // element type.
            for (QWidget* box : {static_cast<QWidget*>(w.FileEdit), static_cast<QWidget*>(w.NoteEdit)}) {
                EXPECT_EQ(box->width(), 740) << box->objectName().toStdString();
                EXPECT_GE(box->x(), heading.left());
                EXPECT_LE(box->geometry().right(), heading.right());
            }
            // Cancelling drops the added record, which is why the table is still empty at the end.
            pressKey(&w, Qt::Key_F9);
        });
        pressKey(&list, Qt::Key_F5);
    });
    EXPECT_EQ(documentValue("COUNT(*)").toInt(), 0);
}

TEST_F(TruckDocumentTest, ReplacingAsksAndAMissingCopyIsNamedAndDeletingTakesTheFile) {
    t.exec("INSERT INTO XB_TRUCK_MASTER_FILE_TABLE (FILE_RECORD_ID, TRUCK_RECORD_ID, FILE_TITLE_NAME, "
           "FILE_ORDER) "
           "VALUES ('D250301000001', 'S250301000001', 'a.doc', 1)");
    QDir().mkpath(AttachmentFolder());
    QFile f(AttachmentFolder() + "/D250301000001");
    f.open(QIODevice::WriteOnly);
    f.write("first");
    // Closed before the list opens, so that the content is written out and the handle does not
    // stand in the way of the replacement.
    f.close();
    withList([&](TSelectClientTruckFileForm& list) {
        onRecordWindow([&](TEditAttachmentForm& w) {
            // The file and the Yes are both queued before the click, because the question comes up
            // during it.
            fileAnswers << makeFile("b.doc", "second");
            messages().answer(ui::MsgResult::Yes);
            clickButton(w.FileEdit->Button());
            EXPECT_EQ(messages().last(), "以前保存的电子文档\"a.doc\"将被新选的电子文档替换，是否继续 ?");
            pressKey(&w, Qt::Key_F8);
        });
        pressKey(&list, Qt::Key_F6);
        // The new content is stored under the old identifier, while the title becomes b.doc, as
        // the next message shows.
        EXPECT_EQ(readFile(AttachmentFolder() + "/D250301000001"), "second");
        QFile::remove(AttachmentFolder() + "/D250301000001");
        chooseNext(1);
        pressKey(&list, Qt::Key_F10);
        EXPECT_EQ(messages().last(), "\"b.doc\"电子文档不存在");
        EXPECT_TRUE(opened.paths.isEmpty());
        // An empty copy is put back so that the deletion has a file to remove. Without it the
        // check that the file is gone would hold anyway.
        QFile again(AttachmentFolder() + "/D250301000001");
        again.open(QIODevice::WriteOnly);
        again.close();
        messages().answer(ui::MsgResult::Yes);
        pressKey(&list, Qt::Key_F7);
        messages().expect({"请确认是否删除 ?"});
        EXPECT_FALSE(QFile::exists(AttachmentFolder() + "/D250301000001"));
        // The list is empty now, so F6 gives a message and opens no record window; none is
        // scripted.
        pressKey(&list, Qt::Key_F6);
        EXPECT_EQ(messages().last(), "没有售后投诉电子文档资料");
    });
    EXPECT_EQ(documentValue("COUNT(*)").toInt(), 0);
}

} // namespace
