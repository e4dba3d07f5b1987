// The parts query window driven offscreen: the lines of a part type and every type below it, the
// footers, the find that queries again for the same node and keeps the sort, and the cancelled
// opening.
#include "clients/ShowClientForm.h"
#include "controls/EditButton.h"
#include "controls/XB3DLabel.h"
#include "controls/XBComboEdit.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/XBQuery.h"
#include "dispatchviews/DShowClientServerForm.h"
#include "staff/SelectEndproductEditForm.h"
#include "statistics/AdjunctServerQueryForm.h"
#include "tests/support/WindowScripts.h"

#include "reports/SelectPrintTableForm.h"
#include "tests/statistics/StatisticsFixture.h"
#include "tests/support/WidgetEvents.h"
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace {

class PartsQuery : public StatisticsTest {
protected:
    PartsQuery() {
        grant(QStringLiteral("售后配件更换明细查询"));
        t.exec("INSERT INTO XB_ADJUNCT_TYPE_TABLE (ADJUNCT_TYPE_ID, PRIOR_ID, ADJUNCT_TYPE_NAME, ORDER_ID) "
               "VALUES "
               "('250101000001','G001','压缩机',1),('250101000002','250101000001','外机',1),"
               "('250101000004','G001','辅料',2);"
               "INSERT INTO XB_SERVER_ADJUNCT_TABLE (SERVER_RECORD_ID, ADJUNCT_ORDER, ADJUNCT_TYPE_ID, "
               "ADJUNCT_NAME, "
               "ADJUNCT_NUMBER, ADJUNCT_SELL_MONEY) VALUES ('S1',1,'250101000001','螺丝',2,20),"
               "('S1',2,'250101000002','螺丝',1,5),('S2',1,'250101000004','垫片',4,8)");
    }
    ~PartsQuery() override { delete form; }
    TAdjunctServerQueryForm& open(bool cancel = false, int sort = -1) {
        if (cancel) {
            cancelFindNext();
        } else {
            findAllNext();
            chooseNext(sort);
        }
        form = new TAdjunctServerQueryForm;
        showActive(form);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        return *form;
    }
    QStringList lines() { return rows(*form->Query, {"SERVER_ID", "ADJUNCT_TYPE_NAME", "ADJUNCT_NAME"}); }
    QPointer<TAdjunctServerQueryForm> form;
};

TEST_F(PartsQuery, ATypeListsItsLinesAndThoseOfEveryTypeBelowIt) {
    open(false, 0); // by order number
    EXPECT_EQ(form->windowTitle(), "售后配件更换数据查询窗口");
    EXPECT_FALSE(form->XBTreeView->rootIsDecorated()); // no lines to the root
    EXPECT_EQ(lines(), (QStringList{"NS1|压缩机|螺丝", "NS1|外机|螺丝", "NS2|辅料|垫片"}));
    EXPECT_EQ(form->DBGrid1->FooterText("SERVER_ID"), "合计");
    EXPECT_EQ(form->DBGrid1->FooterText("ADJUNCT_NAME"), "3");
    EXPECT_EQ(form->DBGrid1->FooterText("ADJUNCT_NUMBER"), "7");
    selectNode(*form->XBTreeView, "250101000001");
    EXPECT_EQ(lines(), (QStringList{"NS1|压缩机|螺丝", "NS1|外机|螺丝"}));
    // The default dictionary has both date captions: eleven print fields.
    EXPECT_EQ(form->PrintFields.size(), 11u);

    // A find queries the same node again and keeps the sort.
    findEqualNext("配件名称", "螺丝");
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(lines(), (QStringList{"NS1|压缩机|螺丝", "NS1|外机|螺丝"}));
    EXPECT_EQ(form->OrderByText, " ORDER BY B.SERVER_ID");
}

TEST_F(PartsQuery, ACancelledOpeningListsNothingUntilANodeIsSelected) {
    open(true);
    EXPECT_EQ(form->XB3DLabel1->Caption(), "查找条件：不显示资料");
    EXPECT_TRUE(form->Query->IsEmpty());
    chooseNext(-1); // declined: the engine's order, and asked again next time
    selectNode(*form->XBTreeView, "250101000004");
    EXPECT_EQ(lines(), QStringList{"NS2|辅料|垫片"});
    EXPECT_EQ(form->OrderByText, "");
}

// The product name of a line's order's client is found with the product catalogue's pick.
TEST_F(PartsQuery, AProductNameIsPickedFromTheCatalogueAndFindsTheLinesOfItsClientsOrders) {
    grant(QStringLiteral("产品资料录入编辑"));
    t.exec("INSERT INTO XB_SERVER_ADJUNCT_TABLE (SERVER_RECORD_ID, ADJUNCT_ORDER, ADJUNCT_TYPE_ID, "
           "ADJUNCT_NAME, ADJUNCT_NUMBER) VALUES ('S4',1,'250101000004','胶带',1);"
           "INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_NAME, "
           "ENDPRODUCT_STORE_NUMBER) VALUES ('Q1','002','BCD',1),('Q2','001','KF-1',1)");
    open(false, 0);
    ASSERT_EQ(lines().size(), 4);
    bool picked = false;
    pushScript([](ui::TForm* f) {
        chooseComboItem(f->findChild<QComboBox*>("ComboBox1"), "产品名称");
        chooseComboItem(f->findChild<QComboBox*>("ComboBox2"), "等于");
        clickButton(f->findChild<TXBComboEdit*>("DateEdit")->Button());
        clickNamed(f, "DownButton");
        clickNamed(f, "SureButton");
        return -1;
    });
    onNextModal<TSelectEndproductEditForm>([&](TSelectEndproductEditForm& products) {
        picked = true;
        EXPECT_EQ(products.windowTitle(), "产品选择编辑窗口");
        ASSERT_TRUE(products.Query->Locate("ENDPRODUCT_NAME", QStringLiteral("BCD")));
        pressKey(&products, Qt::Key_F3);
    });
    pressKey(form, Qt::Key_F10);
    EXPECT_TRUE(picked);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(messages().texts(), QStringList{});
    EXPECT_EQ(lines(), QStringList{"NS4|辅料|胶带"});
    EXPECT_TRUE(form->XB3DLabel1->Caption().endsWith("产品名称 等于 BCD"))
        << form->XB3DLabel1->Caption().toStdString();

    // "相关派工单资料": the order of the current line.
    onNextModal<TDShowClientServerForm>([](TDShowClientServerForm& order) {
        EXPECT_EQ(order.QyServer->FieldByName("SERVER_ID")->AsString(), "NS4");
        clickButton(order.button_close);
    });
    clickButton(form->SpeedButton4);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    // "相关客户资料": the client of that line's order.
    onNextModal<TShowClientForm>([this](TShowClientForm& client) {
        EXPECT_EQ(client.QyMaster->FieldByName("CLIENT_RECORD_ID")->AsString(),
                  form->Query->FieldByName("CLIENT_RECORD_ID")->AsString());
        client.close();
    });
    clickButton(form->SpeedButton3);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
}

} // namespace
