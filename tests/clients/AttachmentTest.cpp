// Documents and pictures of clients: the list and record windows driven offscreen, the stored
// copies in DataFile, viewing copies and exports, and the path rules of the attachment files.
#include "clients/SelectClientFileForm.h"
#include "clients/SelectClientPictureForm.h"
#include "controls/EditButton.h"
#include "controls/ShowPictureForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "records/AttachmentFiles.h"
#include "records/EditAttachmentForm.h"
#include "tests/support/GridDriving.h"
#include "tests/support/ScriptTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

// Shared fixture for both attachment lists. Queues such as `fileAnswers`, `chooseNext`,
// `messages().answer` and `onNextModal` have to be filled before the click or key that uses them,
// because a modal window does not hand control back to the test until it closes.
class Attachments : public ClientScriptTest {
protected:
    // The three captions supply the header text that the tests compare literally. Both clients
    // exist before the query opens, and the ordering by CLIENT_ID makes C1 the current client at
    // the start of each test.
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
        // An empty title becomes SQL NULL, which is how these tests recognise a row that has no
        // file attached yet. The client is fixed, so rows for the second client need their own
        // INSERT.
        t.exec(QStringLiteral(
                   "INSERT INTO XB_CLIENT_MASTER_FILE_TABLE (FILE_RECORD_ID, CLIENT_RECORD_ID, "
                   "FILE_TITLE_NAME, FILE_ORDER, NOTE) VALUES ('%1', '250101000001', %2, %3, '旧备注')")
                   .arg(id, title.isEmpty() ? QStringLiteral("NULL") : "'" + title + "'")
                   .arg(order));
        // The test is for null, not for empty: the default argument writes no file, while an empty
        // but non-null array would create a file of zero bytes. The stored file is named by the
        // identifier alone, without the title or its suffix.
        if (!bytes.isNull()) {
            QDir().mkpath(AttachmentFolder());
            QFile f(AttachmentFolder() + "/" + id);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
    }
    // With the default condition the value identifies a row only while the table holds a single
    // one; tests with several rows have to pass `where`.
    QVariant documentValue(const QString& column, const QString& where = "1 = 1") {
        return t.value("SELECT " + column + " FROM XB_CLIENT_MASTER_FILE_TABLE WHERE " + where);
    }

    // Shows the list of `list`'s kind for the current client and runs `drive` on it.
    template <class List> void withList(const std::function<void(List&)>& drive, bool addRight = true) {
        List list;
        // The list works on the fixture's own query rather than on a second one, so moving
        // `clients` beforehand chooses the client shown, and the record buttons of the window move
        // `clients` in turn.
        list.MasterQuery = &clients;
        list.Rights.AddRight = addRight;
        onNextModal<List>(drive, ui::mrCancel); // the script runs after this returns: a copy
        list.showModal();
    }
    // The next record window gets `drive`.
    void onRecordWindow(const std::function<void(TEditAttachmentForm&)>& drive) {
        // Has to be called from the list's script before the key that opens the record window,
        // since that key press does not return until the window is closed.
        onNextModal<TEditAttachmentForm>(drive, ui::mrCancel);
    }

    // Declared in the fixture so that it outlives every list window that holds a pointer to it.
    TXBQuery clients;
};

// Follows one attachment from the empty record window to the stored file, checking the row both at
// the moment the file dialog opens and after the copy.
TEST_F(Attachments, AttachingToANewDocumentSavesTheRowFirstAndStoresAnExactCopy) {
    addDocument("A250101000009", "旧.txt", 3);
    // This row belongs to the other client and has no title. Its order 9 must not influence the
    // numbering of the first client, and it accounts for one of the two untitled rows counted
    // later.
    t.exec("INSERT INTO XB_CLIENT_MASTER_FILE_TABLE (FILE_RECORD_ID, CLIENT_RECORD_ID, FILE_ORDER) "
           "VALUES ('A250101000008', '250101000002', 9)");
    // The explicit length 14 is needed because the byte at index 12 is NUL; without it the array
    // would end there, and the test could not show that binary contents survive the copy.
    const QByteArray bytes("%PDF-1.4 \xe5\x90\x88\x00\x01", 14);
    fileAnswers << makeFile("合同.pdf", bytes);
    QVariant rowsWhenDialogOpened;
    // Counts inside the hook, while the dialog is about to open. Counting after the window closes
    // would find the title already filled in and prove nothing about the order of saving and
    // asking.
    beforeFileDialog = [&] { rowsWhenDialogOpened = documentValue("COUNT(*)", "FILE_TITLE_NAME IS NULL"); };
    withList<TSelectClientFileForm>([&](TSelectClientFileForm& list) {
        EXPECT_EQ(list.HeaderLabel->Caption(), "客户编号:C1  客户名称:甲公司  产品名称:空调  ");
        onRecordWindow([&](TEditAttachmentForm& w) {
            EXPECT_EQ(w.HeaderLabel->Caption(), list.HeaderText);
            EXPECT_EQ(w.y(), 50);
            EXPECT_EQ(QApplication::focusWidget(), w.FileEdit);
            clickButton(w.FileEdit->Button());
            // A disabled cancel button shows that the successful attachment has already saved the
            // record, so nothing is left to undo.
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
    // The highest order of this client is 3, so the new row gets 4. Counting the client's rows
    // would give 2, and including the other client would give 10.
    EXPECT_EQ(documentValue("FILE_ORDER", where).toInt(), 4);
    EXPECT_EQ(documentValue("CLIENT_RECORD_ID", where).toString(), "250101000001");
    EXPECT_EQ(documentValue("CREATE_NAME", where).toString(), "张三");
    EXPECT_EQ(readFile(AttachmentFolder() + "/" + id), bytes);
    // The two rows inserted by hand have no files, so the one entry is the new copy. Hidden files
    // are listed too, so that a leftover from the copying would be noticed.
    EXPECT_EQ(QDir(AttachmentFolder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
}

// Runs three replacements against the same row: refused, accepted but failing, and accepted with
// success. Each relies on the row and file being as the previous one left them.
TEST_F(Attachments, AReplacementAsksFirstAndAFailedOneKeepsTheRowAndItsFile) {
    addDocument("A250101000009", "合同.pdf", 1, "old contents");
    const QString stored = AttachmentFolder() + "/A250101000009";
    const QString question = "以前保存的电子文档\"合同.pdf\"将被新选的电子文档替换，是否继续 ?";
    // Clears the messages first, so that the checks after each call see the texts of that call
    // alone.
    const auto replaceWith = [&](const QString& path, ui::MsgResult answer) {
        messages().clear();
        messages().answer(answer);
        fileAnswers << path;
        withList<TSelectClientFileForm>([&](TSelectClientFileForm& list) {
            onRecordWindow([&](TEditAttachmentForm& w) {
                clickButton(w.FileEdit->Button());
                // The attachment may leave the window editing or already saved, depending on the
                // outcome. Trying save first and then cancel, each only when enabled, ends editing
                // in either case.
                if (w.button_save->isEnabled()) clickButton(w.button_save);
                if (w.button_cancel->isEnabled()) clickButton(w.button_cancel);
            });
            pressKey(&list, Qt::Key_F6);
        });
        // A refused question can leave the queued path unused; without this the next call would
        // pick up the stale path before its own.
        fileAnswers.clear();
    };

    replaceWith(makeFile("新合同.pdf", "new contents"), ui::MsgResult::No);
    EXPECT_EQ(messages().texts(), QStringList{question});
    EXPECT_EQ(readFile(stored), "old contents");

    // The chosen file vanished before it could be copied.
    replaceWith(t.home.path() + "/gone/新合同.pdf", ui::MsgResult::Yes);
    // Stops the test here if the error message is missing, because the next lines index the second
    // message. The first one is the replacement question.
    ASSERT_EQ(messages().shown().size(), 2u);
    EXPECT_EQ(messages().shown()[1].text, "电子文档保存过程发生错误");
    EXPECT_EQ(messages().shown()[1].caption, "错误信息");
    EXPECT_EQ(documentValue("FILE_TITLE_NAME").toString(), "合同.pdf");
    // The note is compared as well, to show that the failure left the rest of the row alone and
    // not just its title.
    EXPECT_EQ(documentValue("NOTE").toString(), "旧备注");
    EXPECT_EQ(readFile(stored), "old contents");

    // The replacement reuses the row and its identifier: the count stays 1, and the folder still
    // holds one file under the same name with the new contents.
    replaceWith(makeFile("新合同.pdf", "new contents"), ui::MsgResult::Yes);
    EXPECT_EQ(messages().texts(), QStringList{question});
    EXPECT_EQ(documentValue("FILE_TITLE_NAME").toString(), "新合同.pdf");
    EXPECT_EQ(documentValue("COUNT(*)").toInt(), 1);
    EXPECT_EQ(readFile(stored), "new contents");
    EXPECT_EQ(QDir(AttachmentFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"A250101000009"});
}

TEST_F(Attachments, CancelledDialogsAndEmptyFileFieldsOnNewDocuments) {
    // No file answer is queued here, which is what makes the dialog count as cancelled.
    withList<TSelectClientFileForm>([&](TSelectClientFileForm& list) {
        onRecordWindow([&](TEditAttachmentForm& w) {
            clickButton(w.FileEdit->Button()); // the dialog is cancelled
            EXPECT_TRUE(w.button_cancel->isEnabled());
            // Saving is refused while no file is chosen, and the focus goes to the file field. F9
            // then drops the edit, but not the row that was stored before the dialog.
            pressKey(&w, Qt::Key_F8);
            EXPECT_EQ(messages().last(), "必须选择要保存的电子文档");
            EXPECT_EQ(QApplication::focusWidget(), w.FileEdit);
            pressKey(&w, Qt::Key_F9);
        });
        pressKey(&list, Qt::Key_F5);
    });
    // The row was saved before the dialog opened and keeps an empty file name.
    EXPECT_EQ(documentValue("COUNT(*)", "FILE_TITLE_NAME IS NULL").toInt(), 1);
    // The first document of a client without any gets order 1.
    EXPECT_EQ(documentValue("FILE_ORDER").toInt(), 1);

    // A copy that fails for a row the attachment created removes that row again.
    fileAnswers << t.home.path() + "/missing.doc";
    messages().clear();
    withList<TSelectClientFileForm>([&](TSelectClientFileForm& list) {
        onRecordWindow([&](TEditAttachmentForm& w) {
            // The wait is longer than one second so that the next identifier differs from that of
            // the row created above.
            QTest::qWait(1100); // a new timestamp identifier
            pressKey(&w, Qt::Key_F5);
            clickButton(w.FileEdit->Button());
        });
        pressKey(&list, Qt::Key_F6);
    });
    // No replacement question comes first, because the new row has no file to replace. The
    // remaining row is the untitled one from the first half of the test.
    EXPECT_EQ(messages().texts(), QStringList{"电子文档保存过程发生错误"});
    EXPECT_EQ(documentValue("COUNT(*)").toInt(), 1);
}

// Covers three outcomes: a titled row loses its copy, an untitled row leaves a file of the same
// identifier in place, and a failed delete keeps the file.
TEST_F(Attachments, DeletingARowRemovesItsCopyOnlyOnceTheRowIsGone) {
    addDocument("A250101000001", "合同.pdf", 1, "kept");
    addDocument("A250101000002", "", 2, "no title"); // a file no row names
    addDocument("A250101000003", "报价.xls", 3, "quote");
    const QString folder = AttachmentFolder() + "/";
    withList<TSelectClientFileForm>([&](TSelectClientFileForm& list) {
        ASSERT_EQ(list.Query->RecordCount(), 3);
        // Finds the row by identifier, since the current record changes after each delete. A
        // failed assertion in here leaves just this lambda, not the whole test.
        const auto deleteRow = [&](const QString& id) {
            ASSERT_TRUE(list.Query->Locate("FILE_RECORD_ID", id));
            messages().answer(ui::MsgResult::Yes);
            pressKey(&list, Qt::Key_F7);
        };
        deleteRow("A250101000001");
        deleteRow("A250101000002");
        // The row went from the table behind the window's back: the delete fails.
        t.exec("DELETE FROM XB_CLIENT_MASTER_FILE_TABLE WHERE FILE_RECORD_ID = 'A250101000003'");
        // The list's query was loaded before the row vanished, so Locate still finds it and the
        // confirmation is still asked; the failure shows only when the delete runs.
        deleteRow("A250101000003");
    });
    EXPECT_EQ(messages().texts(), (QStringList{"请确认是否删除 ?", "请确认是否删除 ?", "请确认是否删除 ?",
                                               "数据删除过程发生错误"}));
    EXPECT_FALSE(QFile::exists(folder + "A250101000001"));
    EXPECT_TRUE(QFile::exists(folder + "A250101000002"));
    // The table is empty by now, yet this copy is still there: a delete that reports an error must
    // not go on to remove the file.
    EXPECT_TRUE(QFile::exists(folder + "A250101000003"));
    EXPECT_EQ(documentValue("COUNT(*)").toInt(), 0);
}

// The viewing copy carries the document's own name, so that the desktop picks the program by its
// type; a document no program takes is reported.
TEST_F(Attachments, BrowsingCopiesUnderTheDocumentsOwnNameAndReportsWhenNoProgramOpensIt) {
    addDocument("A250101000001", "合同.PDF", 1, "contents");
    // No bytes are given, so this row has a title but no stored copy, which leads to the message
    // about a missing document.
    addDocument("A250101000002", "说明.txt", 2);
    addDocument("A250101000003", "图纸.dwg", 3, "drawing");
    withList<TSelectClientFileForm>([&](TSelectClientFileForm& list) {
        // Entry 1 of the document list's choice opens the viewing copy; entry 0 exports.
        chooseNext(1);
        pressKey(&list, Qt::Key_F10);
        list.Query->Next();
        chooseNext(1);
        pressKey(&list, Qt::Key_F10);
        list.Query->Next();
        opened.result = false;
        chooseNext(1);
        pressKey(&list, Qt::Key_F10);
    });
    // Two paths for three documents: the one without a stored copy is reported before any program
    // is asked to open it.
    ASSERT_EQ(opened.paths.size(), 2);
    const QString copy = opened.paths[0];
    EXPECT_EQ(copy, AttachmentViewFolder() + "A250101000001/合同.PDF");
    EXPECT_EQ(readFile(copy), "contents");
    // Every permission except reading and writing by the owner. A mode of 0600 leaves nothing
    // under this mask, while 0644 would leave ReadGroup and ReadOther and fail.
    const QFile::Permissions forOthers = QFile::ExeOwner | QFile::ExeUser | QFile::ReadGroup |
                                         QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                         QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(copy).permissions() & forOthers, QFile::Permissions());
    EXPECT_EQ(opened.paths[1], AttachmentViewFolder() + "A250101000003/图纸.dwg");
    EXPECT_EQ(messages().texts(),
              (QStringList{"\"说明.txt\"电子文档不存在", "没有可以打开\"图纸.dwg\"的程序"}));
}

TEST_F(Attachments, ExportReportsThePathOrTheWindowsOwnFailure) {
    addDocument("A250101000001", "合同.pdf", 1, "contents");
    const QString target = t.home.path() + "/导出.pdf";
    const QString unwritable = t.home.path() + "/no/such/folder/x.pdf";
    withList<TSelectClientFileForm>([&](TSelectClientFileForm& list) {
        // The two paths are used in order, one for each export: the first succeeds, and the second
        // fails because its folder does not exist.
        fileAnswers << target << unwritable;
        chooseNext(0);
        pressKey(&list, Qt::Key_F10);
        chooseNext(0);
        pressKey(&list, Qt::Key_F10);
        onRecordWindow([&](TEditAttachmentForm& w) {
            // Ends editing first. While the record is being edited the file button attaches a
            // file; afterwards it offers the choice between viewing and exporting.
            pressKey(&w, Qt::Key_F9);
            fileAnswers << unwritable;
            chooseNext(0);
            clickButton(w.FileEdit->Button());
            // No file answer is queued for this click, and the three dialog requests counted below
            // show that closing the choice opened no further dialog.
            chooseNext(-1); // closing the choice does nothing
            clickButton(w.FileEdit->Button());
        });
        pressKey(&list, Qt::Key_F6);
    });
    EXPECT_EQ(readFile(target), "contents");
    // The same unwritable target gives different texts: the second message comes from the list,
    // the third from the record window.
    EXPECT_EQ(messages().texts(),
              (QStringList{"电子文档成功导出到：" + target, "电子文档复制错误", "电子文档导出错误"}));
    // The save dialog proposes the name the document was attached with (the copy has none).
    ASSERT_EQ(fileRequests.size(), 3u);
    for (const FileDialogRequest& r : fileRequests)
        EXPECT_EQ(r.proposed, "合同.pdf");
}

// In one record window the picture dialog starts with the file chosen last; the document dialog
// starts in that file's folder with no name.
TEST_F(Attachments, TheOpenDialogStartsFromItsLastChoice) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString first = t.home.path() + "/a.jpg";
    ASSERT_TRUE(image.save(first, "JPG"));
    const QString second = t.home.path() + "/b.jpg";
    ASSERT_TRUE(image.save(second, "JPG"));
    withList<TSelectClientPictureForm>([&](TSelectClientPictureForm& list) {
        onRecordWindow([&](TEditAttachmentForm& w) {
            fileAnswers << first;
            clickButton(w.FileEdit->Button());
            // The record already has its first picture, so the second click asks about replacing
            // it; the answer must be waiting before that click.
            messages().answer(ui::MsgResult::Yes); // replace the picture
            fileAnswers << second;
            clickButton(w.FileEdit->Button());
            messages().expect({"以前保存的图片文件\"a.jpg\"将被新选的图片文件替换，是否继续 ?"});
            pressKey(&w, Qt::Key_F8);
        });
        pressKey(&list, Qt::Key_F5);
    });
    ASSERT_EQ(fileRequests.size(), 2u);
    EXPECT_EQ(fileRequests[0].proposed, "");
    EXPECT_EQ(fileRequests[1].proposed, first);
    // Starts the count again, so that index 1 below is the second document dialog and not a
    // picture dialog.
    fileRequests.clear();
    const QString document = makeFile("合同.pdf", "x");
    withList<TSelectClientFileForm>([&](TSelectClientFileForm& list) {
        onRecordWindow([&](TEditAttachmentForm& w) {
            fileAnswers << document;
            clickButton(w.FileEdit->Button());
            // Confirms the replacement but queues no second file, so the dialog opens and is
            // cancelled. Where it started is all that matters here.
            messages().answer(ui::MsgResult::Yes);
            clickButton(w.FileEdit->Button());
            messages().expect({"以前保存的电子文档\"合同.pdf\"将被新选的电子文档替换，是否继续 ?"});
            pressKey(&w, Qt::Key_F8);
        });
        pressKey(&list, Qt::Key_F5);
    });
    ASSERT_EQ(fileRequests.size(), 2u);
    EXPECT_EQ(fileRequests[1].proposed, QFileInfo(document).path());
}

TEST_F(Attachments, StoredNamesNeverLeadOutsideTheAttachmentAndViewingFolders) {
    const QString outside = makeFile("outside.txt", "outside");
    struct Case {
        QString id, title, viewName;
    };
    // The viewing copy keeps only the title's last part, in the record's own folder.
    const QString longTitle = QString(120, QChar(0x5408)) + ".pdf";
    // The last part after either kind of slash is kept, so "a.b/../../c" gives "c". When that part
    // is "..", empty, has a line break or is too long, the identifier takes its place, with the
    // suffix if there is one: "a\nb.txt" gives "A250101000008.txt". The long title has 124
    // characters, which is 364 bytes in UTF-8, above the 255 bytes common file systems allow for a
    // name.
    const Case cases[] = {{"A250101000001", "../../x", "x"},
                          {"A250101000002", "/etc/passwd", "passwd"},
                          {"A250101000003", "..\\..\\evil.sh", "evil.sh"},
                          {"A250101000004", "a.b/../../c", "c"},
                          {"A250101000005", "x.tar.gz", "x.tar.gz"},
                          {"A250101000006", "合同.pdf/..", "A250101000006"},
                          {"A250101000007", "文件夹\\", "A250101000007"},
                          {"A250101000008", "a\nb.txt", "A250101000008.txt"},
                          {"A250101000009", longTitle, "A250101000009.pdf"}};
    for (const Case& c : cases) {
        addDocument(c.id, "", 1, "stored");
        const QString copy = MakeAttachmentViewCopy(c.id, c.title);
        EXPECT_EQ(copy, AttachmentViewFolder() + c.id + "/" + c.viewName) << c.title.toStdString();
        EXPECT_EQ(readFile(copy), "stored");
    }
    // Identifiers that are no plain code name no file at all.
    for (const QString id : {"../outside.txt", "/etc/passwd", "A/../../x", "", "A2501010000011234"}) {
        // The list mixes climbing paths, an absolute path, an empty identifier and one that is too
        // long, 17 characters against the usual 13. An empty path is the sign of refusal that the
        // calls below build on.
        EXPECT_TRUE(StoredAttachmentPath(id).isEmpty()) << id.toStdString();
        EXPECT_TRUE(MakeAttachmentViewCopy(id, "x.txt").isEmpty());
        EXPECT_FALSE(ExportAttachmentCopy(id, outside));
        EXPECT_EQ(StoreAttachmentCopy(outside, id), TAttachCopyResult::Failed);
        // Removing reports success although nothing is deleted: no file belongs to such an
        // identifier, so there is nothing left to remove.
        EXPECT_TRUE(RemoveStoredAttachment(id));
    }
    // The file served as export target and as source in the loop, and "../outside.txt" would reach
    // it from the attachment folder, so unchanged contents cover reading, writing and removing.
    EXPECT_EQ(readFile(outside), "outside");
    // A link planted where the viewing copy goes is replaced, not written through; a link in
    // place of a record's folder is not entered.
    const QString planted = AttachmentViewFolder() + "A250101000001/合同.txt";
    // Creating the link works only because the first case above has already made the viewing
    // folder of this record.
    ASSERT_TRUE(QFile::link(outside, planted));
    EXPECT_EQ(MakeAttachmentViewCopy("A250101000001", "合同.txt"), planted);
    EXPECT_FALSE(QFileInfo(planted).isSymLink());
    EXPECT_EQ(readFile(outside), "outside");
    addDocument("A250101000010", "", 1, "stored");
    // The link leads to the folder that holds outside.txt. Following it would overwrite that file
    // with "stored"; the stored copy exists, so the empty result comes from the link and not from
    // a missing document.
    ASSERT_TRUE(QFile::link(t.home.path(), AttachmentViewFolder() + "A250101000010"));
    EXPECT_TRUE(MakeAttachmentViewCopy("A250101000010", "outside.txt").isEmpty());
    EXPECT_EQ(readFile(outside), "outside");

    // Through the window: a crafted identifier is reported as a missing file.
    t.exec("INSERT INTO XB_CLIENT_MASTER_FILE_TABLE (FILE_RECORD_ID, CLIENT_RECORD_ID, FILE_TITLE_NAME, "
           "FILE_ORDER) VALUES ('../../x', '250101000002', 'x.txt', 1)");
    // Moves to the second client, whose only document is the crafted row, so the list opens on it
    // without any searching.
    clients.Last();
    withList<TSelectClientFileForm>([&](TSelectClientFileForm& list) {
        chooseNext(1);
        pressKey(&list, Qt::Key_F10);
    });
    EXPECT_EQ(messages().last(), "\"x.txt\"电子文档不存在");
    EXPECT_TRUE(opened.paths.isEmpty());
}

TEST_F(Attachments, AFolderThatCannotBeMadeIsReported) {
    // A plain file takes the name of the attachment folder, so creating the folder must fail.
    makeFile("DataFile", "a file where the folder belongs");
    fileAnswers << makeFile("合同.pdf", "x");
    withList<TSelectClientFileForm>([&](TSelectClientFileForm& list) {
        onRecordWindow([&](TEditAttachmentForm& w) {
            clickButton(w.FileEdit->Button());
            pressKey(&w, Qt::Key_F9);
        });
        pressKey(&list, Qt::Key_F5);
    });
    // Just one message is expected: the failed folder ends the attachment, with no copy error
    // added on top.
    EXPECT_EQ(messages().texts(), QStringList{"文件夹 " + AttachmentFolder() + " 建立过程发生错误"});
}

TEST_F(Attachments, PicturesTakeOnlyBitmapsAndJpegsAndShowInTheViewer) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The mixed-case suffix shows that the format check ignores case. The format is passed to save
    // explicitly, so the image does not depend on the suffix being recognised.
    const QString jpeg = t.home.path() + "/铭牌.JpG";
    ASSERT_TRUE(image.save(jpeg, "JPG"));
    const auto attach = [&](const QString& path) {
        fileAnswers << path;
        withList<TSelectClientPictureForm>([&](TSelectClientPictureForm& list) {
            onRecordWindow([&](TEditAttachmentForm& w) {
                clickButton(w.FileEdit->Button());
                // Both buttons enabled means the picture was refused and the window is still
                // editing, so F9 drops the edit; otherwise the record is already saved.
                pressKey(&w, w.button_save->isEnabled() && w.button_cancel->isEnabled() ? Qt::Key_F9
                                                                                        : Qt::Key_F8);
            });
            // The first call creates a row; the next one finds it and opens it for editing. The
            // JPEG therefore goes into the row that the refused PNG left behind.
            pressKey(&list, list.Query->IsEmpty() ? Qt::Key_F5 : Qt::Key_F6);
        });
    };
    withList<TSelectClientPictureForm>([&](TSelectClientPictureForm& list) {
        EXPECT_EQ(list.windowTitle(), "客户图片保存浏览窗口");
        pressKey(&list, Qt::Key_F6);
        pressKey(&list, Qt::Key_F10);
    });
    EXPECT_EQ(messages().texts(), (QStringList{"没有图片资料", "没有保存的图片"}));
    messages().clear();

    attach(makeFile("照片.png", "png"));
    EXPECT_EQ(messages().texts(), QStringList{"图片格式必须是: BMP 、JPG 或 JPEG 格式"});
    // The row was stored before the dialog opened and stays, without a name, after the refusal.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_MASTER_PICTURE_TABLE WHERE PICTURE_TITLE_NAME IS NULL")
                  .toInt(),
              1);
    // The format is checked before the folder is made, so a refused file leaves nothing on disk.
    EXPECT_FALSE(QDir(AttachmentFolder()).exists());

    messages().clear();
    attach(jpeg);
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
    const QString id = t.value("SELECT PICTURE_RECORD_ID FROM XB_CLIENT_MASTER_PICTURE_TABLE").toString();
    // Picture identifiers begin with B and document identifiers with A, which keeps the two kinds
    // apart in the folder they share.
    EXPECT_TRUE(QRegularExpression("^B\\d{12}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(t.value("SELECT PICTURE_TITLE_NAME FROM XB_CLIENT_MASTER_PICTURE_TABLE").toString(),
              "铭牌.JpG");
    EXPECT_EQ(fileRequests.back().filter, "BMP JPG JPEG (*.BMP *.JPG *.JPEG *.bmp *.jpg *.jpeg)");

    // Set inside the viewer's script; without it the test would pass even if the viewer never
    // opened, since its checks would simply not run.
    bool shown = false;
    withList<TSelectClientPictureForm>([&](TSelectClientPictureForm& list) {
        EXPECT_EQ(list.button_find->text(), "浏览图片");
        // The picture choice has the opposite order to the document choice: entry 0 views and
        // entry 1 exports.
        chooseNext(0);
        onNextModal<TShowPictureForm>([&](TShowPictureForm& viewer) {
            shown = true;
            EXPECT_EQ(viewer.windowTitle(), "图片显示窗口");
        });
        pressKey(&list, Qt::Key_F10);
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(QFile::exists(AttachmentViewFolder() + id + "/铭牌.JpG"));

    // The record window's export asks through the same filter.
    const QString target = t.home.path() + "/导出.jpg";
    withList<TSelectClientPictureForm>([&](TSelectClientPictureForm& list) {
        onRecordWindow([&](TEditAttachmentForm& w) {
            pressKey(&w, Qt::Key_F9);
            fileAnswers << target;
            chooseNext(1);
            clickButton(w.FileEdit->Button());
        });
        pressKey(&list, Qt::Key_F6);
    });
    EXPECT_EQ(fileRequests.back().kind, FileDialogRequest::SaveFile);
    EXPECT_EQ(fileRequests.back().filter, "BMP JPG JPEG (*.BMP *.JPG *.JPEG *.bmp *.jpg *.jpeg)");
    EXPECT_EQ(messages().texts().last(), "图片文件成功导出到：" + target);
    EXPECT_TRUE(QFile::exists(target));
}

// Walks over both ends of the two-client query: prior on C1 gives the first message, next moves to
// C2, next again gives the second message, and first returns to C1. The record counts 1, 0 and 1
// show the documents being reloaded with each move.
TEST_F(Attachments, RecordButtonsMoveTheCallersClientAndReload) {
    addDocument("A250101000001", "合同.pdf", 1);
    withList<TSelectClientFileForm>([&](TSelectClientFileForm& list) {
        EXPECT_EQ(list.Query->RecordCount(), 1);
        clickButton(list.button1_prior);
        clickButton(list.button1_next);
        EXPECT_EQ(list.HeaderText, "客户编号:C2  客户名称:乙公司  产品名称:冰箱  ");
        EXPECT_EQ(list.Query->RecordCount(), 0);
        clickButton(list.button1_next);
        clickButton(list.button1_first);
        EXPECT_EQ(list.Query->RecordCount(), 1);
    });
    EXPECT_EQ(messages().texts(), (QStringList{"已到第一个纪录", "已到最后一个纪录"}));
    EXPECT_EQ(clients.FieldByName("CLIENT_ID")->AsString(), "C1");
}

// Both lists: fixed at 790 x 450 without print and OK, the columns in their order and all in
// view (also with a scroll bar); the record window shows neither audit nor print.
TEST_F(Attachments, ListsAreFixedWithTheirOwnButtonsAndEveryColumnInView) {
    // Twenty rows overflow the grid and bring up the vertical scroll bar, which narrows the space
    // for the columns. The number is padded to two digits, so 7 gives A250101000007.
    for (int i = 1; i <= 20; ++i)
        addDocument(QStringLiteral("A2501010000%1").arg(i, 2, 10, QLatin1Char('0')), "合同.pdf", i);
    const auto check = [&](TSelectAttachmentForm& list, const QStringList& titles) {
        EXPECT_EQ(list.size(), QSize(790, 450));
        // Equal minimum and maximum sizes are what make the window impossible to resize.
        EXPECT_EQ(list.minimumSize(), list.maximumSize());
        EXPECT_FALSE(list.Button_Print->isVisibleTo(&list));
        EXPECT_FALSE(list.button_Ok->isVisibleTo(&list));
        // Neither key may close the window, although the buttons for print and OK are hidden
        // rather than absent.
        pressKey(&list, Qt::Key_F3);
        pressKey(&list, Qt::Key_F11);
        EXPECT_TRUE(list.isVisible());
        EXPECT_EQ(titlesAsShown(*list.DBGrid), titles);
        const QHeaderView* header = list.DBGrid->View()->horizontalHeader();
        // Hidden columns and those of zero width are skipped. For the others the right edge,
        // position plus width, must lie within the viewport, whose width already excludes the
        // scroll bar.
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c) && header->sectionSize(c) > 0)
                EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c),
                          list.DBGrid->View()->viewport()->width())
                    << header->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    };
    const QStringList stamps{"备注", "建档人员", "建档日期", "修改人员", "修改日期"};
    withList<TSelectClientFileForm>([&](TSelectClientFileForm& list) {
        // Confirms the condition that the column check depends on; without a scroll bar it would
        // test only the easier case.
        EXPECT_TRUE(list.DBGrid->View()->verticalScrollBar()->isVisible());
        check(list, QStringList{"序号", "文件名称"} + stamps);
        onRecordWindow([&](TEditAttachmentForm& w) {
            EXPECT_FALSE(w.button_Ok->isVisibleTo(&w));
            EXPECT_FALSE(w.Button_Print->isVisibleTo(&w));
            pressKey(&w, Qt::Key_F9);
        });
        pressKey(&list, Qt::Key_F6);
    });
    withList<TSelectClientPictureForm>([&](TSelectClientPictureForm& list) {
        // Only documents were added, so the picture list is checked empty, and no record window is
        // opened from it.
        check(list, QStringList{"序号", "图片名称"} + stamps);
    });
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
}

} // namespace
