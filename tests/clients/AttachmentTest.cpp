// Documents and pictures of clients: the list and record windows driven offscreen, the stored
// copies in DataFile, viewing copies and exports, and the path rules of the attachment files.
#include "clients/AttachmentFiles.h"
#include "clients/EditAttachmentForm.h"
#include "clients/SelectClientFileForm.h"
#include "clients/SelectClientPictureForm.h"
#include "controls/EditButton.h"
#include "controls/ShowPictureForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "tests/clients/ClientTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class Attachments : public ClientWindowTest {
protected:
    Attachments() {
        ClientFieldCaption[QStringLiteral("CLIENT_ID")] = QStringLiteral("客户编号");
        ClientFieldCaption[QStringLiteral("CLIENT_NAME")] = QStringLiteral("客户名称");
        ClientFieldCaption[QStringLiteral("ENDPRODUCT_NAME")] = QStringLiteral("产品名称");
        t.exec(
            "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, ENDPRODUCT_NAME) VALUES "
            "('250101000001', 'C1', '甲公司', '空调'), ('250101000002', 'C2', '乙公司', '冰箱')");
        clients.SetSQL(QStringLiteral("SELECT * FROM XB_CLIENT_TABLE ORDER BY CLIENT_ID"));
        clients.XBQueryOpen();
    }

    // A document row of the first client, with its stored copy when `bytes` is given.
    void addDocument(const QString& id, const QString& title, int order, const QByteArray& bytes = {}) {
        t.exec(QStringLiteral(
                   "INSERT INTO XB_CLIENT_MASTER_FILE_TABLE (FILE_RECORD_ID, CLIENT_RECORD_ID, "
                   "FILE_TITLE_NAME, FILE_ORDER, NOTE) VALUES ('%1', '250101000001', %2, %3, '旧备注')")
                   .arg(id, title.isEmpty() ? QStringLiteral("NULL") : "'" + title + "'")
                   .arg(order));
        if (!bytes.isNull()) {
            QDir().mkpath(AttachmentFolder());
            QFile f(AttachmentFolder() + "/" + id);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
    }
    QVariant documentValue(const QString& column, const QString& where = "1 = 1") {
        return t.value("SELECT " + column + " FROM XB_CLIENT_MASTER_FILE_TABLE WHERE " + where);
    }

    // Shows the list of `list`'s kind for the current client and runs `drive` on it.
    template <class List> void withList(const std::function<void(List&)>& drive, bool addRight = true) {
        List list;
        list.MasterQuery = &clients;
        list.Rights.AddRight = addRight;
        onNextModal<List>([&](List& l) { drive(l); }, ui::mrCancel);
        list.showModal();
    }
    // The next record window gets `drive`.
    void onRecordWindow(const std::function<void(TEditAttachmentForm&)>& drive) {
        onNextModal<TEditAttachmentForm>(drive, ui::mrCancel);
    }

    TXBQuery clients;
};

TEST_F(Attachments, AttachingToANewDocumentSavesTheRowFirstAndStoresAnExactCopy) {
    addDocument("A250101000009", "旧.txt", 3);
    t.exec("INSERT INTO XB_CLIENT_MASTER_FILE_TABLE (FILE_RECORD_ID, CLIENT_RECORD_ID, FILE_ORDER) "
           "VALUES ('A250101000008', '250101000002', 9)");
    const QByteArray bytes("%PDF-1.4 \xe5\x90\x88\x00\x01", 14);
    fileAnswers << makeFile("合同.pdf", bytes);
    QVariant rowsWhenDialogOpened;
    beforeFileDialog = [&] { rowsWhenDialogOpened = documentValue("COUNT(*)", "FILE_TITLE_NAME IS NULL"); };
    withList<TSelectClientFileForm>([&](TSelectClientFileForm& list) {
        EXPECT_EQ(list.HeaderLabel->Caption(), "客户编号:C1  客户名称:甲公司  产品名称:空调  ");
        onRecordWindow([&](TEditAttachmentForm& w) {
            EXPECT_EQ(w.HeaderLabel->Caption(), list.HeaderText);
            EXPECT_EQ(w.y(), 50);
            EXPECT_EQ(QApplication::focusWidget(), w.FileEdit);
            clickButton(w.FileEdit->Button());
            EXPECT_FALSE(w.button_cancel->isEnabled());
            EXPECT_EQ(w.FileEdit->text(), "合同.pdf");
            pressKey(&w, Qt::Key_F8);
        });
        pressKey(&list, Qt::Key_F5);
    });
    // The new row (without file name) was stored before the dialog opened.
    EXPECT_EQ(rowsWhenDialogOpened.toInt(), 2);
    const QString where = "FILE_TITLE_NAME = '合同.pdf'";
    const QString id = documentValue("FILE_RECORD_ID", where).toString();
    EXPECT_TRUE(QRegularExpression("^A\\d{12}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(documentValue("FILE_ORDER", where).toInt(), 4);
    EXPECT_EQ(documentValue("CLIENT_RECORD_ID", where).toString(), "250101000001");
    EXPECT_EQ(documentValue("CREATE_NAME", where).toString(), "张三");
    EXPECT_EQ(readFile(AttachmentFolder() + "/" + id), bytes);
    EXPECT_EQ(QDir(AttachmentFolder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
}

} // namespace
