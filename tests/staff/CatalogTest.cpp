// The part and product catalogues: adding under a type, the uniqueness and required columns,
// the lists of a type, the find, the warranty list, the cost price under the manage right, the
// pick and the delete with the attachments; each window shown modally with scripts in place of
// the operator.
#include "base/XBFormActions.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBEdit.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "records/AttachmentFiles.h"
#include "records/SelectEditForm.h"
#include "staff/CostPriceForm.h"
#include "staff/NamePickers.h"
#include "staff/SelectAdjunctEditForm.h"
#include "staff/SelectEndproductEditForm.h"
#include "tests/staff/StaffTestSupport.h"
#include "tests/support/StatementLog.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

const QString kFilter = QStringLiteral("250101000001");
const QString kSmallFilter = QStringLiteral("250101000002");
const QString kMotor = QStringLiteral("250101000003");

class Catalogs : public StaffTest {
protected:
    void partTypes() {
        node("XB_ADJUNCT_TYPE_TABLE", kFilter, "G001", "滤芯", 1);
        node("XB_ADJUNCT_TYPE_TABLE", kSmallFilter, kFilter, "小滤芯", 1);
        node("XB_ADJUNCT_TYPE_TABLE", kMotor, "G001", "电机", 2);
    }
    void part(const QString& id, const QString& type, const QString& name, double price = 0) {
        t.exec(QStringLiteral("INSERT INTO XB_ENDPRODUCT_ADJUNCT_TABLE (ADJUNCT_RECORD_ID, ADJUNCT_TYPE_ID, "
                              "ADJUNCT_NAME, SELL_PRICE, COST_PRICE) VALUES ('%1', '%2', '%3', %4, 3)")
                   .arg(id, type, name)
                   .arg(price));
    }
    void productTypes() {
        node("BOM_ENDPRODUCT_TYPE_TABLE", "001", "G001", "净水器", 1);
        node("BOM_ENDPRODUCT_TYPE_TABLE", "001001", "001", "台式", 1);
        node("BOM_ENDPRODUCT_TYPE_TABLE", "002", "G001", "饮水机", 2);
    }
    void product(const QString& id, const QString& type, const QString& name, double cost = 0) {
        t.exec(QStringLiteral(
                   "INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, "
                   "ENDPRODUCT_NAME, ENDPRODUCT_STORE_NUMBER, COST_PRICE) VALUES ('%1', '%2', '%3', 1, %4)")
                   .arg(id, type, name)
                   .arg(cost));
    }
    // Shows the window modally; `drive` runs while it is shown.
    int show(ui::TForm& window, const std::function<void()>& drive) {
        pushScript([&](ui::TForm*) {
            drive();
            if (window.isVisible() && !XBIsEditing(static_cast<TCatalogForm&>(window).Query))
                clickButton(static_cast<TCatalogForm&>(window).button_close);
            return -1;
        });
        return window.showModal();
    }
    static QStringList names(TCatalogForm& w) {
        QStringList out;
        TDataSet* q = w.Query;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName(w.Kind().NameColumn)->AsString();
        return out;
    }
    // Runs the single-condition find: field, relation and value, then OK (or "全部数据").
    void findNext(const QString& field, const QString& relation, const QString& value, bool all = false) {
        pushScript([=](ui::TForm* f) {
            chooseComboItem(f->findChild<QComboBox*>("ComboBox1"), field);
            chooseComboItem(f->findChild<QComboBox*>("ComboBox2"), relation);
            auto* text = f->findChild<QLineEdit*>("TextEdit");
            text->clear();
            typeText(text, value);
            clickNamed(f, all ? "AllDataButton" : "SureButton");
            return -1;
        });
    }
};

TEST_F(Catalogs, ANewPartNeedsATypeBelowTheRootAndTakesIt) {
    TSelectAdjunctEditForm form;
    EXPECT_EQ(form.windowTitle(), "配件选择编辑窗口");
    show(form, [&] {
        EXPECT_EQ(form.XBTreeView->Root()->text(0), "配件类别");
        pressKey(&form, Qt::Key_F5);
        EXPECT_FALSE(XBIsEditing(form.Query));
    });
    EXPECT_EQ(messages().texts(),
              QStringList{"必须先在“基本数据录入编辑”菜单下打开“配件类别录入编辑”窗口输入配件类别资料"});

    partTypes();
    messages().clear();
    TSelectAdjunctEditForm typed;
    show(typed, [&] {
        pressKey(&typed, Qt::Key_F5);
        EXPECT_EQ(messages().texts(), QStringList{"必须选择一个配件类别节点"});
        selectNode(*typed.XBTreeView, kMotor);
        pressKey(&typed, Qt::Key_F5);
        ASSERT_TRUE(XBIsEditing(typed.Query));
        EXPECT_EQ(QApplication::focusWidget(), typed.Box("ADJUNCT_NAME"));
        EXPECT_EQ(typed.Query->FieldByName("ADJUNCT_TYPE_NAME")->AsString(), "电机");
        typeText(typed.Box("ADJUNCT_NAME"), "马达");
        typeText(typed.Box("SELL_PRICE"), "12.5");
        typeText(typed.Box("ADJUNCT_REPAIR_DATE"), "一年");
        pressKey(&typed, Qt::Key_F8);
        EXPECT_EQ(names(typed), QStringList{"马达"});
    });
    EXPECT_EQ(t.value("SELECT ADJUNCT_TYPE_ID || '/' || SELL_PRICE || '/' || ADJUNCT_REPAIR_DATE || '/' || "
                      "CREATE_NAME || '/' || CREATE_DATE || '/' || length(ADJUNCT_RECORD_ID) FROM "
                      "XB_ENDPRODUCT_ADJUNCT_TABLE WHERE ADJUNCT_NAME = '马达'")
                  .toString(),
              kMotor + "/12.5/一年/张三/" + Today + "/12");
}

TEST_F(Catalogs, NamesAreUniqueAcrossTypesAndAProductNeedsItsStock) {
    partTypes();
    part("P1", kFilter, "滤网");
    TSelectAdjunctEditForm parts;
    show(parts, [&] {
        selectNode(*parts.XBTreeView, kMotor);
        pressKey(&parts, Qt::Key_F5);
        typeText(parts.Box("ADJUNCT_NAME"), "滤网");
        pressKey(&parts, Qt::Key_F8);
        EXPECT_TRUE(XBIsEditing(parts.Query));
        // Closing is refused while the part is being added.
        pressKey(&parts, Qt::Key_F9);
    });
    EXPECT_EQ(messages().texts(), QStringList{"配件名称重复"});
    EXPECT_EQ(count("XB_ENDPRODUCT_ADJUNCT_TABLE"), 1);

    productTypes();
    product("Q1", "001", "一号机");
    grant("产品资料录入编辑");
    messages().clear();
    TSelectEndproductEditForm products;
    show(products, [&] {
        selectNode(*products.XBTreeView, "002");
        pressKey(&products, Qt::Key_F5);
        typeText(products.Box("ENDPRODUCT_NAME"), "二号机");
        pressKey(&products, Qt::Key_F8);
        typeText(products.Box("ENDPRODUCT_STORE_NUMBER"), "3");
        products.Box("ENDPRODUCT_NAME")->selectAll();
        typeText(products.Box("ENDPRODUCT_NAME"), "一号机");
        pressKey(&products, Qt::Key_F8);
        products.Box("ENDPRODUCT_NAME")->selectAll();
        typeText(products.Box("ENDPRODUCT_NAME"), "二号机");
        pressKey(&products, Qt::Key_F8);
        EXPECT_FALSE(XBIsEditing(products.Query));
    });
    EXPECT_EQ(messages().texts(), (QStringList{"库存数量必须有一个值", "已有此产品记录,产品名称和型号重复"}));
    EXPECT_EQ(t.value("SELECT ENDPRODUCT_TYPE_ID || '/' || ENDPRODUCT_STORE_NUMBER FROM BOM_ENDPRODUCT_TABLE "
                      "WHERE ENDPRODUCT_NAME = '二号机'")
                  .toString(),
              "002/3.0");
}

TEST_F(Catalogs, APartTypeListsItsOwnPartsAProductTypeItsSubtree) {
    partTypes();
    part("P1", kFilter, "滤网");
    part("P2", kSmallFilter, "活性炭");
    part("P3", kMotor, "马达");
    part("P4", kFilter, "PP棉");
    TSelectAdjunctEditForm parts;
    show(parts, [&] {
        EXPECT_EQ(names(parts), (QStringList{"PP棉", "活性炭", "滤网", "马达"})); // GBK order
        // Part-type codes are times: a type lists the parts of that very type.
        selectNode(*parts.XBTreeView, kFilter);
        EXPECT_EQ(names(parts), (QStringList{"PP棉", "滤网"}));
        EXPECT_EQ(shownTitles(*parts.DBGrid),
                  (QStringList{"配件类别", "配件名称", "销售价格", "保修期限", "备注", "修改人员", "修改日期",
                               "建档人员", "建档日期"}));
        EXPECT_EQ(parts.Query->FieldByName("ADJUNCT_TYPE_NAME")->AsString(), "滤芯");
        // Selecting the listed type again runs no query.
        StatementLog log(t.db());
        parts.FilterCatalogByType();
        EXPECT_TRUE(log.matching("XB_ENDPRODUCT_ADJUNCT_TABLE").isEmpty());
    });

    productTypes();
    product("Q1", "001", "一号机");
    product("Q2", "001001", "台式机");
    product("Q3", "002", "饮水一号");
    grant("产品资料录入编辑");
    TSelectEndproductEditForm products;
    show(products, [&] {
        selectNode(*products.XBTreeView, "001");
        EXPECT_EQ(names(products), (QStringList{"台式机", "一号机"}));
        selectNode(*products.XBTreeView, "001001");
        EXPECT_EQ(names(products), QStringList{"台式机"});
    });
}

TEST_F(Catalogs, AFindReportsWhatItFoundAndTheNextSelectionQueriesAgain) {
    partTypes();
    part("P1", kFilter, "滤网", 10);
    part("P4", kFilter, "PP棉", 20);
    part("P3", kMotor, "马达", 30);
    TSelectAdjunctEditForm parts;
    show(parts, [&] {
        selectNode(*parts.XBTreeView, kFilter);
        findNext("配件名称", "相似", "网");
        pressKey(&parts, Qt::Key_F10);
        EXPECT_EQ(names(parts), QStringList{"滤网"});
        findNext("配件名称", "相似", "马");
        pressKey(&parts, Qt::Key_F10);
        EXPECT_TRUE(names(parts).isEmpty());
        findNext("配件名称", "相似", "", true);
        pressKey(&parts, Qt::Key_F10);
        EXPECT_EQ(names(parts), (QStringList{"PP棉", "滤网"}));
        EXPECT_TRUE(parts.FilteredTypeId.isEmpty());
        findNext("配件名称", "相似", "网");
        pressKey(&parts, Qt::Key_F10);
        // The same node selected again lists its parts again.
        parts.XBTreeView->setCurrentItem(parts.XBTreeView->Root());
        selectNode(*parts.XBTreeView, kFilter);
        EXPECT_EQ(names(parts), (QStringList{"PP棉", "滤网"}));
        parts.XBTreeView->setCurrentItem(nullptr);
        pressKey(&parts, Qt::Key_F10);
    });
    EXPECT_EQ(messages().texts(),
              (QStringList{"共找到 1 个符合条件的纪录", "没有找到符合条件的纪录", "共找到 2 个符合条件的纪录",
                           "共找到 1 个符合条件的纪录", "必须选择一个配件类别(节点)"}));
}

TEST_F(Catalogs, TheWarrantyIsTypedOrTakenFromItsList) {
    partTypes();
    part("P1", kFilter, "滤网");
    t.exec("INSERT INTO XB_ADJUNCT_REPAIR_DATE_TABLE (ADJUNCT_REPAIR_DATE) VALUES ('一年'), ('三年')");
    TSelectAdjunctEditForm parts;
    auto pickFromList = [&](const QString& value) {
        pushScript([=](ui::TForm* f) {
            auto* list = dynamic_cast<TSelectEditForm*>(f);
            EXPECT_NE(list, nullptr);
            if (!list) return int(ui::mrCancel);
            EXPECT_EQ(f->windowTitle(), "保修期限数据选择编辑窗口");
            list->Query->Locate("ADJUNCT_REPAIR_DATE", value);
            clickButton(list->button_Ok);
            return -1;
        });
    };
    show(parts, [&] {
        selectNode(*parts.XBTreeView, kFilter);
        TXBDBComboEdit* warranty = parts.XBDBComboEdit12;
        // Browsing: the list is not offered.
        EXPECT_FALSE(parts.PickRepairDate(true));
        pressKey(&parts, Qt::Key_F6);
        // Enter in the empty box offers the list; the focus goes on to the note.
        focusTo(warranty);
        pickFromList("三年");
        QTest::keyClick(warranty, Qt::Key_Return);
        EXPECT_EQ(warranty->text(), "三年");
        EXPECT_EQ(parts.focusWidget(), parts.Box("NOTE"));
        // A typed period stays; Enter moves on.
        focusTo(warranty);
        warranty->selectAll();
        typeText(warranty, "两年");
        QTest::keyClick(warranty, Qt::Key_Return);
        EXPECT_EQ(warranty->text(), "两年");
        // The list button offers the list however the box is filled.
        pickFromList("一年");
        parts.PickRepairDate(true);
        EXPECT_EQ(warranty->text(), "一年");
        pressKey(&parts, Qt::Key_F8);
    });
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(t.value("SELECT ADJUNCT_REPAIR_DATE || EDIT_NAME FROM XB_ENDPRODUCT_ADJUNCT_TABLE").toString(),
              "一年张三");
}

// A database made before the product program existed: its system users get every right on it at
// the next opening, once; what the users window changes afterwards stays.
TEST_F(Catalogs, AnOlderDatabaseGivesItsSystemUsersTheProductProgramOnce) {
    const auto rights = [&] {
        return t
            .value(
                "SELECT GROUP_CONCAT(USE_ID || ':' || ADD_RIGHT || EDIT_RIGHT || DElETE_RIGHT || "
                "BROWSE_RIGHT "
                "|| PRINT_RIGHT || VERIFY_RIGHT || CURRENCY_RIGHT, ' ') FROM (SELECT * FROM SYS_RIGHT_TABLE "
                "WHERE COMPOSE_ID = 3 AND PROGRAM_ID = 7 ORDER BY USE_ID)")
            .toString();
    };
    const auto reopen = [&] {
        t.db().Close();
        t.db().Open();
    };
    t.exec("INSERT INTO SYS_USER_TABLE (USE_ID, USE_NAME, SYS_USER, STOP_RIGHT) VALUES "
           "('U1', '张三', '是', '有效'), ('U2', '李四', '否', '有效'), ('U3', '王五', '是', '停用')");
    reopen();
    EXPECT_EQ(rights(), "U1:是是是是是是是 U3:是是是是是是是");
    // The administrator adds products and sees their cost price.
    productTypes();
    product("Q1", "001", "一号机", 88);
    TSelectEndproductEditForm products;
    show(products, [&] {
        EXPECT_TRUE(products.button_add->isEnabled());
        EXPECT_TRUE(shownTitles(*products.DBGrid).contains("成本价格"));
    });

    t.exec("UPDATE SYS_RIGHT_TABLE SET CURRENCY_RIGHT = '否' WHERE USE_ID = 'U1';"
           "DELETE FROM SYS_RIGHT_TABLE WHERE USE_ID = 'U3';"
           "INSERT INTO SYS_USER_TABLE (USE_ID, USE_NAME, SYS_USER, STOP_RIGHT) VALUES ('U4', '赵六', '是', "
           "'有效')");
    reopen();
    EXPECT_EQ(rights(), "U1:是是是是是是否");
    EXPECT_TRUE(messages().texts().isEmpty());
}

TEST_F(Catalogs, TheCostPriceIsShownAndWrittenOnlyWithTheManageRight) {
    productTypes();
    product("Q1", "001", "一号机", 88);
    grant("产品资料录入编辑", "是是是是是是否");
    TSelectEndproductEditForm products;
    show(products, [&] {
        EXPECT_FALSE(shownTitles(*products.DBGrid).contains("成本价格"));
        EXPECT_EQ(products.XBDBComboEdit11->ButtonWidth(), 0);
        // Whatever reaches the handler, nothing opens and nothing is written.
        pressKey(&products, Qt::Key_F6);
        products.XBDBComboEdit11ButtonClick();
        pressKey(&products, Qt::Key_F8);
    });
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(t.value("SELECT COST_PRICE FROM BOM_ENDPRODUCT_TABLE").toDouble(), 88);

    grant("产品资料录入编辑");
    TSelectEndproductEditForm managed;
    show(managed, [&] {
        EXPECT_EQ(shownTitles(*managed.DBGrid),
                  (QStringList{"产品类别", "产品名称", "库存数量", "成本价格", "销售价格", "备注", "修改人员",
                               "修改日期", "建档人员", "建档日期"}));
        EXPECT_GT(managed.XBDBComboEdit11->ButtonWidth(), 0);
        EXPECT_TRUE(managed.XBDBComboEdit11->ButtonEnabled());
        // Browsing: read-only, and nothing is written on OK.
        pushScript([](ui::TForm* f) {
            auto* cost = dynamic_cast<TCostPriceForm*>(f);
            EXPECT_NE(cost, nullptr);
            if (!cost) return int(ui::mrCancel);
            EXPECT_EQ(cost->PriceEdit->text(), "88");
            EXPECT_TRUE(cost->PriceEdit->isReadOnly());
            QTest::keyClick(cost->PriceEdit, Qt::Key_Escape);
            return -1;
        });
        managed.XBDBComboEdit11->ButtonClick();
        EXPECT_FALSE(XBIsEditing(managed.Query));
        // Editing: the typed price goes into the product, stored when it is saved.
        pressKey(&managed, Qt::Key_F6);
        EXPECT_TRUE(managed.XBDBComboEdit11->ButtonEnabled());
        pushScript([](ui::TForm* f) {
            auto* cost = static_cast<TCostPriceForm*>(f);
            EXPECT_FALSE(cost->PriceEdit->isReadOnly());
            cost->PriceEdit->selectAll();
            typeText(cost->PriceEdit, "66.5");
            clickButton(cost->Button_ok);
            return -1;
        });
        managed.XBDBComboEdit11->ButtonClick();
        // The close box leaves the price as it is.
        pushScript([](ui::TForm* f) {
            auto* cost = static_cast<TCostPriceForm*>(f);
            cost->PriceEdit->selectAll();
            typeText(cost->PriceEdit, "1");
            cost->close();
            return -1;
        });
        managed.XBDBComboEdit11->ButtonClick();
        EXPECT_EQ(managed.Query->FieldByName("COST_PRICE")->AsFloat(), 66.5);
        // Escape in the price box, where the focus opens, presses "确定" too.
        pushScript([](ui::TForm* f) {
            auto* cost = static_cast<TCostPriceForm*>(f);
            EXPECT_EQ(QApplication::focusWidget(), cost->PriceEdit);
            typeText(cost->PriceEdit, "5");
            pressKey(cost, Qt::Key_Escape);
            EXPECT_EQ(cost->modalResult(), ui::mrOk);
            return -1;
        });
        managed.XBDBComboEdit11->ButtonClick();
        EXPECT_EQ(managed.Query->FieldByName("COST_PRICE")->AsFloat(), 66.55);
        pressKey(&managed, Qt::Key_F8);
    });
    EXPECT_EQ(t.value("SELECT COST_PRICE FROM BOM_ENDPRODUCT_TABLE").toDouble(), 66.55);

    // An empty list says so.
    t.exec("DELETE FROM BOM_ENDPRODUCT_TABLE");
    TSelectEndproductEditForm empty;
    show(empty, [&] { empty.XBDBComboEdit11->ButtonClick(); });
    EXPECT_EQ(messages().texts(), QStringList{"没有产品纪录，不能显示成本价格"});
}

TEST_F(Catalogs, OkPicksTheCurrentRowAndThePickerKeepsItsTypeAndRow) {
    partTypes();
    part("P1", kFilter, "滤网", 5);
    part("P4", kFilter, "PP棉");
    TSelectAdjunctEditForm parts;
    messages().clear();
    show(parts, [&] {
        selectNode(*parts.XBTreeView, kMotor);
        pressKey(&parts, Qt::Key_F3);
        EXPECT_TRUE(parts.isVisible());
        selectNode(*parts.XBTreeView, kFilter);
        // A double click while editing does not close the window.
        pressKey(&parts, Qt::Key_F6);
        doubleClick(parts.DBGrid->View()->viewport(),
                    parts.DBGrid->View()->visualRect(parts.DBGrid->View()->model()->index(0, 1)).center());
        EXPECT_TRUE(parts.isVisible());
        pressKey(&parts, Qt::Key_F9);
    });
    EXPECT_EQ(messages().texts().value(0), "必须选择一个配件");

    // Picked by name for a find dialog; the next use starts where this one ended.
    QString value, id;
    pushScript([&](ui::TForm*) {
        parts.Query->Locate("ADJUNCT_NAME", "滤网");
        pressKey(&parts, Qt::Key_F3);
        return -1;
    });
    ASSERT_TRUE(PickAdjunctName(&parts, value, id));
    EXPECT_EQ(value, "滤网");
    EXPECT_EQ(id, "滤网");
    EXPECT_EQ(parts.Query->FieldByName("SELL_PRICE")->AsFloat(), 5);
    StatementLog log(t.db());
    pushScript([&](ui::TForm*) {
        EXPECT_EQ(parts.XBTreeView->currentItem(), findNode(*parts.XBTreeView, kFilter));
        EXPECT_EQ(parts.Query->FieldByName("ADJUNCT_NAME")->AsString(), "滤网");
        clickButton(parts.button_Ok);
        return -1;
    });
    ASSERT_TRUE(PickAdjunctName(&parts, value, id));
    EXPECT_TRUE(log.matching("FROM XB_ENDPRODUCT_ADJUNCT_TABLE").isEmpty());

    messages().clear();
    productTypes();
    grant("产品资料录入编辑");
    TSelectEndproductEditForm products;
    pushScript([&](ui::TForm*) {
        pressKey(&products, Qt::Key_F3);
        clickButton(products.button_close);
        return -1;
    });
    EXPECT_FALSE(PickEndproductName(&products, value, id));
    EXPECT_EQ(messages().texts(), QStringList{"必须选择一个产品"});
    EXPECT_EQ(value, "滤网");
}

TEST_F(Catalogs, ADeleteTakesTheAttachmentRowsFirstAndTheirFilesAfterTheCommit) {
    partTypes();
    part("P1", kFilter, "滤网");
    part("P4", kFilter, "PP棉");
    t.exec("INSERT INTO XB_ADJUNCT_MASTER_FILE_TABLE (ADJUNCT_RECORD_ID, FILE_RECORD_ID, FILE_TITLE_NAME) "
           "VALUES "
           "('P1', 'F250101000001', '说明.doc'), ('P1', 'F250101000002', NULL), "
           "('P4', 'F250101000003', '其它.doc');"
           "INSERT INTO XB_ADJUNCT_MASTER_PICTURE_TABLE (ADJUNCT_RECORD_ID, PICTURE_RECORD_ID, "
           "PICTURE_TITLE_NAME) "
           "VALUES ('P1', 'G250101000001', '照片.jpg')");
    ASSERT_TRUE(EnsureAttachmentFolder());
    for (const char* id : {"F250101000001", "F250101000002", "F250101000003", "G250101000001"}) {
        QFile f(StoredAttachmentPath(id));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // A picture table that refuses the delete: nothing goes, no file either.
    t.exec("CREATE TRIGGER KEEP_PICTURES BEFORE DELETE ON XB_ADJUNCT_MASTER_PICTURE_TABLE BEGIN "
           "SELECT RAISE(ABORT, 'kept'); END");
    TSelectAdjunctEditForm parts;
    show(parts, [&] {
        selectNode(*parts.XBTreeView, kFilter);
        parts.Query->Locate("ADJUNCT_NAME", "滤网");
        messages().answer(ui::MsgResult::Yes);
        pressKey(&parts, Qt::Key_F7);
        EXPECT_EQ(names(parts), (QStringList{"PP棉", "滤网"}));
        t.exec("DROP TRIGGER KEEP_PICTURES");
        messages().answer(ui::MsgResult::Yes);
        pressKey(&parts, Qt::Key_F7);
        EXPECT_EQ(names(parts), QStringList{"PP棉"});
    });
    EXPECT_EQ(messages().texts(),
              (QStringList{"请确认是否删除 ?", "该配件图片文件记录删除过程发生错误", "请确认是否删除 ?"}));
    EXPECT_EQ(count("XB_ENDPRODUCT_ADJUNCT_TABLE"), 1);
    EXPECT_EQ(count("XB_ADJUNCT_MASTER_FILE_TABLE"), 1);
    EXPECT_EQ(count("XB_ADJUNCT_MASTER_PICTURE_TABLE"), 0);
    EXPECT_FALSE(StoredAttachmentExists("F250101000001"));
    EXPECT_FALSE(StoredAttachmentExists("G250101000001"));
    // A document without a title names no file: its file stays, as do the other part's.
    EXPECT_TRUE(StoredAttachmentExists("F250101000002"));
    EXPECT_TRUE(StoredAttachmentExists("F250101000003"));
}

} // namespace
