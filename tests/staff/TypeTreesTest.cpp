// The product-type and part-type editors: positional and time codes, the delete guards of each,
// and printing on or off; driven through the editor windows offscreen.
#include "controls/XBDBEdit.h"
#include "controls/XBTreeView.h"
#include "core/XBQuery.h"
#include "base/XBFormActions.h"
#include "platform/report/ListReport.h"
#include "records/ListReportPreview.h"
#include "staff/AdjunctTypeForm.h"
#include "staff/EndproductTypeForm.h"
#include "tests/staff/StaffTestSupport.h"
#include "tests/support/WidgetEvents.h"

#include <QDateTime>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// Holds one editor window per test and serves both editors, which differ in their form class and
// in the table that Kind() describes. The window belongs to the fixture, so open() is meant to be
// called once per test.
template <class Form> class TypeTree : public StaffTest {
protected:
    ~TypeTree() override {
        // The window is closed before it is deleted. Should closing already destroy it, the
        // QPointer becomes null and the delete does nothing.
        if (form) form->close();
        delete form;
    }
    Form& open() {
        form = new Form;
        showActive(form);
        return *form;
    }
    TXBTreeView& tree() { return *form->XBTreeView; }
    // Adds a child of the selected node; returns its code.
    QString add(const QString& name) {
        // F5 appends and F8 saves. The code is then read back by name, so a name may occur once
        // per test. Saving leaves the parent selected, which is why two calls in a row give
        // siblings.
        pressKey(form, Qt::Key_F5);
        typeText(form->NameEdit, name);
        pressKey(form, Qt::Key_F8);
        const TCodeTreeKind& k = form->Kind();
        return t
            .value("SELECT " + k.CodeColumn + " FROM " + k.TableName + " WHERE " + k.NameColumn + " = ?",
                   {name})
            .toString();
    }
    QPointer<Form> form;
};

class PartTypes : public TypeTree<TAdjunctTypeForm> {
protected:
    // The right is granted in the constructor, so it is in place before open() creates the window.
    PartTypes() { grant("配件类别录入编辑"); }
    void type(const QString& code, const QString& parent, const QString& name, int order) {
        node("XB_ADJUNCT_TYPE_TABLE", code, parent, name, order);
    }
};

class ProductTypes : public TypeTree<TEndproductTypeForm> {
protected:
    ProductTypes() { grant("产品类别录入编辑"); }
    void type(const QString& code, const QString& parent, const QString& name, int order) {
        node("BOM_ENDPRODUCT_TYPE_TABLE", code, parent, name, order);
    }
};

// Checks the shape alone: yyMMddhhmmss is six pairs of digits, such as 250101000001. A positional
// code of the fourth level has twelve digits too, so this does not tell the two kinds apart.
bool isTimeCode(const QString& code) {
    static const QRegularExpression digits(QStringLiteral("^\\d{12}$"));
    return digits.match(code).hasMatch();
}

TEST_F(PartTypes, ATypeIsCodedByTheTimeOfItsAppendWhateverItsLevel) {
    open();
    EXPECT_EQ(form->windowTitle(), "配件类别资料录入编辑窗口");
    EXPECT_EQ(tree().Root()->text(0), "配件类别");
    // The codes have a fixed width and run from year to second, so comparing them as strings
    // compares their times.
    const QString before = QDateTime::currentDateTime().toString("yyMMddhhmmss");
    const QString first = add("滤芯");
    EXPECT_TRUE(isTimeCode(first)) << first.toStdString();
    EXPECT_GE(first, before);
    // Appended within the same second or not, the next type takes a code of its own.
    const QString second = add("电机");
    EXPECT_TRUE(isTimeCode(second));
    EXPECT_NE(second, first);
    selectNode(tree(), first);
    const QString child = add("小滤芯");
    selectNode(tree(), child);
    const QString grandChild = add("微滤芯");
    for (const QString& code : {child, grandChild})
        EXPECT_TRUE(isTimeCode(code)) << code.toStdString();
    // A time code says nothing about its parent, so the level is kept in PRIOR_ID alone; the first
    // child of a type gets order 1.
    EXPECT_EQ(
        t.value("SELECT PRIOR_ID || '/' || ORDER_ID FROM XB_ADJUNCT_TYPE_TABLE WHERE ADJUNCT_TYPE_ID = ?",
                {grandChild})
            .toString(),
        child + "/1");
    EXPECT_EQ(childTexts(tree().Root()), (QStringList{"滤芯", "电机"}));

    // A taken second is passed over: the code is the next free one.
    const QDateTime now = QDateTime::currentDateTime();
    // Takes the current second and the next two. OR IGNORE is needed because a type added above
    // may already hold one of these codes. If now ends in 10, then 10, 11 and 12 are taken and the
    // new type must get 13 or later.
    for (int s = 0; s < 3; ++s)
        t.exec(QStringLiteral("INSERT OR IGNORE INTO XB_ADJUNCT_TYPE_TABLE (ADJUNCT_TYPE_ID, PRIOR_ID, "
                              "ADJUNCT_TYPE_NAME, ORDER_ID) VALUES ('%1', 'G001', '占用%2', %3)")
                   .arg(now.addSecs(s).toString("yyMMddhhmmss"))
                   .arg(s)
                   .arg(10 + s));
    selectNode(tree(), "G001");
    const QString free = add("外壳");
    EXPECT_GT(free, now.addSecs(2).toString("yyMMddhhmmss"));
    // Passing over taken codes happens silently, without a message to the operator.
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();

    // Editing on the root does nothing: the root has no row.
    selectNode(tree(), "G001");
    pressKey(form, Qt::Key_F6);
    EXPECT_FALSE(XBIsEditing(form->Query));
    EXPECT_TRUE(messages().texts().isEmpty());
}

TEST_F(PartTypes, UsedTypesAreRefusedClientPartsFirstThenOrderParts) {
    type("250101000001", "G001", "滤芯", 1);
    type("250101000002", "250101000001", "小滤芯", 1);
    type("250101000003", "G001", "电机", 2);
    // 电机 is used by a client's part and by an order's part, so it can meet both guards in turn,
    // while 小滤芯 is used by a catalogue part alone.
    t.exec(
        "INSERT INTO XB_CLIENT_ADJUNCT_TABLE (CLIENT_RECORD_ID, ADJUNCT_ORDER, ADJUNCT_TYPE_ID) VALUES "
        "('C1', 1, '250101000003');"
        "INSERT INTO XB_SERVER_ADJUNCT_TABLE (SERVER_RECORD_ID, ADJUNCT_ORDER, ADJUNCT_TYPE_ID) VALUES "
        "('S1', 1, '250101000003');"
        // Parts of the catalogue do not keep a type.
        "INSERT INTO XB_ENDPRODUCT_ADJUNCT_TABLE (ADJUNCT_RECORD_ID, ADJUNCT_TYPE_ID, ADJUNCT_NAME) VALUES "
        "('P1', '250101000002', '滤网')");
    open();
    selectNode(tree(), "250101000001");
    pressKey(form, Qt::Key_F7);
    selectNode(tree(), "250101000003");
    pressKey(form, Qt::Key_F7);
    // With the client's part gone, the same key on the same node reaches the next guard, the one
    // for order parts. The selection has not moved since the refusal.
    t.exec("DELETE FROM XB_CLIENT_ADJUNCT_TABLE");
    pressKey(form, Qt::Key_F7);
    EXPECT_EQ(messages().texts(),
              (QStringList{"请先删除该配件类别的下级配件类别",
                           "客户资料里有客户购买产品下的该配件类别下的配件资料,不能删除该配件类别",
                           "客户服务派工单里的更换配件资料里有该配件类别下的配件资料,不能删除该配件类别"}));
    messages().clear();
    selectNode(tree(), "250101000002");
    // The answer is queued before the key press, because the question is asked and answered while
    // F7 is being handled.
    messages().answer(ui::MsgResult::Yes);
    pressKey(form, Qt::Key_F7);
    messages().expect({"请确认是否删除 ?"});
    EXPECT_EQ(count("XB_ADJUNCT_TYPE_TABLE", "ADJUNCT_TYPE_ID = '250101000002'"), 0);
}

TEST_F(PartTypes, TheListPrintsTheTypesAndTheirNotes) {
    std::vector<TListReport> previews;
    // The viewer is replaced by one that keeps the report, so nothing is shown and the test can
    // read the title, columns and rows.
    const ListReportViewer previous =
        setListReportViewer([&](const TListReportPreview& p, QWidget*) { previews.push_back(p.Report); });
    type("250101000001", "G001", "滤芯", 1);
    type("250101000002", "250101000001", "小滤芯", 1);
    t.exec("UPDATE XB_ADJUNCT_TYPE_TABLE SET NOTE = '常用' WHERE ADJUNCT_TYPE_ID = '250101000002'");
    open();
    EXPECT_TRUE(form->button_print->isVisibleTo(form));
    // From a type below the root the subtree follows its own row, whatever the codes look like.
    selectNode(tree(), "250101000001");
    // The choice is queued first, since F11 asks for it before the report is made.
    chooseNext(0);
    pressKey(form, Qt::Key_F11);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].Title, "配件类别资料列表");
    EXPECT_EQ(previews[0].Columns[0].title, "配件类别");
    EXPECT_EQ(previews[0].Columns[1].title, "备注");
    TDataSet* rows = previews[0].DataSet;
    ASSERT_EQ(rows->RecordCount(), 2);
    rows->Last();
    // The child stands one level below the selected type, so its name is indented by two spaces
    // and numbered 1 among its siblings.
    EXPECT_EQ(rows->FieldByName("ADJUNCT_TYPE_NAME")->AsString(), "  1.小滤芯");
    EXPECT_EQ(rows->FieldByName("NOTE")->AsString(), "常用");
    // The viewer refers to the local `previews`, so it must not outlive this test.
    setListReportViewer(previous);
}

TEST_F(ProductTypes, PositionalCodesAClientsTypeStaysAndNothingPrints) {
    bool previewed = false;
    const ListReportViewer previous =
        setListReportViewer([&](const TListReportPreview&, QWidget*) { previewed = true; });
    open();
    EXPECT_EQ(form->windowTitle(), "产品类别资料录入编辑窗口");
    // Each level adds three digits to the parent's code: the children of the root are 001 and 002,
    // and the first child of 001 is 001001.
    EXPECT_EQ(add("净水器"), "001");
    EXPECT_EQ(add("饮水机"), "002");
    selectNode(tree(), "001");
    EXPECT_EQ(add("台式"), "001001");
    EXPECT_FALSE(form->button_print->isVisibleTo(form));
    // Hiding the button would not stop the key, so F11 is tried as well.
    pressKey(form, Qt::Key_F11);
    EXPECT_FALSE(previewed);
    EXPECT_EQ(ui::pendingModalScripts(), 0);

    // 002 is used by a client and 001001 by a catalogue product, one case for each side of the
    // delete rule.
    t.exec(
        "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_REGION_ID, ENDPRODUCT_TYPE_ID) VALUES "
        "('250101000001', '001', '002');"
        "INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_NAME) VALUES "
        "('P1', '001001', '台式一号')");
    selectNode(tree(), "002");
    pressKey(form, Qt::Key_F7);
    EXPECT_EQ(messages().texts(), QStringList{"有购买该产品类别的客户资料，不能删除该产品类别"});
    // A product of the catalogue does not keep its type.
    messages().clear();
    selectNode(tree(), "001001");
    messages().answer(ui::MsgResult::Yes);
    pressKey(form, Qt::Key_F7);
    messages().expect({"请确认是否删除 ?"});
    // Of the three types added, 001 and 002 remain.
    EXPECT_EQ(count("BOM_ENDPRODUCT_TYPE_TABLE"), 2);
    // A fourth level and no further.
    selectNode(tree(), "001");
    const QString second = add("二级");
    selectNode(tree(), second);
    const QString third = add("三级");
    selectNode(tree(), third);
    const QString fourth = add("四级");
    // Four levels of three digits each.
    EXPECT_EQ(fourth.size(), 12);
    messages().clear();
    selectNode(tree(), fourth);
    // F5 on a fourth-level node is refused at once, before a name can be typed.
    pressKey(form, Qt::Key_F5);
    EXPECT_EQ(messages().texts(), QStringList{"产品类别只能有四级"});
    setListReportViewer(previous);
}

} // namespace
