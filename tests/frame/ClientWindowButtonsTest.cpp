// The client browse window's related-record buttons, with every window installed.
#include "base/XBFormActions.h"
#include "clients/ClientForm.h"
#include "core/Globals.h"
#include "dispatch/SelectAdjunctLinesForm.h"
#include "frame/ProgramWindows.h"
#include "reports/PreviewForm.h"
#include "reports/PrintTemplateStore.h"
#include "reports/SelectPrintTableForm.h"
#include "reports/ShippedTemplates.h"
#include "staff/SelectAdjunctEditForm.h"
#include "tests/clients/ClientFormFixture.h"
#include "tests/support/WindowScripts.h"

#include "controls/EditButton.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// Drives the client browse window and the windows its buttons open by clicks and keys, and checks
// what ends up on screen, in the database and in the message log. Each test opens the window
// twice: first over an empty list, then, after closing and deleting it, over rows inserted in
// between. A modal window blocks the click that opens it, so its handler is queued beforehand and
// holds the checks to make while it is open. Handlers nest in the same way for windows opened from
// a modal one.
class ClientButtonsTest : public ClientFormTest {
protected:
    ClientButtonsTest() { RegisterProgramWindows(); }
};

TEST_F(ClientButtonsTest, TheProductPartsButtonShowsAndStepsThroughTheClientsPartsLines) {
    plainDictionary();
    regions();
    open();
    clickButton(form->SpeedButton1); // an empty list opens nothing
    // The window opened on the empty list goes before the rows are inserted, so the next open()
    // makes one that starts with them.
    form->close();
    delete form;
    client("250101000001", "C1", "甲", "001");
    client("250101000002", "C2", "乙", "001");
    // The stored line has order 1 and no price, while the catalogue part P1 sells at 12.5. The
    // line added later must therefore get order 2 and take its price from P1.
    t.exec(
        "INSERT INTO XB_ADJUNCT_TYPE_TABLE (ADJUNCT_TYPE_ID, PRIOR_ID, ADJUNCT_TYPE_NAME, ORDER_ID) VALUES "
        "('250101000009', 'G001', '滤芯', 1);"
        "INSERT INTO XB_ENDPRODUCT_ADJUNCT_TABLE (ADJUNCT_RECORD_ID, ADJUNCT_TYPE_ID, ADJUNCT_NAME, "
        "SELL_PRICE, COST_PRICE) VALUES ('P1', '250101000009', '滤网', 12.5, 3);"
        "INSERT INTO XB_CLIENT_ADJUNCT_TABLE (CLIENT_RECORD_ID, ADJUNCT_ORDER, ADJUNCT_TYPE_ID, "
        "ADJUNCT_NAME) "
        "VALUES ('250101000001', 1, '250101000009', '旧滤网')");
    t.exec("INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE) VALUES "
           "('SelectEndproductAdjunct', '201900000016', '产品配件明细', 'M')");
    // The shipped template carries the same id and index as the print name row above. An ASSERT,
    // because the printing below depends on this one template.
    ASSERT_EQ(WriteShippedTemplates(TemplateFolder(),
                                    {{"201900000016", "SelectEndproductAdjunct", "产品配件明细"}}),
              1);
    // Declared out here because the preview handler fills it three windows deep and the lines are
    // checked only after all of them have closed.
    QStringList previewed;
    open();
    // Starts on C1 so that the parts window's next button has C2 to step to.
    ASSERT_TRUE(form->Query->Locate("CLIENT_RECORD_ID", "250101000001"));
    onNextModal<TSelectEndproductAdjunctForm>(
        [&](TSelectEndproductAdjunctForm& parts) {
            // The button is disabled as long as its window is open; the check after the click
            // below sees it enabled again.
            EXPECT_FALSE(form->SpeedButton1->isEnabled());
            EXPECT_EQ(parts.windowTitle(), "产品配件资料录入编辑窗口");
            EXPECT_EQ(parts.Label8->text(), "客户编号:C1");
            ASSERT_EQ(parts.Query->RecordCount(), 1);
            // The client and type names are not in the inserted line, which holds only their keys.
            EXPECT_EQ(parts.Query->FieldByName("CLIENT_NAME")->AsString(), "甲");
            EXPECT_EQ(parts.Query->FieldByName("ADJUNCT_TYPE_NAME")->AsString(), "滤芯");
            // F5 begins a new line, the picker fills in the part, 2 is typed as the quantity and
            // F8 saves, after which the query is no longer in edit mode.
            pressKey(&parts, Qt::Key_F5);
            onNextModal<TSelectAdjunctEditForm>([](TSelectAdjunctEditForm& p) {
                ASSERT_TRUE(p.Query->Locate("ADJUNCT_NAME", QStringLiteral("滤网")));
                clickButton(p.button_Ok);
            });
            clickButton(parts.XBDBComboEdit29->Button());
            typeText(parts.XBDBEdit2, "2");
            pressKey(&parts, Qt::Key_F8);
            EXPECT_FALSE(XBIsEditing(parts.Query));
            // The lines print through the product parts' shipped list.
            onNextModal<TSelectPrintTableForm>([&](TSelectPrintTableForm& choice) {
                EXPECT_EQ(choice.GPRINT_INDEX, "SelectEndproductAdjunct");
                EXPECT_EQ(choice.ReportKind, 1);
                // The list prints from master fields alone, beginning with the client number.
                EXPECT_TRUE(choice.DetailFields.empty());
                ASSERT_FALSE(choice.MasterFields.empty());
                EXPECT_EQ(choice.MasterFields.front().FieldName, "CLIENT_ID");
                EXPECT_EQ(choice.ExcelReportName, "产品配件明细");
                onNextModal<TPreviewForm>([&](TPreviewForm& preview) { previewed = PreviewedLines(preview); },
                                          ui::mrCancel);
                clickButton(choice.Button_Pre);
            });
            pressKey(&parts, Qt::Key_F11);
            // Stepping on moves the browse window's own query as well, which is checked after the
            // parts window closes. C2 has no parts lines, yet the window stays open and shows
            // none.
            clickButton(parts.button1_next);
            EXPECT_EQ(parts.Label8->text(), "客户编号:C2");
            EXPECT_EQ(parts.Query->RecordCount(), 0);
        },
        ui::mrCancel);
    clickButton(form->SpeedButton1);
    EXPECT_TRUE(form->SpeedButton1->isEnabled());
    EXPECT_EQ(form->Query->FieldByName("CLIENT_RECORD_ID")->AsString(), "250101000002");
    // Quantity 2 at 12.5 gives 25, which SQLite joins into the text as 25.0.
    EXPECT_EQ(t.value("SELECT ADJUNCT_ORDER || '/' || ADJUNCT_NAME || '/' || ADJUNCT_SELL_MONEY FROM "
                      "XB_CLIENT_ADJUNCT_TABLE WHERE CLIENT_RECORD_ID = '250101000001' AND ADJUNCT_ORDER = 2")
                  .toString(),
              "2/滤网/25.0");
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().last().toStdString();
    ASSERT_GE(previewed.size(), 5);
    EXPECT_EQ(previewed[0], "产品配件明细");
    EXPECT_TRUE(previewed[3].startsWith("1|甲|滤芯|旧滤网|")) << previewed[3].toStdString();
    EXPECT_TRUE(previewed[4].startsWith("2|甲|滤芯|滤网|2|12.5|25")) << previewed[4].toStdString();
}

TEST_F(ClientButtonsTest, RelatedRecordButtonsSayWhyTheyOpenNothing) {
    plainDictionary();
    regions();
    open();
    // An empty list: four buttons say why, the parts and reminder buttons stay silent.
    const struct {
        QToolButton* button;
        QString message;
    } empty[] = {{form->SpeedButton3, "没有客户记录,不能有相关电子文档资料"},
                 {form->SpeedButton1, {}},
                 {form->SpeedButton2, "没有客户记录,不能有售后服务派工单资料"},
                 {form->SpeedButton5, "没有客户记录,不能有售后投诉资料"},
                 {form->SpeedButton7, "没有客户记录,不能有售后回访资料"},
                 {form->SpeedButton6, {}}};
    // The log is cleared for each button, so a text left by the one before cannot satisfy the
    // check. An empty message stands for no message at all, not for an empty text.
    for (const auto& c : empty) {
        messages().clear();
        clickButton(c.button);
        EXPECT_EQ(messages().texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message})
            << c.button->text().toStdString();
    }
    form->close();
    delete form;

    // A client, but no browse right in the programs the buttons open.
    client("250101000001", "C1", "甲", "001");
    // Only the fourth flag is 否, so each refusal comes from that one right and not from a lack of
    // rights in general.
    for (const char* program :
         {"售后服务派工管理", "售后投诉资料管理", "售后回访资料管理", "事务提醒资料管理"})
        grant(QString::fromUtf8(program), "是是是否是是是");
    // The same names as granted above and quoted by the refusals of SpeedButton7 and SpeedButton5.
    DemandProgramName = QStringLiteral("售后回访资料管理");
    TruckProgramName = QStringLiteral("售后投诉资料管理");
    open();
    const struct {
        QToolButton* button;
        QString program;
    } refused[] = {{form->SpeedButton2, "售后服务派工管理"},
                   {form->SpeedButton5, "售后投诉资料管理"},
                   {form->SpeedButton7, "售后回访资料管理"},
                   {form->SpeedButton6, "事务提醒资料管理"}};
    for (const auto& c : refused) {
        messages().clear();
        clickButton(c.button);
        EXPECT_EQ(messages().texts(), QStringList{"您没有在程序\"" + c.program + "\"中的权限"})
            << c.button->text().toStdString();
        // A refusal must not leave the button disabled, as it is while its window is open.
        EXPECT_TRUE(c.button->isEnabled());
    }
}

} // namespace
