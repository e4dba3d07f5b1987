// The client browse window driven offscreen: the dictionary it seeds, the region tree's filter,
// the sort question, finds with the telephone picker, the edit window's preconditions, the delete
// cascade in one transaction, status colours and footers, documents, settings and moving.
#include "clients/ClientForm.h"
#include "base/XBFormActions.h"
#include "clients/ClientOpeners.h"
#include "clients/EditClientForm.h"
#include "clients/SelectClientFileForm.h"
#include "clients/SelectClientRegionForm.h"
#include "clients/SetClientFieldForm.h"
#include "clients/SetClientForm.h"
#include "clients/SetClientRegionForm.h"
#include "controls/EditButton.h"
#include "controls/FindFormDialog.h"
#include "controls/SelectClientPhoneForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBComboBox.h"
#include "controls/XBComboEdit.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBEdit.h"
#include "controls/XBFindForm.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/XBQuery.h"
#include "records/AttachmentFiles.h"
#include "reports/PreviewForm.h"
#include "reports/PrintTemplateStore.h"
#include "reports/SelectPrintTableForm.h"
#include "reports/ShippedTemplates.h"
#include "staff/SelectAdjunctEditForm.h"
#include "staff/SelectEndproductTypeForm.h"
#include "tests/clients/ClientFormFixture.h"
#include "tests/support/GridDriving.h"
#include "tests/support/ScriptTest.h"
#include "tests/support/StatementLog.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// No dictionary is inserted here, so the window has to seed it. Five of its eight rows are sort
// keys, and more than one sort key brings up the question. C2 has the lower record id, so the list
// C1, C2 can only come from sorting by client number.
TEST_F(ClientFormTest, AnEmptyDictionaryGetsItsDefaultRowsAndTheListAsksForTheSortOrder) {
    regions();
    client("250101000001", "C2", "乙", "001");
    client("250101000002", "C1", "甲", "002");
    // Scripts are queued before the action that opens the dialog, because that action does not
    // return until the dialog has closed. A script that closes the dialog itself returns -1; one
    // that presses nothing returns the modal result to close it with.
    pushScript([](ui::TForm* f) {
        EXPECT_EQ(f->windowTitle(), "排序方式选择");
        f->close(); // closing orders by the client number
        return -1;
    });
    open();
    EXPECT_EQ(form->windowTitle(), "客户资料录入编辑窗口");
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE").toInt(), 8);
    EXPECT_EQ(
        t.value("SELECT FIELD_ORDER FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_DISPLAY_NAME = '产品ID'").toInt(),
        1);
    EXPECT_EQ(ClientFieldCaption.value("CLIENT_ID"), "产品ID");
    EXPECT_EQ(form->SortCaptions, (QStringList{"产品ID", "销售日期", "客户名称", "保修期限", "客户地址"}));
    // The trailing space marks the default taken when the question is closed; a key picked from
    // the question leaves none, as the sort test expects. In SQLite the unary plus does not change
    // the order, it only keeps the term from using an index.
    EXPECT_EQ(form->OrderByText, " ORDER BY +CLIENT_ID ");
    EXPECT_EQ(listed(), (QStringList{"C1", "C2"}));
    EXPECT_EQ(form->DBGrid1->ColumnByFieldName("CLIENT_ID")->Title(), "产品ID");
    EXPECT_EQ(form->XB3DLabel1->Caption(), "查找条件：");
    // Every related-record button has its window.
    for (QToolButton* b : {form->SpeedButton3, form->SpeedButton1, form->SpeedButton2, form->SpeedButton5,
                           form->SpeedButton6, form->SpeedButton7})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(form->SpeedButton5->text(), "售后投诉资料");
}

TEST_F(ClientFormTest, ARegionListsItsSubtreeAndIsReadOnlyWhenItChanged) {
    plainDictionary();
    regions();
    client("250101000001", "C1", "甲", "001");
    client("250101000002", "C2", "乙", "001001");
    client("250101000003", "C3", "丙", "002");
    open();
    EXPECT_EQ(listed(), (QStringList{"C1", "C2", "C3"}));
    // A region takes in every code that begins with its own: 001 lists C1 (001) and C2 (001001)
    // but not C3 (002), while 001001 lists C2 alone.
    select("001");
    EXPECT_EQ(listed(), (QStringList{"C1", "C2"}));
    select("001001");
    EXPECT_EQ(listed(), QStringList{"C2"});
    // The log starts here, so the opens above are not in it. Clicking the region that is already
    // chosen must send no client query at all, and what is found in the log further down belongs
    // to the click on 002.
    StatementLog log(t.db());
    select("001001");
    EXPECT_TRUE(log.matching("FROM XB_CLIENT_TABLE").isEmpty());
    select("002");
    EXPECT_EQ(listed(), QStringList{"C3"});
    // The region's code is bound, its subtree found through the region index.
    const QString opened = log.matching("FROM XB_CLIENT_TABLE").join("");
    EXPECT_TRUE(opened.contains("CLIENT_REGION_ID >= ")) << opened.toStdString();
    // The code must not appear as a literal in the statement, which shows that it went in as a
    // parameter.
    EXPECT_FALSE(opened.contains("'002'"));
}

TEST_F(ClientFormTest, AFindByTelephoneKeepsTheRegionAndAllDataKeepsItToo) {
    plainDictionary();
    regions();
    // C1 carries two numbers in one text and is to be found by the second. C3 has that same number
    // in another region, so a find that dropped the region would list it as well.
    client("250101000001", "C1", "甲", "001", "未审核", "13900001111 0571888");
    client("250101000002", "C2", "乙", "001", "未审核", "1111");
    client("250101000003", "C3", "丙", "002", "未审核", "0571888");
    open();
    select("001");
    // Runs one find from F10 to the confirm button. The number for the telephone picker is set
    // before the edit's button is clicked, since that click opens the picker. DownButton then puts
    // the condition into the list, and SureButton runs the find.
    const auto findPhone = [&](const QString& number) {
        pushScript([&, number](ui::TForm* f) {
            // The dialog keeps its lines between finds: the earlier one goes first.
            if (auto* lines = f->findChild<QListWidget*>("ListBox1"); lines && lines->count() > 0) {
                lines->setCurrentRow(0);
                clickNamed(f, "ClearButton");
            }
            chooseComboItem(f->findChild<QComboBox*>("ComboBox1"), "联系电话");
            enterPhoneNext(number);
            clickButton(f->findChild<TXBComboEdit*>("DateEdit")->Button());
            clickNamed(f, "DownButton");
            clickNamed(f, "SureButton");
            return -1;
        });
        pressKey(form, Qt::Key_F10);
    };
    findPhone("0571888");
    EXPECT_EQ(listed(), QStringList{"C1"});
    EXPECT_TRUE(form->XB3DLabel1->Caption().startsWith("查找条件："));
    // 111 is part of both 13900001111 and 1111, yet no client has it as a whole number, so nothing
    // is listed. A match on parts would bring C1 and C2.
    findPhone("111");
    EXPECT_EQ(listed(), QStringList{});

    pushScript([](ui::TForm* f) {
        clickNamed(f, "AllDataButton");
        return -1;
    });
    pressKey(form, Qt::Key_F10);
    EXPECT_TRUE(form->FindCondition.IsEmpty());
    // The condition is gone but the region is still 001: C2 is back and C3 of region 002 stays
    // out.
    EXPECT_EQ(listed(), (QStringList{"C1", "C2"}));
}

// "打印F11" goes to the report templates, which are not here: it stays disabled with the print
// right, after the rights are loaded and after every state change.
TEST_F(ClientFormTest, ThePrintButtonHandsTheClientPrintListToThePrintChoice) {
    plainDictionary();
    regions();
    client("250101000001", "C1", "甲", "001");
    open();
    select("001");
    // The button depends on the print right and on the state of the query: enabled while browsing,
    // disabled from XBQueryEdit until XBQueryCancel, then enabled again.
    EXPECT_TRUE(form->Rights.PrintRight);
    EXPECT_TRUE(form->button_print->isEnabled());
    form->Query->XBQueryEdit();
    EXPECT_FALSE(form->button_print->isEnabled());
    form->Query->XBQueryCancel();
    EXPECT_TRUE(form->button_print->isEnabled());

    // The status for the detail lines, the dictionary's columns and the stamps, all offered twice.
    QStringList offered;
    // Each field becomes "name:caption:data set", with "!" added when it is missing from the
    // master or the detail list. None of the expected texts has the mark, so a field offered in
    // just one list fails the comparison.
    for (const TPrintFields& f : form->PrintFields)
        offered << f.FieldName + ":" + f.Caption + ":" + f.DataSetName +
                       (f.InMasterList && f.InDetailList ? "" : "!");
    EXPECT_EQ(offered,
              (QStringList{"STATUS:状态:D", "CLIENT_ID:客户编号:M", "CLIENT_NAME:客户名称:M",
                           "CLIENT_PHONE:联系电话:M", "DATE_FIELD1:生日:M", "SERVER_NUMBER:服务次数:M",
                           "VERIFY_NAME:审核人员:M", "VERIFY_DATE:审核日期:M", "CREATE_NAME:建档人员:M",
                           "CREATE_DATE:建档日期:M", "EDIT_NAME:修改人员:M", "EDIT_DATE:修改日期:M"}));
    QString index, registration;
    bool excel = false;
    // The values are copied out while the dialog exists and compared after the click, which
    // returns once the dialog has closed. The cast is unchecked, so the print choice must be the
    // next window that opens.
    pushScript([&](ui::TForm* f) {
        auto* choice = static_cast<TSelectPrintTableForm*>(f);
        index = choice->GPRINT_INDEX;
        registration = choice->MasterDataSetName;
        excel = choice->Button_Excel->isEnabled();
        // Twelve are the status, the five dictionary columns and the six audit and stamp columns.
        EXPECT_EQ(choice->ExportFields.size(), 12);
        EXPECT_EQ(choice->PrintDataSet, form->Query);
        return int(ui::mrCancel);
    });
    QTest::mouseClick(form->button_print, Qt::LeftButton);
    EXPECT_EQ(index, "ClientFormMaster");
    EXPECT_EQ(registration, "M,ClientForm.Query");
    EXPECT_TRUE(excel);
}

// A looked-up name is found through its key: "产品类别 等于 空调" lists the clients of that type.
TEST_F(ClientFormTest, AFindOnTheProductTypeFindsThroughItsCode) {
    plainDictionary();
    t.exec("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, "
           "FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES "
           "('ENDPRODUCT_TYPE_NAME','产品类别','String',50,20,'T','否',6);"
           "INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
           "ORDER_ID) "
           "VALUES ('001','G001','空调',1),('002','G001','冰箱',2)");
    regions();
    client("250101000001", "C1", "甲", "001");
    client("250101000002", "C2", "乙", "001");
    // The client row holds only the type's code; the name the find asks for stands in the type
    // table. C1 is 001, 空调, and C2 is 002, 冰箱.
    t.exec("UPDATE XB_CLIENT_TABLE SET ENDPRODUCT_TYPE_ID = '001' WHERE CLIENT_ID = 'C1';"
           "UPDATE XB_CLIENT_TABLE SET ENDPRODUCT_TYPE_ID = '002' WHERE CLIENT_ID = 'C2'");
    open();
    select("001");
    // The first round gives the whole name 空调, the second only 调, which is in 空调 and not in 冰箱.
    // Both must end at C1. The second round finds the first one's line still in the dialog and
    // clears it.
    for (const char* relation : {"等于", "相似"}) {
        pushScript([relation](ui::TForm* f) {
            if (auto* lines = f->findChild<QListWidget*>("ListBox1"); lines && lines->count() > 0) {
                lines->setCurrentRow(0);
                clickNamed(f, "ClearButton");
            }
            chooseComboItem(f->findChild<QComboBox*>("ComboBox1"), "产品类别");
            chooseComboItem(f->findChild<QComboBox*>("ComboBox2"), relation);
            // The QString makes this a comparison of the texts; two plain char pointers would be
            // compared by address.
            typeText(f->findChild<TXBComboEdit*>("DateEdit"), relation == QString("等于") ? "空调" : "调");
            clickNamed(f, "DownButton");
            clickNamed(f, "SureButton");
            return -1;
        });
        pressKey(form, Qt::Key_F10);
        EXPECT_EQ(messages().texts(), QStringList{});
        EXPECT_EQ(listed(), QStringList{"C1"}) << relation;
        EXPECT_EQ(form->Query->FieldByName("ENDPRODUCT_TYPE_NAME")->AsString(), "空调");
    }
}

TEST_F(ClientFormTest, TheSortQuestionComesAtTheFirstListAndAfterEachFindOnly) {
    plainDictionary();
    // With CLIENT_ID there are now three sort keys, so the question comes up. Its entries count
    // from 0 in dictionary order: 0 is the client number, 1 the client name.
    t.exec("UPDATE SYS_CLIENT_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME IN ('CLIENT_NAME', "
           "'DATE_FIELD1')");
    regions();
    client("250101000001", "C1", "乙", "001");
    client("250101000002", "C2", "甲", "001");
    chooseNext(1); // "按客户名称排序"
    open();
    EXPECT_EQ(form->OrderByText, " ORDER BY +CLIENT_NAME");
    // 甲 (jia) comes before 乙 (yi), as in pinyin order, although 乙 has the lower code point. The
    // names are therefore not sorted by their raw codes, and C2 leads although it was inserted
    // second.
    EXPECT_EQ(listed(), (QStringList{"C2", "C1"}));
    select("001"); // another region asks nothing
    select("G001");
    // The answers are queued in the order the windows appear: first the find dialog, then the sort
    // question that follows the find. The two region clicks above have no answer queued, since
    // they must not ask.
    pushScript([](ui::TForm* f) {
        clickNamed(f, "AllDataButton");
        return -1;
    });
    chooseNext(0);
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(form->OrderByText, " ORDER BY +CLIENT_ID");
    EXPECT_EQ(listed(), (QStringList{"C1", "C2"}));
}

TEST_F(ClientFormTest, TheEditWindowNeedsARegionAndAClient) {
    plainDictionary();
    open();
    // With no regions at all, add, edit and the double click are each refused with a message of
    // their own, so the three texts must come in the order of these three calls.
    pressKey(form, Qt::Key_F5);
    pressKey(form, Qt::Key_F6);
    form->DBGrid1DblClick();
    EXPECT_EQ(messages().texts(),
              (QStringList{"必须先关闭这个窗口，然后打开“客户区域录入编辑”窗口输入客户区域资料",
                           "必须先在“客户区域录入编辑”按钮下打开“客户区域录入编辑”窗口输入客户区域资料",
                           "必须先在“基本数据录入编辑”菜单下打开“客户区域录入编辑”窗口输入客户区域资料"}));
    // The regions are inserted while no window is open, so that the next one loads them into its
    // tree. The old window has to go first, because open() replaces the pointer to it.
    form->close();
    delete form;

    regions();
    messages().clear();
    open();
    select("002");
    pressKey(form, Qt::Key_F6);
    EXPECT_EQ(messages().texts(), QStringList{"没有客户资料"});
    // A double click opens it on an empty list too; add starts a new client in the region.
    bool shown = false;
    // The expectations inside run only if the edit window really opens; without the flag, a window
    // that never came up would let the test pass.
    onNextModal<TEditClientForm>([&](TEditClientForm& w) {
        shown = true;
        EXPECT_EQ(w.EditDataSet, form->Query);
        EXPECT_EQ(w.CurrentRegionId, "002");
        EXPECT_EQ(w.FieldDictionary, form->QyFieldName);
        // The window keeps a product-type picker of the catalogue subsystem and lends it.
        EXPECT_NE(dynamic_cast<TSelectEndproductTypeForm*>(w.ProductTypePicker), nullptr);
        // Adding has already put the query into edit state and filled in the selected region by
        // the time the edit window shows, so the new client belongs to 002 from the start.
        EXPECT_TRUE(XBIsEditing(form->Query));
        EXPECT_EQ(form->Query->FieldByName("CLIENT_REGION_ID")->AsString(), "002");
        pressKey(&w, Qt::Key_F9);
    });
    pressKey(form, Qt::Key_F5);
    EXPECT_TRUE(shown);
    // Regions exist now but none is current, so add has no region to put the client in and only
    // asks for one.
    tree().setCurrentItem(nullptr);
    messages().clear();
    pressKey(form, Qt::Key_F5);
    EXPECT_EQ(messages().texts(), QStringList{"必须选择一个客户区域节点"});
}

// A double click on a row other than the first edits that client.
TEST_F(ClientFormTest, ADoubleClickedRowIsTheClientTheEditWindowShows) {
    plainDictionary();
    regions();
    client("250101000001", "C1", "甲", "001");
    client("250101000002", "C2", "乙", "001");
    client("250101000003", "C3", "丙", "002");
    open();
    QString edited;
    onNextModal<TEditClientForm>([&](TEditClientForm& w) {
        edited = w.EditDataSet->FieldByName("CLIENT_ID")->AsString();
        // Unlike adding, a double click opens the window on the existing record without putting
        // the query into edit state.
        EXPECT_FALSE(XBIsEditing(form->Query));
        pressKey(&w, Qt::Key_F9);
    });
    QTableView* v = form->DBGrid1->View();
    // Model rows count from 0, so index(1, 2) is a cell of the second row, C2. Were the edit
    // window to take the first or the previously current record, edited would be C1.
    doubleClickAt(*form->DBGrid1, v->visualRect(v->model()->index(1, 2)).center());
    EXPECT_EQ(edited, "C2");
    EXPECT_EQ(listed(), (QStringList{"C1", "C2", "C3"}));
}

// Builds two clients with rows in each dependent table, then tries three deletes: one refused
// because of a dispatch order, one that fails midway and must leave everything as it was, and one
// that goes through. Client b keeps its rows throughout and shows that only the deleted client's
// rows are taken.
TEST_F(ClientFormTest, DeletingAClientTakesItsRowsInOneTransactionAndLeavesItsOwnCopies) {
    plainDictionary();
    regions();
    dependentTables();
    client("250101000001", "C1", "甲", "001");
    client("250101000002", "C2", "乙", "001");
    const QString a = "250101000001", b = "250101000002";
    for (const QString table : {"XB_CLIENT_DEMAND_TABLE", "XB_CLIENT_TRUCK_TABLE", "XB_CLIENT_ADJUNCT_TABLE",
                                "XB_CLIENT_AWAKE_TABLE"}) {
        // The parts lines are numbered within their client; visits and complaints carry their own
        // record id.
        const QString row = table == "XB_CLIENT_ADJUNCT_TABLE"  ? "ADJUNCT_ORDER"
                            : table == "XB_CLIENT_DEMAND_TABLE" ? "DEMAND_RECORD_ID"
                            : table == "XB_CLIENT_TRUCK_TABLE"  ? "TRUCK_RECORD_ID"
                                                                : "AWAKE_ID";
        // Row 1 belongs to client a and row 2 to client b. The visits' documents inserted next
        // hang on these numbers: C250101000001 on visit 1 of a, C250101000002 on visit 2 of b.
        t.db().Execute(
            QStringLiteral("INSERT INTO %1 (%2, CLIENT_RECORD_ID) VALUES (1, ?), (2, ?)").arg(table, row),
            {a, b});
    }
    // The visits' documents, with a copy each.
    t.exec("INSERT INTO XB_DEMAND_MASTER_FILE_TABLE (FILE_RECORD_ID, DEMAND_RECORD_ID, FILE_TITLE_NAME) "
           "VALUES ('C250101000001', '1', '回访.doc'), ('C250101000002', '2', '回访.doc')");
    QDir().mkpath(AttachmentFolder());
    for (const char* id : {"A250101000001", "B250101000001", "A250101000002", "C250101000001",
                           "C250101000002", "A250101000009", "B250101000009"}) {
        // Only the existence of a copy is tested, so empty files are enough. Each is closed when f
        // goes out of scope.
        QFile f(AttachmentFolder() + "/" + id);
        f.open(QIODevice::WriteOnly);
    }
    t.exec(
        "INSERT INTO XB_CLIENT_MASTER_FILE_TABLE (FILE_RECORD_ID, CLIENT_RECORD_ID, FILE_TITLE_NAME) VALUES "
        "('A250101000001','250101000001','合同.pdf'),('A250101000002','250101000002','发票.pdf');"
        "INSERT INTO XB_CLIENT_MASTER_PICTURE_TABLE (PICTURE_RECORD_ID, CLIENT_RECORD_ID, "
        "PICTURE_TITLE_NAME) "
        "VALUES ('B250101000001','250101000001','铭牌.jpg');"
        // Rows of a client that went before: their copies go with the next client's delete.
        "INSERT INTO XB_CLIENT_MASTER_FILE_TABLE (FILE_RECORD_ID, CLIENT_RECORD_ID, FILE_TITLE_NAME) "
        "VALUES ('A250101000009','250101000009','旧.pdf');"
        "INSERT INTO XB_CLIENT_MASTER_PICTURE_TABLE (PICTURE_RECORD_ID, CLIENT_RECORD_ID, "
        "PICTURE_TITLE_NAME) VALUES ('B250101000009','250101000009','旧.jpg')");
    // This dispatch order belongs to b alone, which makes b the client that cannot be deleted and
    // leaves a free to go.
    t.db().Execute("INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID) VALUES ('A1', ?)",
                   {b});
    open();
    // F7 deletes the current record, so the client is located first, and the answer is set before
    // the key because the question comes up while the key is handled. A failed locate leaves only
    // this lambda, not the whole test.
    const auto deleteClient = [&](const QString& id) {
        ASSERT_TRUE(form->Query->Locate("CLIENT_RECORD_ID", id));
        messages().answer(ui::MsgResult::Yes);
        pressKey(form, Qt::Key_F7);
    };

    // Dispatch orders keep a client.
    deleteClient(b);
    // The confirmation comes before the check for dispatch orders, so the user says yes first and
    // is refused afterwards.
    messages().expect({"请确认是否删除 ?", "有该客户的售后派工记录，该客户不能删除"});
    EXPECT_EQ(rows("XB_CLIENT_DEMAND_TABLE", b), 1);

    // A step that fails undoes the steps before it.
    t.exec("CREATE TRIGGER NO_TRUCK_DELETE BEFORE DELETE ON XB_CLIENT_TRUCK_TABLE BEGIN SELECT RAISE(ABORT, "
           "'no'); "
           "END");
    messages().clear();
    deleteClient(a);
    EXPECT_EQ(messages().texts(), (QStringList{"请确认是否删除 ?", "该客户的售后投诉资料删除过程发生错误"}));
    EXPECT_EQ(rows("XB_CLIENT_TABLE", a), 1);
    EXPECT_EQ(rows("XB_CLIENT_DEMAND_TABLE", a), 1);
    EXPECT_EQ(rows("XB_CLIENT_MASTER_FILE_TABLE", a), 1);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_DEMAND_MASTER_FILE_TABLE").toInt(), 2);
    // A removed file does not come back with a rollback, so no copy may be gone after the failed
    // delete, neither the visits' nor those left by earlier clients.
    EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/A250101000001"));
    EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/C250101000001"));
    EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/A250101000009"));
    EXPECT_TRUE(form->Query->Locate("CLIENT_RECORD_ID", a));

    // Without the trigger the same delete of the same client runs to its end, which shows that the
    // failed try left nothing behind that blocks it.
    t.exec("DROP TRIGGER NO_TRUCK_DELETE");
    messages().clear();
    deleteClient(a);
    EXPECT_EQ(messages().texts(), QStringList{"请确认是否删除 ?"});
    for (const char* table :
         {"XB_CLIENT_TABLE", "XB_CLIENT_DEMAND_TABLE", "XB_CLIENT_TRUCK_TABLE", "XB_CLIENT_ADJUNCT_TABLE",
          "XB_CLIENT_AWAKE_TABLE", "XB_CLIENT_MASTER_FILE_TABLE", "XB_CLIENT_MASTER_PICTURE_TABLE"})
        EXPECT_EQ(rows(table, a), 0) << table;
    // Its own copies stay, its visits' documents go with their copies; those of rows whose client
    // went before are swept, their rows kept.
    for (const char* id : {"A250101000001", "B250101000001", "A250101000002", "C250101000002"})
        EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/" + id)) << id;
    EXPECT_FALSE(QFile::exists(AttachmentFolder() + "/C250101000001"));
    EXPECT_FALSE(QFile::exists(AttachmentFolder() + "/A250101000009"));
    EXPECT_FALSE(QFile::exists(AttachmentFolder() + "/B250101000009"));
    EXPECT_EQ(rows("XB_CLIENT_MASTER_FILE_TABLE", "250101000009"), 1);
    EXPECT_EQ(rows("XB_CLIENT_MASTER_PICTURE_TABLE", "250101000009"), 1);
    // group_concat joins all remaining ids with commas, so this text also proves that exactly one
    // row is left, the document of b's visit.
    EXPECT_EQ(t.value("SELECT group_concat(FILE_RECORD_ID) FROM XB_DEMAND_MASTER_FILE_TABLE").toString(),
              "C250101000002");
    EXPECT_EQ(listed(), QStringList{"C2"});
}

TEST_F(ClientFormTest, AnAuditedClientCannotBeDeletedAndUnauditedRowsArePainted) {
    plainDictionary();
    regions();
    client("250101000001", "C1", "甲", "001", "已审核", {}, 2);
    client("250101000002", "C2", "乙", "001", "未审核", {}, 3);
    open();
    // The yes is set although it must not be used: only the refusal may appear in the messages,
    // which shows that an audited client is turned away before the question is asked.
    messages().answer(ui::MsgResult::Yes);
    pressKey(form, Qt::Key_F7);
    EXPECT_EQ(messages().texts(), QStringList{"状态为： “ 已审核 ”   的记录不能删除"});
    // The footer shows its label under the status, the number of clients under the name (2) and
    // the sum under the service count, 2 + 3 = 5.
    EXPECT_EQ(form->DBGrid1->FooterText("STATUS"), "合计");
    EXPECT_EQ(form->DBGrid1->FooterText("CLIENT_NAME"), "2");
    EXPECT_EQ(form->DBGrid1->FooterText("SERVER_NUMBER"), "5");

    // The first row is made current so that the second, unaudited row is drawn in its own colour
    // and not in that of the selection.
    form->Query->First();
    const QImage drawn = grabRows(*form->DBGrid1);
    const int rowHeight = form->DBGrid1->RowHeight();
    const int x = form->DBGrid1->ColumnByFieldName("CLIENT_NAME")->Width() / 2 + 40;
    // The second row (unaudited, not selected) has the light background; the first does not.
    EXPECT_EQ(drawn.pixelColor(x, rowHeight + rowHeight / 2 - 6), QColor(255, 247, 255));
    EXPECT_NE(drawn.pixelColor(x, rowHeight / 2 - 6), QColor(255, 247, 255));
}

TEST_F(ClientFormTest, DocumentsAndPicturesOfTheCurrentClient) {
    plainDictionary();
    regions();
    open();
    // Without a client there is nothing the documents could belong to, so the click ends in a
    // message and opens no list.
    clickButton(form->SpeedButton3);
    EXPECT_EQ(messages().texts(), QStringList{"没有客户记录,不能有相关电子文档资料"});
    form->close();
    delete form;
    client("250101000001", "C1", "甲", "001");
    open();
    // A choice comes before the list, and its first entry is taken. Both answers are set before
    // the click, in the order the windows appear.
    chooseNext(0);
    onNextModal<TSelectClientFileForm>(
        [&](TSelectClientFileForm& list) {
            EXPECT_EQ(list.MasterQuery, form->Query);
            EXPECT_TRUE(list.button_add->isEnabled());
            // The button is disabled while its list is open and must be enabled again once the
            // list has closed, which is tested after the click.
            EXPECT_FALSE(form->SpeedButton3->isEnabled());
        },
        ui::mrCancel);
    clickButton(form->SpeedButton3);
    EXPECT_TRUE(form->SpeedButton3->isEnabled());
}

TEST_F(ClientFormTest, SettingsAreForAdministratorsAndAFieldChangeRebuildsTheGrid) {
    plainDictionary();
    regions();
    client("250101000001", "C1", "甲", "001");
    // Two saved column widths of the same grid name, one for this window and one for another, to
    // show that a field change clears only this window's.
    t.exec("INSERT INTO SYS_CLIENT_DBGRID_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, "
           "FIELD_ORDER) VALUES ('U9','ClientForm','DBGrid1','CLIENT_ID',80,0),"
           "('U9','OtherForm','DBGrid1','CLIENT_ID',80,0)");
    IsSystemUser = false;
    open();
    EXPECT_FALSE(form->button_save->isVisibleTo(form));
    // The button is hidden from an ordinary user and cannot be clicked, so the handler is called
    // directly: it has to refuse by itself as well.
    form->button_saveClick(form);
    EXPECT_EQ(messages().texts(), QStringList{"只有系统管理员才能设置"});
    form->close();
    delete form;

    IsSystemUser = true;
    open();
    EXPECT_EQ(form->button_save->text(), "设 置");
    // The settings button asks which setting is meant: entry 0 leads to the field designer, entry
    // 1 to the birthday column.
    chooseNext(0);
    onNextModal<TSetClientFieldForm>([&](TSetClientFieldForm& designer) {
        // Slot 6 gets "1字符字段" named "类别".
        pushScript([](ui::TForm* f) {
            auto* caption = f->findChild<TXBEdit*>("XBEdit1");
            focusTo(caption);
            typeText(caption, "类别");
            chooseComboItem(f->findChild<QComboBox*>("XBComboBox1"), "1字符字段");
            clickNamed(f, "Button_ok");
            return -1;
        });
        clickButton(designer.SpeedButton[6]);
        EXPECT_EQ(designer.SpeedButton[6]->text(), "类别");
        clickButton(designer.Button_Close);
    });
    pressKey(form, Qt::Key_F8);
    // Changing the fields drops the widths saved for this window, U9's row here, while the row of
    // OtherForm is the one that remains.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_DBGRID_TABLE WHERE FORM_NAME = 'ClientForm'").toInt(),
              0);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_DBGRID_TABLE").toInt(), 1);
    ASSERT_NE(form->DBGrid1->ColumnByFieldName("TEXT_FIELD1"), nullptr);
    EXPECT_EQ(form->DBGrid1->ColumnByFieldName("TEXT_FIELD1")->Title(), "类别");
    EXPECT_EQ(ClientFieldCaption.value("TEXT_FIELD1"), "类别");
    EXPECT_FALSE(form->PanelShow->isVisible());
}

TEST_F(ClientFormTest, TheBirthdayColumnIsChosenAmongTheDateColumns) {
    plainDictionary();
    regions();
    open();
    // Gives the find type the window holds for DATE_FIELD1, or an empty text when the column is
    // not in its array. The type tells whether the column is searched as a birthday ("BS") or as
    // an ordinary date ("D").
    const auto birthdayFind = [&] {
        for (const TFieldsData& f : form->FieldsArray)
            if (f.FieldName == "DATE_FIELD1") return f.FindType;
        return QString();
    };
    chooseNext(1);
    onNextModal<TSetClientForm>([](TSetClientForm& chooser) {
        chooseComboItem(chooser.XBDBComboBox1, "生日");
        clickButton(chooser.Button_ok);
    });
    form->button_saveClick(form);
    EXPECT_EQ(ReadSettingText("客户生日提醒"), "是");
    // The setting keeps the column's name and not the caption 生日, although the caption is what the
    // user picks.
    EXPECT_EQ(ReadSettingText("客户生日提醒字段"), "DATE_FIELD1");
    EXPECT_EQ(BirthdayFieldName, "DATE_FIELD1");
    EXPECT_EQ(birthdayFind(), "BS");

    // A caption twice takes the later row's column; the column chosen before is found by date
    // again, not through a birthday picker that is no longer its own.
    t.exec("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, "
           "FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES "
           "('DATE_FIELD2','生日','Date',0,10,'D','否',6)");
    // The row was inserted past the open dictionary query, which sees it only after being closed
    // and opened again.
    form->QyFieldName->XBQueryClose();
    form->QyFieldName->XBQueryOpen();
    chooseNext(1);
    onNextModal<TSetClientForm>([](TSetClientForm& chooser) {
        EXPECT_EQ(chooser.XBDBComboBox1->itemText(0), "生日");
        EXPECT_EQ(chooser.XBDBComboBox1->itemText(1), "生日");
        // The first of the two equal captions is picked, which stands for DATE_FIELD1, yet
        // DATE_FIELD2 is stored: the column is looked up by caption, and the last match counts.
        chooser.XBDBComboBox1->setCurrentIndex(0);
        clickButton(chooser.Button_ok);
    });
    form->button_saveClick(form);
    EXPECT_EQ(ReadSettingText("客户生日提醒字段"), "DATE_FIELD2");
    EXPECT_EQ(birthdayFind(), "D");

    // One of the two empty entries switches it off again.
    chooseNext(1);
    onNextModal<TSetClientForm>([](TSetClientForm& chooser) {
        // Two captions and two empty entries make four, so index 2 is the first empty one. The
        // dialog is left with Escape instead of its button, and the empty choice still takes
        // effect.
        EXPECT_EQ(chooser.XBDBComboBox1->count(), 4);
        chooser.XBDBComboBox1->setCurrentIndex(2);
        QTest::keyClick(chooser.XBDBComboBox1, Qt::Key_Escape);
    });
    form->button_saveClick(form);
    EXPECT_EQ(ReadSettingText("客户生日提醒"), "否");
    EXPECT_EQ(birthdayFind(), "D");

    // With no date column left there is nothing to choose from: no dialog is queued, and the
    // message alone must come.
    t.exec("DELETE FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_TYPE = 'Date'");
    form->QyFieldName->XBQueryClose();
    form->QyFieldName->XBQueryOpen();
    chooseNext(1);
    form->button_saveClick(form);
    EXPECT_EQ(messages().last(), "客户资料没有日期字段,不能设置客户生日提醒");
}

TEST_F(ClientFormTest, MovingAClientChangesOnlyItsRegion) {
    plainDictionary();
    regions();
    open();
    pressKey(form, Qt::Key_F9);
    EXPECT_EQ(messages().texts(), QStringList{"没有客户记录"});
    form->close();
    delete form;
    client("250101000001", "C1", "甲", "001");
    // The edit stamps get known values beforehand, so that a move which also wrote the editor or
    // the date would show up in the comparison below.
    t.exec("UPDATE XB_CLIENT_TABLE SET EDIT_NAME = '李四', EDIT_DATE = '2024-01-01'");
    open();
    EXPECT_EQ(form->button_cancel->text(), "移动");
    pushScript([](ui::TForm* f) {
        auto* picker = dynamic_cast<TSelectClientRegionForm*>(f);
        EXPECT_NE(picker, nullptr);
        if (!picker) return int(ui::mrCancel);
        // Children count from 0 and follow ORDER_ID, so child(1) of the root is 上海, code 002.
        QTreeWidgetItem* shanghai = picker->XBTreeView->Root()->child(1);
        picker->XBTreeView->setCurrentItem(shanghai);
        clickButton(picker->Button_ok);
        return -1;
    });
    pressKey(form, Qt::Key_F9);
    // The three columns are joined into one text, so a single comparison shows the new region next
    // to the untouched stamps.
    EXPECT_EQ(t.value("SELECT CLIENT_REGION_ID || EDIT_NAME || EDIT_DATE FROM XB_CLIENT_TABLE").toString(),
              "002李四2024-01-01");
    EXPECT_EQ(listed(), QStringList{"C1"});
    // The row shows the picked region's name at once.
    EXPECT_EQ(form->Query->FieldByName("CLIENT_REGION_NAME")->AsString(), "上海");
}

TEST_F(ClientFormTest, TheRelatedWindowsGetTheClientColumnsForBracesOnly) {
    plainDictionary();
    regions();
    client("250101000001", "C1", "甲", "001");
    open();
    std::vector<TPrintFieldsArray> handed;
    // The openers are global. Each gets a recorder in place of a window, so the clicks below only
    // collect the fields that are handed over.
    for (TWindowOpener<TClientLinkedRequest>* opener :
         {&OpenClientComplaints, &OpenClientVisits, &OpenProductParts})
        opener->Install([&](const TClientLinkedRequest& r) { handed.push_back(r.PrintFields); });
    for (QToolButton* b : {form->SpeedButton5, form->SpeedButton7, form->SpeedButton1})
        clickButton(b);
    // The recorders refer to the local vector, so they are taken out before the test ends; a later
    // call would write into a vector that no longer exists.
    for (TWindowOpener<TClientLinkedRequest>* opener :
         {&OpenClientComplaints, &OpenClientVisits, &OpenProductParts})
        opener->Install({});
    ASSERT_EQ(handed.size(), 3u);
    for (const TPrintFieldsArray& fields : handed) {
        // The array has a fixed 76 places, most of them without a field name. Place 0 is empty
        // too, so a reader has to skip unnamed places and not stop at the first one.
        ASSERT_EQ(fields.size(), 76u);
        QStringList named;
        for (const TPrintFields& f : fields)
            if (!f.FieldName.isEmpty()) {
                named << f.FieldName + "|" + f.Caption + "|" + f.DataSetName;
                EXPECT_TRUE(f.InMasterList);
                EXPECT_FALSE(f.InDetailList);
            }
        EXPECT_TRUE(fields[0].FieldName.isEmpty());
        EXPECT_EQ(named,
                  (QStringList{"CLIENT_ID|客户编号|M", "CLIENT_NAME|客户名称|M", "CLIENT_PHONE|联系电话|M",
                               "DATE_FIELD1|生日|M", "SERVER_NUMBER|服务次数|M"}));
    }
    EXPECT_TRUE(messages().texts().isEmpty());
}

// The region menu on a tree of 北京 (海淀 under it, 朝阳 not loaded yet under 海淀) and 上海.
class ClientRegionMenuTest : public ClientFormTest {
protected:
    // Together with regions() this gives one branch of full depth: 北京, 海淀, 中关村, 一街, with codes of
    // 3, 6, 9 and 12 digits. Each level adds three digits to the code of its parent.
    ClientRegionMenuTest() {
        plainDictionary();
        regions();
        t.exec(
            "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
            "VALUES ('001001001','001001','中关村',1),('001001001001','001001001','一街',1)");
    }
    // Runs `item` with the region dialog answered: the name typed over, the order number too when
    // given, then OK; returns the order number the dialog was opened with.
    QString runDialog(QAction* item, const QString& name, const QString& order = {}) {
        QString shown;
        pushScript([&](ui::TForm* f) {
            auto* dialog = dynamic_cast<TSetClientRegionForm*>(f);
            EXPECT_NE(dialog, nullptr);
            if (!dialog) return int(ui::mrCancel);
            // Both edits are read before they are overwritten, as "order/name": adding opens with
            // "2/" when 2 is the next free order, renaming with "2/上海".
            shown = dialog->XBEdit1->text() + "/" + dialog->XBEdit2->text();
            if (!order.isEmpty()) dialog->XBEdit1->setText(order);
            dialog->XBEdit2->setText(name);
            clickButton(dialog->Button_ok);
            return -1;
        });
        item->trigger();
        return shown;
    }
    // Gives "parent/name/order/creator", for example "001/朝阳/2/张三", or an empty text when there is
    // no such region. COALESCE is needed because joining with NULL gives NULL, and a region
    // without a creator would look like a missing one.
    QString region(const QString& code) {
        return t
            .value("SELECT PRIOR_ID || '/' || CLIENT_REGION_NAME || '/' || ORDER_ID || '/' || "
                   "COALESCE(CREATE_NAME, '') FROM XB_CLIENT_REGION_TABLE WHERE CLIENT_REGION_ID = ?",
                   {code})
            .toString();
    }
    // The node must already be in the tree, so its ancestors have to be opened first. A node whose
    // own children are not loaded yet gives the single text "temp".
    QStringList children(const QString& code) {
        QStringList texts;
        QTreeWidgetItem* n = code == "G001" ? tree().Root() : node(code);
        for (int i = 0; i < n->childCount(); ++i)
            texts << n->child(i)->text(0);
        return texts;
    }
};

TEST_F(ClientRegionMenuTest, TheButtonPopsTheMenuUpAndEachItemNeedsTheAddRight) {
    open();
    EXPECT_TRUE(form->SpeedButton4->isVisible());
    clickButton(form->SpeedButton4);
    EXPECT_TRUE(form->PopupMenu->isVisible());
    EXPECT_EQ(form->PopupMenu->actions().size(), 3);
    form->PopupMenu->close();
    form->close();
    delete form;

    // Only the first flag is off. Renaming and deleting are refused along with adding, so all
    // three items depend on that one right.
    grant("客户资料录入编辑", "否是是是是是是");
    open();
    select("001");
    const int before = t.value("SELECT COUNT(*) FROM XB_CLIENT_REGION_TABLE").toInt();
    for (QAction* item : {form->MenuItem1, form->MenuItem20, form->MenuItem3})
        item->trigger();
    EXPECT_EQ(messages().texts(),
              (QStringList{"您没有编辑权限，不能增加新的客户区域", "您没有编辑权限，不能修改客户区域",
                           "您没有编辑权限，不能删除客户区域"}));
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_REGION_TABLE").toInt(), before);
}

TEST_F(ClientRegionMenuTest, AddingNumbersTheRegionUnderTheSelectedOneAndTakesTheNextFreeOrder) {
    UserName = "张三";
    open();
    select("001001"); // opens 北京
    select("001");
    // A typed order number a sibling has is taken as the next free one, without a message.
    EXPECT_EQ(runDialog(form->MenuItem1, "朝阳", "1"), "2/");
    EXPECT_TRUE(messages().texts().isEmpty());
    EXPECT_EQ(region("001002"), "001/朝阳/2/张三");
    EXPECT_EQ(children("001"), (QStringList{"海淀", "朝阳"}));

    select("G001");
    runDialog(form->MenuItem1, "广州");
    EXPECT_EQ(region("003"), "G001/广州/3/张三");
    EXPECT_EQ(children("G001"), (QStringList{"北京", "上海", "广州"}));
    // With no node selected the region is a first-level one, shown under the root.
    tree().setCurrentItem(nullptr);
    runDialog(form->MenuItem1, "深圳");
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
    EXPECT_EQ(region("004"), "G001/深圳/4/张三");
    EXPECT_EQ(children("G001"), (QStringList{"北京", "上海", "广州", "深圳"}));
    // The tree must still have a single top node: a region added with nothing selected must not
    // appear beside the root.
    EXPECT_EQ(tree().topLevelItemCount(), 1);
    select("G001");
    // The kept region picker reloads with the new regions.
    pushScript([](ui::TForm* f) {
        auto* picker = dynamic_cast<TSelectClientRegionForm*>(f);
        EXPECT_NE(picker, nullptr);
        if (picker) EXPECT_EQ(picker->XBTreeView->Root()->childCount(), 4);
        return int(ui::mrCancel);
    });
    client("250101000001", "C1", "甲", "001");
    // Moving needs a current client, and this one was inserted past the open query, so the query
    // is opened again before F9.
    form->Query->XBQueryClose();
    form->Query->XBQueryOpen();
    pressKey(form, Qt::Key_F9);
}

TEST_F(ClientRegionMenuTest, AddingUnderAnUnloadedNodeWaitsForItsChildrenAndTheFourthLevelIsTheLast) {
    open();
    select("001001");
    // "temp" is the placeholder child that lets an unloaded node be expanded; the real children
    // replace it on the first expansion.
    ASSERT_EQ(children("001001"), QStringList{"temp"});
    runDialog(form->MenuItem1, "五道口");
    // The order is 2 although 中关村 is not in the tree yet, so it is taken from the table and not
    // from the loaded nodes.
    EXPECT_EQ(region("001001002"), "001001/五道口/2/" + UserName);
    // The new region is not put beside the placeholder. It appears when the expansion below loads
    // both children from the table.
    EXPECT_EQ(children("001001"), QStringList{"temp"});
    tree().expandItem(node("001001"));
    EXPECT_EQ(children("001001"), (QStringList{"中关村", "五道口"}));

    select("001001001"); // the third level takes children
    runDialog(form->MenuItem1, "二街");
    EXPECT_FALSE(region("001001001002").isEmpty());
    select("001001001001");
    // The item is triggered without a dialog script, because a region under the fourth level must
    // be refused before any dialog opens.
    form->MenuItem1->trigger();
    EXPECT_EQ(messages().texts(), QStringList{"客户区域只能有四级"});
    EXPECT_TRUE(region("001001001001001").isEmpty());
}

TEST_F(ClientRegionMenuTest, RenamingWritesTheNameAndOrderAndRetitlesTheNode) {
    UserName = "张三";
    open();
    // Right after opening no region is selected, so renaming and deleting both refuse with the
    // same text.
    for (QAction* item : {form->MenuItem20, form->MenuItem3})
        item->trigger();
    EXPECT_EQ(messages().texts(), (QStringList{"当前节点不是客户区域(节点)", "当前节点不是客户区域(节点)"}));
    select("002");
    EXPECT_EQ(runDialog(form->MenuItem20, "华东", "5"), "2/上海");
    // The creator stays empty, since the row was seeded without one; renaming writes the user into
    // EDIT_NAME instead.
    EXPECT_EQ(region("002"), "G001/华东/5/");
    EXPECT_EQ(
        t.value("SELECT EDIT_NAME FROM XB_CLIENT_REGION_TABLE WHERE CLIENT_REGION_ID = '002'").toString(),
        "张三");
    EXPECT_EQ(node("002")->text(0), "华东");
    // An order a sibling has is refused, and the row is left as it was.
    messages().clear();
    // Order 1 belongs to 北京. Adding would quietly take the next free order, but renaming is
    // refused, and table, node and edit state must all be as they were before.
    runDialog(form->MenuItem20, "华南", "1");
    EXPECT_EQ(messages().texts(), (QStringList{"序号重复", "客户区域数据保存过程发生错误"}));
    EXPECT_EQ(region("002"), "G001/华东/5/");
    EXPECT_EQ(node("002")->text(0), "华东");
    EXPECT_FALSE(XBIsEditing(form->QyClientRegion));
}

TEST_F(ClientRegionMenuTest, DeletingNeedsNoSubRegionsAndNoClientsOfItsOwnAndAsks) {
    client("250101000001", "C1", "甲", "001001001001");
    open();
    // Selecting this node does not expand it, so only the placeholder is under it. The check must
    // therefore look for sub-regions in the table.
    select("001001"); // sub-regions not loaded yet count too
    form->MenuItem3->trigger();
    select("001001001001");
    form->MenuItem3->trigger();
    // 001001 is refused for the region below it, and 001001001001, which has none, for its client
    // C1.
    EXPECT_EQ(messages().texts(), (QStringList{"请先删除该客户区域(节点)的下级客户区域(节点)",
                                               "有该客户区域下的客户资料,该客户区域不能删除"}));
    messages().clear();
    select("002");
    // 002 has neither sub-regions nor clients, so it gets as far as the question. No keeps the
    // row; yes then removes both the row and the node.
    messages().answer(ui::MsgResult::No);
    form->MenuItem3->trigger();
    EXPECT_FALSE(region("002").isEmpty());
    messages().answer(ui::MsgResult::Yes);
    form->MenuItem3->trigger();
    EXPECT_EQ(messages().texts(), (QStringList{"是否删除客户区域：上海 ?", "是否删除客户区域：上海 ?"}));
    EXPECT_TRUE(region("002").isEmpty());
    EXPECT_EQ(node("002"), nullptr);
}

TEST_F(ClientFormTest, ARelatedRecordButtonWhoseWindowIsNotInstalledSaysSo) {
    plainDictionary();
    regions();
    client("250101000001", "C1", "甲", "001");
    open();
    // This program links no folder that owns the order list.
    clickButton(form->SpeedButton2);
    EXPECT_EQ(messages().texts(), QStringList{"该窗口在本程序中不可用"});
    // A missing window does not disable the button; the user learns of it from the message when
    // clicking.
    EXPECT_TRUE(form->SpeedButton2->isEnabled());
}

TEST_F(ClientFormTest, TheRelatedRecordButtonsStayInsideTheWindowAtItsSmallestWidth) {
    plainDictionary();
    regions();
    open();
    for (int width : {799, 1024}) {
        form->resize(width, form->height());
        // The layout moves the buttons while events are handled, so their positions are right only
        // after this call.
        QApplication::processEvents();
        for (QToolButton* b : {form->SpeedButton3, form->SpeedButton1, form->SpeedButton2, form->SpeedButton5,
                               form->SpeedButton6, form->SpeedButton7}) {
            // The button's corner is translated into the window's coordinates, because its own
            // position counts from its direct parent.
            const QRect r(b->mapTo(form, QPoint(0, 0)), b->size());
            EXPECT_TRUE(form->rect().contains(r)) << width << " " << b->objectName().toStdString();
            // The caption must fit with 6 pixels to spare: a text 84 pixels wide needs a button of
            // at least 90. This keeps the buttons from fitting the window by cutting their texts.
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 6);
        }
    }
}

} // namespace
