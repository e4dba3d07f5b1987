/*
 * Prints a dispatch order from the edit window and from the display window, and checks what
 * reaches the preview page or the PDF. The constructor prepares two orders, the print index and a
 * template, and leaves the shared list on the second order, so a print of the wrong record shows
 * at once. Windows are driven by real clicks and keys. The print choice and the preview are modal,
 * so a handler for each is registered before the click or key that opens it. While the choice is
 * up the list's controls are disabled, and the tests check that they come back.
 */
#include "dispatch/ServerOrderPrint.h"
#include "controls/RadioGroup.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatch/EditClientServerForm.h"
#include "dispatch/ShowClientServerForm.h"
#include "reports/PreviewForm.h"
#include "reports/PrintTemplateStore.h"
#include "reports/SelectPrintTableForm.h"
#include "reports/ShippedTemplates.h"
#include "tests/dispatch/DispatchWindowFixture.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptTest.h"
#include "tests/support/WidgetEvents.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {
// One order printed through the shipped template of the order windows' print index.
class ServerOrderPrintTest : public DispatchWindowTest {
protected:
    // The two orders differ in client and number, so a printed page tells which one it came from.
    // The list is opened after the rows are written, and Locate then moves it to A2, the position
    // the tests below start from.
    ServerOrderPrintTest() {
        CompanyName = QStringLiteral("禾木科技");
        setDefaultDictionary();
        addClient("C1", "0001", "杭州绿园");
        addClient("C2", "0002", "宁波海韵");
        addOrder("A1", "C1", "N-1");
        addOrder("A2", "C2", "N-2");
        // The fee of A2 is looked for later in the PDF text. The second print name belongs to
        // another print index and must stay out of the choice, which is why the expected list of
        // templates has one entry.
        t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET SERVER_MONEY = 345.5 WHERE SERVER_RECORD_ID = 'A2';"
               "INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE) VALUES "
               "('EditClientServerForm', '200900000003', '售后服务派工单', 'M'),"
               "('ClientFormMaster', '200900000001', '客户资料', 'M')");
        // The result is the number of templates written: one was asked for, so anything but 1
        // means the print tests would start without their template.
        EXPECT_EQ(WriteShippedTemplates(TemplateFolder(),
                                        {{"200900000003", "EditClientServerForm", "售后服务派工单"}}),
                  1);
        openOrders();
        orders->Locate("SERVER_RECORD_ID", "A2");
    }

    // The print list of an order list (captions of the default dictionary).
    static TPrintFieldsArray listPrintFields() {
        TPrintFieldsArray fields;
        for (const auto& [name, caption] :
             {std::pair{"SERVER_ID", "派工编号"}, std::pair{"SERVER_DATE_TIME", "派工时间"},
              std::pair{"CLIENT_NAME", "客户名称"}, std::pair{"SERVER_TEXT_FIELD1", "服务类型"},
              std::pair{"SERVER_MONEY", "服务费用"}})
            fields.push_back(
                {QString::fromUtf8(name), QString::fromUtf8(caption), QStringLiteral("M"), false, true});
        return fields;
    }

    // The lines of the page the print choice previews with its first template, the choice opened
    // by `print`.
    // The templates are files of the database folder, or the rows of `table`.
    QStringList previewThroughTheChoice(const std::function<void()>& print, const QString& table = {}) {
        // Filled by the innermost handler. If no choice or no preview opens, the list stays empty,
        // and the size assertion of the caller fails before a line is indexed.
        QStringList previewed;
        onNextModal<TSelectPrintTableForm>([&](TSelectPrintTableForm& choice) {
            EXPECT_EQ(choice.TemplateTable, table);
            // The two sources exclude each other: with no table the path is the template folder,
            // with a table the path is empty.
            EXPECT_EQ(choice.TemplatePath, table.isEmpty() ? TemplateFolder() : QString());
            EXPECT_EQ(choice.RadioGroup->Items(), QStringList{"售后服务派工单"});
            EXPECT_EQ(choice.TemplateCaption, "设置客户服务派工单(报表模版)");
            EXPECT_TRUE(orders->ControlsDisabled());
            // Registered inside the choice's handler, before the click that opens the preview,
            // because the preview runs while the choice is still open. It is closed with mrCancel
            // once its lines are read.
            onNextModal<TPreviewForm>([&](TPreviewForm& preview) { previewed = PreviewedLines(preview); },
                                      ui::mrCancel);
            clickButton(choice.Button_Pre);
        });
        print();
        return previewed;
    }
};

TEST_F(ServerOrderPrintTest, TheEditWindowPrintsItsCurrentOrderAndLeavesTheListOnIt) {
    auto w = editWindow(false);
    w->PrintFields = listPrintFields();
    showActive(w.get());
    ASSERT_TRUE(w->Button_Print->isEnabled());
    // Not while the order is edited.
    pressKey(w.get(), Qt::Key_F6);
    EXPECT_FALSE(w->Button_Print->isEnabled());
    // F9 ends the edit, so that the print button can be clicked again.
    pressKey(w.get(), Qt::Key_F9);

    const QStringList previewed = previewThroughTheChoice([&] { clickButton(w->Button_Print); });
    // Guards the indexing below. Cells of one printed line are joined with "|", so N-2 beside its
    // caption shows that the current order was previewed.
    ASSERT_GE(previewed.size(), 4);
    EXPECT_EQ(previewed[0], "售后服务派工单");
    EXPECT_EQ(previewed[1], "禾木科技");
    EXPECT_EQ(previewed[2], "派工编号|N-2|派工时间|2025-03-01 09:30");
    EXPECT_FALSE(orders->ControlsDisabled());

    OpenedDocuments opened;
    // This time the choice prints directly, opened by F11 instead of the button. The document then
    // opened is caught in `opened` and read as a PDF.
    onNextModal<TSelectPrintTableForm>(
        [](TSelectPrintTableForm& choice) { clickButton(choice.Button_Print); });
    pressKey(w.get(), Qt::Key_F11);
    ASSERT_EQ(opened.paths.size(), 1);
    const QString text = PdfToText(opened.paths[0]).value_or("no text");
    for (const char* expected : {"售后服务派工单", "N-2", "宁波海韵", "345.5", "上门维修"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Number and client of A1, which is in the same list: their absence shows that one order is
    // printed and not the whole list.
    for (const char* other : {"N-1", "杭州绿园"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(other))) << other;
    EXPECT_EQ(orders->FieldByName("SERVER_RECORD_ID")->AsString(), "A2");
    EXPECT_FALSE(orders->ControlsDisabled());
    ASSERT_EQ(t.messages.texts().size(), 1);
    EXPECT_TRUE(IsSavedReportMessage(t.messages.last())) << t.messages.last().toStdString();
}

// A trade that lays out the three fees: the shipped order form prints each with two decimals.
TEST_F(ServerOrderPrintTest, TheShippedOrderFormPrintsTheFeesWithTwoDecimals) {
    setDictionary({{"SERVER_ID", "T", 1, "派工编号"},
                   {"SERVER_MONEY", "T", 2, "服务费"},
                   {"SERVER_ADJUNCT_MONEY", "T", 3, "配件费"},
                   {"SERVER_TOTAL_MONEY", "T", 4, "总费用"}});
    // The constructor wrote this file under the default dictionary. It is removed so that the
    // template is written anew after the dictionary changed, and the count of 1 confirms that.
    ASSERT_TRUE(QFile::remove(QDir(TemplateFolder()).filePath("200900000003")));
    ASSERT_EQ(
        WriteShippedTemplates(TemplateFolder(), {{"200900000003", "EditClientServerForm", "售后服务派工单"}}),
        1);
    // The values cover a whole number, a zero and one decimal: 80 must print as 80.00, 0 as 0.00
    // and not as a blank, 268.8 as 268.80. The total is not the sum of the other two, so the
    // stored value is what must appear.
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET SERVER_MONEY = 80, SERVER_ADJUNCT_MONEY = 0, "
           "SERVER_TOTAL_MONEY = 268.8 WHERE SERVER_RECORD_ID = 'A2'");
    // The list was opened before the dictionary and the fees changed, so it is opened and
    // positioned again.
    openOrders();
    orders->Locate("SERVER_RECORD_ID", "A2");
    auto w = editWindow(false);
    for (const auto& [name, caption] :
         {std::pair{"SERVER_ID", "派工编号"}, std::pair{"SERVER_MONEY", "服务费"},
          std::pair{"SERVER_ADJUNCT_MONEY", "配件费"}, std::pair{"SERVER_TOTAL_MONEY", "总费用"}})
        w->PrintFields.push_back(
            {QString::fromUtf8(name), QString::fromUtf8(caption), QStringLiteral("M"), false, true});
    showActive(w.get());
    OpenedDocuments opened;
    onNextModal<TSelectPrintTableForm>(
        [](TSelectPrintTableForm& choice) { clickButton(choice.Button_Print); });
    clickButton(w->Button_Print);
    ASSERT_EQ(opened.paths.size(), 1);
    // The four fields stand two to a line, each caption followed by its value: number and service
    // fee first, then parts fee and total.
    const QStringList lines = PdfPageLines(ReadPdfWords(opened.paths[0]), 1);
    EXPECT_TRUE(lines.contains("派工编号|N-2|服务费|80.00")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("配件费|0.00|总费用|268.80")) << lines.join('\n').toStdString();
    ASSERT_EQ(t.messages.texts().size(), 1);
    EXPECT_TRUE(IsSavedReportMessage(t.messages.last())) << t.messages.last().toStdString();
}

TEST_F(ServerOrderPrintTest, AFailedPrintGivesTheListsControlsBack) {
    // Truncating the template under its own name keeps it in the choice, so the print starts
    // normally and fails on the content.
    QFile broken(QDir(TemplateFolder()).filePath("200900000003"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a template");
    broken.close();
    auto w = editWindow(false);
    w->PrintFields = listPrintFields();
    showActive(w.get());
    OpenedDocuments opened;
    onNextModal<TSelectPrintTableForm>(
        [](TSelectPrintTableForm& choice) { clickButton(choice.Button_Print); });
    clickButton(w->Button_Print);
    // A failed print opens no document but does report. The list must be left usable: controls
    // enabled and still browsing.
    EXPECT_TRUE(opened.paths.isEmpty());
    EXPECT_FALSE(t.messages.texts().isEmpty());
    EXPECT_FALSE(orders->ControlsDisabled());
    EXPECT_EQ(orders->State(), TDataSetState::dsBrowse);
}

TEST_F(ServerOrderPrintTest, TheDisplayPrintsOnF11OnlyWithThePrintRightThroughTheContentTable) {
    // A database without content rows gets the shipped order form once; the folder's file is
    // not the display's.
    ASSERT_TRUE(QFile::remove(QDir(TemplateFolder()).filePath("200900000003")));
    EXPECT_EQ(SeedShippedTemplateTable(ServerOrderTemplateTable, "EditClientServerForm"), 1);
    t.exec("INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE) VALUES "
           "('EditClientServerForm', 'BX250101000001', '维修单', 'M')");
    // The second call adds nothing although a print name without content was inserted in between:
    // a table that already has content is left alone.
    EXPECT_EQ(SeedShippedTemplateTable(ServerOrderTemplateTable, "EditClientServerForm"), 0);
    EXPECT_EQ(t.value("SELECT GROUP_CONCAT(PRINT_ID) FROM SYS_PRINT_CLIENT_SERVER_TABLE").toString(),
              "200900000003");
    // The extra name would appear as a second entry in the choice, and the helper below expects
    // exactly one.
    t.exec("DELETE FROM SYS_PRINT_NAME_TABLE WHERE PRINT_ID = 'BX250101000001'");

    // Builds a display over the shared list with the fixture's rights, changing just the print
    // right, so the two windows differ in nothing else.
    const auto display = [this](bool printRight) {
        auto w = std::make_unique<TShowClientServerForm>();
        w->EditDataSet = orders;
        w->Rights = rights;
        w->Rights.PrintRight = printRight;
        w->ServerFieldQuery = &dictionary;
        w->PrintFields = listPrintFields();
        showActive(w.get());
        return w;
    };
    {
        auto w = display(false);
        EXPECT_FALSE(w->Button_Print->isEnabled());
        // No handler is registered for a modal window here.
        pressKey(w.get(), Qt::Key_F11); // no print choice is shown
    }
    auto w = display(true);
    ASSERT_TRUE(w->Button_Print->isEnabled());
    // Moves the list from A2 to A1, so the preview must show N-1: the display prints the order it
    // stands on.
    clickButton(w->button1_first);
    const QStringList previewed =
        previewThroughTheChoice([&] { pressKey(w.get(), Qt::Key_F11); }, ServerOrderTemplateTable);
    ASSERT_GE(previewed.size(), 3);
    EXPECT_EQ(previewed[2], "派工编号|N-1|派工时间|2025-03-01 09:30");
    EXPECT_EQ(orders->FieldByName("SERVER_RECORD_ID")->AsString(), "A1");

    // Over an empty list the choice opens too: its templates can be looked after there.
    t.exec("DELETE FROM XB_CLIENT_SERVER_TABLE");
    openOrders();
    w->hide();
    showActive(w.get());
    // Set inside the handler, since the checks in there prove nothing if the choice never opens.
    bool chosen = false;
    onNextModal<TSelectPrintTableForm>([&](TSelectPrintTableForm& choice) {
        chosen = true;
        EXPECT_EQ(choice.RadioGroup->Items(), QStringList{"售后服务派工单"});
        onNextModal<TPreviewForm>([](TPreviewForm&) {}, ui::mrCancel);
        clickButton(choice.Button_Pre);
    });
    pressKey(w.get(), Qt::Key_F11);
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(orders->ControlsDisabled());
}
} // namespace
