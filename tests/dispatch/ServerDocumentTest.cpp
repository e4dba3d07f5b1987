// Documents of orders: the attachment list and record windows of the order kind driven offscreen.
#include "controls/EditButton.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatch/EditClientServerFileForm.h"
#include "dispatch/SelectClientServerFileForm.h"
#include "records/AttachmentFiles.h"
#include "tests/support/ScriptTest.h"
#include "tests/support/WidgetEvents.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {
class ServerDocuments : public ClientScriptTest {
protected:
    // The client number has a different caption in each of the two maps, so a header shows which
    // map its window uses. The client name has no dispatch caption, which the record window must
    // cope with.
    ServerDocuments() {
        ServerFieldCaption["SERVER_ID"] = "派工编号";
        ServerFieldCaption["CLIENT_ID"] = "用户编号";
        ClientFieldCaption["CLIENT_ID"] = "客户编号";
        ClientFieldCaption["CLIENT_NAME"] = "客户名称";
        ClientFieldCaption["ENDPRODUCT_NAME"] = "产品名称";
        t.exec(
            "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, ENDPRODUCT_NAME) VALUES "
            "('C1', '0001', '甲公司', '空调');"
            "INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID, STATUS) "
            "VALUES "
            "('A1', 'C1', 'N-1', '已派工'), ('A2', 'C1', 'N-2', '已派工')");
        // The client's fields come to the order query by the join, and the headers read them from
        // there. The sort puts A1 first, where the tests start.
        orders.SetSQL(
            "SELECT A.*, B.CLIENT_ID, B.CLIENT_NAME, B.ENDPRODUCT_NAME FROM XB_CLIENT_SERVER_TABLE A, "
            "XB_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID ORDER BY A.SERVER_RECORD_ID");
        orders.XBQueryOpen();
        rights.AddRight = rights.EditRight = rights.DeleteRight = rights.PrintRight = true;
    }
    // The column text goes into the statement as it is, so an expression such as COUNT(*) works
    // too. Without a condition it suits tests that keep a single document.
    QVariant documentValue(const QString& column, const QString& where = "1 = 1") {
        return t.value("SELECT " + column + " FROM XB_SERVER_MASTER_FILE_TABLE WHERE " + where);
    }
    // The list shown for the current order, driven by `drive`.
    void withList(const std::function<void(TSelectClientServerFileForm&)>& drive, bool viewOnly = false) {
        // The handler is queued first because ShowServerDocuments returns only after the list has
        // closed; mrCancel closes it when `drive` is done.
        onNextModal<TSelectClientServerFileForm>(drive, ui::mrCancel);
        ShowServerDocuments(&orders, rights, viewOnly);
    }
    void onRecordWindow(const std::function<void(TEditAttachmentForm&)>& drive) {
        // The handler has to wait for the order kind's own window class, but `drive` gets it as
        // the common record window. It is captured by value because it runs after this method has
        // returned.
        onNextModal<TEditClientServerFileForm>([drive](TEditClientServerFileForm& w) { drive(w); },
                                               ui::mrCancel);
    }

    TXBQuery orders;
    TRightsData rights;
};
} // namespace

TEST_F(ServerDocuments, AnEmptyOrderListOrDocumentListIsRefused) {
    t.exec("DELETE FROM XB_CLIENT_SERVER_TABLE");
    // The query still holds the deleted rows until it is closed and opened again.
    orders.XBQueryClose();
    orders.XBQueryOpen();
    // No handler is queued: without an order the call gives its message and shows no list.
    ShowServerDocuments(&orders, rights, false);
    EXPECT_EQ(messages().last(), "没有售后服务派工记录,不能有售后服务派工电子文档");
    t.exec("INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID) "
           "VALUES ('A1', 'C1', 'N-1')");
    orders.XBQueryClose();
    orders.XBQueryOpen();
    withList([this](TSelectClientServerFileForm& list) {
        // The order exists now, so the list opens, but F6 finds no document to edit.
        pressKey(&list, Qt::Key_F6);
        EXPECT_EQ(messages().last(), "没有售后服务派工单电子文档资料");
    });
}

TEST_F(ServerDocuments, AttachingReplacingViewingExportingAndDeleting) {
    // Nine characters of text and two control bytes make the 11. The length is given so that the
    // content is taken as raw bytes and the stored copy can be compared byte for byte.
    const QByteArray bytes("%PDF-1.4 \x01\x02", 11);
    // The file dialog's answer is queued before the button that asks for it is clicked.
    fileAnswers << makeFile("合同.pdf", bytes);
    withList([&](TSelectClientServerFileForm& list) {
        EXPECT_EQ(list.windowTitle(), "电子文档保存浏览窗口");
        EXPECT_EQ(list.HeaderLabel->Caption(),
                  "派工编号:N-1  客户编号:0001  客户名称:甲公司  产品名称:空调  ");
        // The record window opens from within the list, so its handler is queued inside the list's
        // own, before F5.
        onRecordWindow([&](TEditAttachmentForm& w) {
            // The order, client number and name with the dispatch captions, an empty one as well.
            EXPECT_EQ(w.HeaderLabel->Caption(), "派工编号:N-1  用户编号:0001  :甲公司");
            EXPECT_EQ(w.HeaderLabel->width(), 793);
            // The file box takes no typing: its caption is blue.
            QLabel* fileCaption = nullptr;
            for (QLabel* l : w.findChildren<QLabel*>())
                if (l->text() == "文件名称") fileCaption = l;
            ASSERT_NE(fileCaption, nullptr);
            EXPECT_EQ(fileCaption->palette().color(QPalette::WindowText), QColor(Qt::blue));
            clickButton(w.FileEdit->Button());
            // Once a file has been taken the window can't be cancelled any more, so the row is
            // saved with F8.
            EXPECT_FALSE(w.button_cancel->isEnabled());
            pressKey(&w, Qt::Key_F8);
        });
        pressKey(&list, Qt::Key_F5);
    });
    const QString id = documentValue("FILE_RECORD_ID").toString();
    // The id is a D and twelve digits, in the manner of D250101000001. It also names the stored
    // copy, while the original file name is kept in FILE_TITLE_NAME.
    EXPECT_TRUE(QRegularExpression("^D\\d{12}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(documentValue("FILE_ORDER").toInt(), 1);
    EXPECT_EQ(documentValue("FILE_TITLE_NAME").toString(), "合同.pdf");
    EXPECT_EQ(documentValue("SERVER_RECORD_ID").toString(), "A1");
    EXPECT_EQ(documentValue("EDIT_NAME").toString(), "张三");
    EXPECT_FALSE(documentValue("EDIT_DATE").toString().isEmpty());
    EXPECT_EQ(readFile(AttachmentFolder() + "/" + id), bytes);

    // A replacement asks first: No keeps it, Yes replaces the stored copy.
    const QString second = makeFile("新合同.pdf", "second");
    withList([&](TSelectClientServerFileForm& list) {
        onRecordWindow([&](TEditAttachmentForm& w) {
            // No file answer is queued for this click: after No the file dialog must not open.
            messages().answer(ui::MsgResult::No);
            clickButton(w.FileEdit->Button());
            EXPECT_EQ(messages().last(), "以前保存的电子文档\"合同.pdf\"将被新选的电子文档替换，是否继续 ?");
            fileAnswers << second;
            messages().answer(ui::MsgResult::Yes);
            clickButton(w.FileEdit->Button());
            messages().expect({"以前保存的电子文档\"合同.pdf\"将被新选的电子文档替换，是否继续 ?"});
            pressKey(&w, Qt::Key_F8);
        });
        pressKey(&list, Qt::Key_F6);
    });
    EXPECT_EQ(documentValue("FILE_TITLE_NAME").toString(), "新合同.pdf");
    // The new content lies under the same id, so a replacement overwrites the copy and adds no
    // second one.
    EXPECT_EQ(readFile(AttachmentFolder() + "/" + id), "second");

    // Export, then view a row whose copy is gone, then delete.
    const QString target = t.home.path() + "/导出.pdf";
    withList([&](TSelectClientServerFileForm& list) {
        fileAnswers << target;
        // Entry 0 of the F10 menu exports and entry 1 views.
        chooseNext(0);
        pressKey(&list, Qt::Key_F10);
        EXPECT_EQ(messages().last(), "电子文档成功导出到：" + target);
        // The copy is removed behind the program's back, so viewing finds the row but no file.
        QFile::remove(AttachmentFolder() + "/" + id);
        chooseNext(1);
        pressKey(&list, Qt::Key_F10);
        EXPECT_EQ(messages().last(), "\"新合同.pdf\"电子文档不存在");
        // The copy is put back so that the delete has a file to remove; otherwise the last check
        // would pass even if the delete left files alone.
        QFile f(AttachmentFolder() + "/" + id);
        f.open(QIODevice::WriteOnly);
        f.write("again");
        f.close();
        messages().answer(ui::MsgResult::Yes);
        pressKey(&list, Qt::Key_F7);
        messages().expect({"请确认是否删除 ?"});
    });
    // The exported file is independent of the stored copy and outlives its deletion.
    EXPECT_EQ(readFile(target), "second");
    EXPECT_EQ(documentValue("COUNT(*)").toInt(), 0);
    EXPECT_FALSE(QFile::exists(AttachmentFolder() + "/" + id));
}

TEST_F(ServerDocuments, TheReadOnlyListViewsAndStepsOnly) {
    // The document belongs to A2 while the list opens on A1, so the record count goes from 0 to 1
    // when the list steps to the next order.
    t.exec("INSERT INTO XB_SERVER_MASTER_FILE_TABLE (FILE_RECORD_ID, SERVER_RECORD_ID, FILE_TITLE_NAME, "
           "FILE_ORDER) "
           "VALUES ('D250101000001', 'A2', '说明.txt', 1)");
    QDir().mkpath(AttachmentFolder());
    QFile f(AttachmentFolder() + "/D250101000001");
    f.open(QIODevice::WriteOnly);
    f.write("text");
    f.close();
    withList(
        [&](TSelectClientServerFileForm& list) {
            // F10 stays usable in this mode, as the view further down shows.
            for (QPushButton* b : {list.button_add, list.button_edit, list.button_delete})
                EXPECT_FALSE(b->isEnabled());
            EXPECT_EQ(list.Query->RecordCount(), 0);
            clickButton(list.button1_next);
            EXPECT_EQ(list.Query->RecordCount(), 1);
            clickButton(list.button1_next);
            EXPECT_EQ(messages().last(), "已到最后一个纪录");
            chooseNext(1);
            pressKey(&list, Qt::Key_F10);
        },
        true);
    // ASSERT guards the index in the next line when nothing was opened. The opened path is read
    // back to show that it leads to the document's content.
    ASSERT_EQ(opened.paths.size(), 1);
    EXPECT_EQ(readFile(opened.paths[0]), "text");
    // The caller stands on the last order shown.
    EXPECT_EQ(orders.FieldByName("SERVER_RECORD_ID")->AsString(), "A2");
}
