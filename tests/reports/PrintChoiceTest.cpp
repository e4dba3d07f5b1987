// The print-choice window driven offscreen: the answers of an index without templates, the
// limits of its list, the failed loads, the Excel button, printing and previewing the caller's
// rows with a stored template, and deleting a title with its content.
#include "controls/RadioGroup.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "reports/CreportForm.h"
#include "reports/PreviewForm.h"
#include "reports/ReportControl.h"
#include "reports/SelectPrintTableForm.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/PdfText.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/XlsxReader.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kIndex = "ClientFormMaster";

// The templates are files in a folder under the test's home directory. rows is declared before
// folder because the initialiser of folder reads it.
class PrintChoice : public ::testing::Test {
protected:
    PrintChoice() : rows(10), folder(rows.data.home.path() + "/templates") {
        QDir().mkpath(folder);
        // These are globals of the program, so the destructor has to clear them again for the
        // tests that follow in this process.
        DatabaseDirectory = folder;
        CompanyName = "禾木科技";
    }
    ~PrintChoice() override {
        // A test that expects no window leaves its script in the queue; left there, it could drive
        // a window of the next test.
        ui::clearModalScripts();
        DatabaseDirectory.clear();
        CompanyName.clear();
    }
    void addTitle(const QString& id, const QString& name, const QString& kind = "M",
                  const QString& index = kIndex) {
        rows.data.db().Execute("INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, "
                               "PRINT_TYPE) VALUES (?, ?, ?, ?)",
                               {index, id, name, kind});
    }
    void writeTemplate(const QString& id, const std::vector<QStringList>& lines) {
        // The file name is the bare PRINT_ID, which is how a title finds its content. The file is
        // closed as the function ends, so its bytes are written out before a window reads them.
        QFile file(QDir(folder).filePath(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(streamOf(*makeTemplate(lines)));
    }
    // The window as a caller sets it up, shown (not modally).
    std::unique_ptr<TSelectPrintTableForm> window(const QString& index = kIndex) {
        // The properties are set before the window is shown, and when window() returns the list
        // has been filled for GPRINT_INDEX. Titles must therefore be added to the table before the
        // call.
        auto w = std::make_unique<TSelectPrintTableForm>();
        w->GPRINT_INDEX = index;
        w->ReportKind = 1;
        w->MasterFields = clientPrintFields();
        w->TemplatePath = folder;
        w->PrintDataSet = rows.query;
        showActive(w.get());
        return w;
    }
    // The print choice as ShowPrintChoice opens it, `drive` in place of the operator.
    void printChoice(const TPrintChoice& choice, const std::function<void(TSelectPrintTableForm*)>& drive) {
        // ShowPrintChoice blocks until the window closes, which the script's mrCancel brings
        // about. An empty queue afterwards shows that this window, and those that drive queued
        // scripts for, did appear.
        ui::pushModalScript([drive](ui::TForm* f) {
            drive(static_cast<TSelectPrintTableForm*>(f));
            return int(ui::mrCancel);
        });
        ShowPrintChoice(kIndex, choice, &rows.form);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
    }
    TPrintChoice clientChoice() {
        TPrintChoice c;
        c.MasterFields = clientPrintFields();
        // The part after the comma repeats the object names that ClientRows gives its form and
        // query, and must change with them.
        c.MasterDataSetName = "M,ClientForm.Query";
        c.PrintDataSet = rows.query;
        return c;
    }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    ClientRows rows;
    QString folder;
};

TEST_F(PrintChoice, AnIndexWithoutTitlesAnswersEachCommandAndStillAdds) {
    auto w = window("Empty");
    EXPECT_TRUE(w->RadioGroup->Items().isEmpty());
    // The four clicks give one message each, compared below in the order of the buttons.
    for (QPushButton* b : {w->Button_Print, w->Button_Pre, w->button_Edit, w->Button_Delete})
        click(b);
    EXPECT_EQ(rows.data.messages.texts(),
              (QStringList{"没有找到报表模版,不能打印报表", "没有报表模版记录,不能预览报表",
                           "没有报表模版记录,不能修改报表模版", "没有报表模版记录,不能删除报表模版"}));
    QString opened;
    ui::pushModalScript(closeWindow(&opened));
    click(w->button_Add);
    EXPECT_EQ(opened, "TCreportForm");

    // With six titles present Add is refused; the queued script then stays unused, which shows
    // that no designer opened.
    for (int i = 1; i <= 6; ++i)
        addTitle(QString("BX%1").arg(i), QString("模板%1").arg(i));
    auto full = window();
    ui::pushModalScript(closeWindow(&opened));
    click(full->button_Add);
    EXPECT_EQ(rows.data.messages.last(), "不能超过6个报表");
    EXPECT_EQ(ui::pendingModalScripts(), 1); // no designer
}

TEST_F(PrintChoice, TheListShowsAtMostEightTitlesInKindOrderAndNeedsAnIndex) {
    // The MD titles go in first, so M coming out first shows an order by kind. Four M and the
    // first four MD fill the eight places, and "主从5" is left out.
    for (int i = 1; i <= 5; ++i)
        addTitle(QString("BXD%1").arg(i), QString("主从%1").arg(i), "MD");
    for (int i = 1; i <= 4; ++i)
        addTitle(QString("BXM%1").arg(i), QString("单表%1").arg(i), "M");
    auto w = window();
    EXPECT_EQ(w->RadioGroup->Items(),
              (QStringList{"单表1", "单表2", "单表3", "单表4", "主从1", "主从2", "主从3", "主从4"}));
    EXPECT_EQ(w->RadioGroup->ItemIndex(), 0);

    auto none = window("");
    EXPECT_EQ(rows.data.messages.last(), "没有GPRINT_INDEX");
    EXPECT_TRUE(none->RadioGroup->Items().isEmpty());
}

TEST_F(PrintChoice, ATemplateThatCannotBeLoadedSaysWhyAndPrintsNothing) {
    // BX1 is an ordinary title whose file is not written, and X is a kind for which the window
    // finds no field list: two different reasons to fail, each with its own message.
    addTitle("BX1", "客户名单");
    addTitle("BX2", "怪", "X");
    OpenedDocuments opened;
    auto w = window();
    click(w->Button_Print);
    EXPECT_EQ(rows.data.messages.last(),
              "报表模版文件:" + QDir::toNativeSeparators(QDir(folder).filePath("BX1")) +
                  "\r\n没有找到报表模版文件");
    w->RadioGroup->SetItemIndex(1);
    click(w->Button_Pre);
    EXPECT_EQ(rows.data.messages.last(), "没有打印字段列表");
    click(w->button_Edit); // nothing for that kind
    EXPECT_EQ(ui::pendingModalScripts(), 0);

    auto table = window();
    // With no folder and a table named instead, the template is looked for in the database, where
    // none was stored.
    table->TemplatePath.clear();
    table->TemplateTable = "SYS_PRINT_CLIENT_SERVER_TABLE";
    click(table->Button_Print);
    EXPECT_EQ(rows.data.messages.last(), "数据库里没有找到报表模版文件");
    EXPECT_TRUE(opened.paths.isEmpty());
}

TEST_F(PrintChoice, TheExcelButtonIsTheCallersAndExportsTheFooterUnderItsColumns) {
    auto w = window();
    EXPECT_FALSE(w->Button_Excel->isVisible());
    EXPECT_EQ(w->Button_Close->x(), 155);

    TPrintChoice choice = clientChoice();
    choice.ExcelDataSet = rows.query;
    choice.ExcelReportName = "客户资料";
    choice.ExportRowNumbers = true;
    choice.ExportFields = {{"CLIENT_ID", "客户编号"}, {"SERVER_MONEY", "金额"}};
    // There is one footer entry for each export field, not counting the running number. The second
    // is the money total, 10.5 * (1 + ... + 10) = 577.5, and lands in C12: the heading is row 1,
    // the ten records are rows 2 to 11 and the footer is row 12.
    choice.ExportFooter = {{}, {"577.5", {}}};
    OpenedDocuments opened;
    printChoice(choice, [](TSelectPrintTableForm* f) {
        EXPECT_TRUE(f->Button_Excel->isVisible());
        // Showing the Excel button moves Close to the right of its usual place at 155.
        EXPECT_GT(f->Button_Close->x(), 155);
        click(f->Button_Excel);
    });
    ASSERT_EQ(opened.paths.size(), 1);
    const XlsxSheet sheet = readXlsxSheet(opened.paths[0]);
    EXPECT_EQ(sheet.value("A1"), "序号");
    EXPECT_EQ(sheet.value("B1"), "客户编号");
    EXPECT_EQ(sheet.value("C1"), "金额");
    EXPECT_EQ(sheet.value("B11"), "C10");
    EXPECT_EQ(sheet.value("C12"), "577.5");
}

TEST_F(PrintChoice, PrintingAndPreviewingFillTheTemplateWithTheCallersRowsAndKeepItsRow) {
    addTitle("BX1", "客户名单");
    writeTemplate(
        "BX1",
        {{"客户名单"}, {"<单位名称>"}, {"<序号>", "[客户编号]", "[客户名称]", "[金额]"}, {"<PageNum/>"}});
    // The caller stands on row 4. The output must still begin with row 1, and the caller must find
    // the query on row 4 again.
    rows.query->SetRecNo(4);
    OpenedDocuments opened;
    std::vector<QStringList> previewed;
    printChoice(clientChoice(), [&](TSelectPrintTableForm* f) {
        // The click on the preview button opens a second modal window inside this one, so its
        // script is queued just before the click.
        ui::pushModalScript([&](ui::TForm* p) {
            auto* preview = qobject_cast<TPreviewForm*>(p);
            EXPECT_TRUE(preview);
            if (preview)
                for (const auto& line : preview->ReportControl()->Template().Lines) {
                    QStringList texts;
                    for (const auto& cell : line->Cells)
                        texts << cell->Text;
                    previewed.push_back(texts);
                }
            return int(ui::mrCancel);
        });
        click(f->Button_Pre);
        click(f->Button_Print);
    });
    ASSERT_GE(previewed.size(), 5u);
    EXPECT_EQ(previewed[1], QStringList{"禾木科技"});
    EXPECT_EQ(previewed[2], (QStringList{"1", "C01", "客户1", "10.5"}));
    EXPECT_EQ(rows.query->RecNo(), 4);
    // Only the printing reports a saved file; the preview adds no message.
    ASSERT_EQ(rows.data.messages.texts().size(), 1);
    EXPECT_TRUE(IsSavedReportMessage(rows.data.messages.last())) << rows.data.messages.last().toStdString();

    ASSERT_EQ(opened.paths.size(), 1);
    EXPECT_TRUE(QFileInfo(opened.paths[0]).fileName().startsWith("客户名单_"))
        << opened.paths[0].toStdString();
    const auto text = PdfToText(opened.paths[0]);
    ASSERT_TRUE(text);
    for (const char* expected : {"客户名单", "禾木科技", "C01", "客户1", "C10", "客户10", "105", "第 1/1 页"})
        EXPECT_TRUE(text->contains(QString::fromUtf8(expected))) << expected << "\n" << text->toStdString();
}

TEST_F(PrintChoice, F11PrintsTheTitleClickedInTheListAndF12Closes) {
    addTitle("BX1", "甲名单");
    addTitle("BX2", "乙名单");
    writeTemplate("BX1", {{"甲名单"}});
    writeTemplate("BX2", {{"乙名单"}});
    OpenedDocuments opened;
    printChoice(clientChoice(), [&](TSelectPrintTableForm* f) {
        showActive(f);
        // The second title is chosen by a real click, and the keys then go to whichever control
        // has the focus. The file name, which starts with the title, tells which template was
        // printed.
        QTest::mouseClick(f->RadioGroup->Button(1), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        EXPECT_FALSE(f->isVisible());
    });
    ASSERT_EQ(rows.data.messages.texts().size(), 1);
    EXPECT_TRUE(IsSavedReportMessage(rows.data.messages.last())) << rows.data.messages.last().toStdString();
    ASSERT_EQ(opened.paths.size(), 1);
    EXPECT_TRUE(QFileInfo(opened.paths[0]).fileName().startsWith("乙名单_")) << opened.paths[0].toStdString();
}

TEST_F(PrintChoice, DeletingATitleTakesItsContentAndLeavesTheOtherTitles) {
    for (const char* id : {"BX1", "BX2", "BX3"}) {
        addTitle(id, QString("模板") + id);
        writeTemplate(id, {{id}});
    }
    auto w = window();
    // The middle title is deleted so that a neighbour lost on either side would show.
    w->RadioGroup->SetItemIndex(1);
    // The answer is laid ready before the click because the question is asked during it.
    rows.data.messages.answer(ui::MsgResult::Yes);
    click(w->Button_Delete);
    rows.data.messages.expect({"请确认是否删除 ?"});
    EXPECT_EQ(w->RadioGroup->Items(), (QStringList{"模板BX1", "模板BX3"}));
    EXPECT_EQ(rows.data.value("SELECT COUNT(*) FROM SYS_PRINT_NAME_TABLE").toInt(), 2);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("BX2")));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("BX1")));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("BX3")));

    // Answered no, nothing goes.
    rows.data.messages.answer(ui::MsgResult::No);
    click(w->Button_Delete);
    rows.data.messages.expect({"请确认是否删除 ?"});
    EXPECT_EQ(rows.data.value("SELECT COUNT(*) FROM SYS_PRINT_NAME_TABLE").toInt(), 2);
}

TEST_F(PrintChoice, TheDesignerOpensOnTheChosenTemplateAndPreviewsANewOneWithTheCallersRows) {
    addTitle("BX1", "客户名单");
    writeTemplate("BX1", {{"客户名单"}, {"[客户编号]", "[客户名称]"}});
    auto w = window();
    QString id, first;
    // What the script reads is copied to locals, as the designer has been closed by the time the
    // click returns.
    ui::pushModalScript([&](ui::TForm* f) {
        auto* designer = static_cast<TCreportForm*>(f);
        id = designer->TemplateId;
        first = designer->ReportControl1->Template().Lines[1]->Cells[1]->Text;
        EXPECT_TRUE(designer->InStore);
        // One entry for each field of clientPrintFields.
        EXPECT_EQ(designer->MasterListBox->count(), 4);
        return int(ui::mrCancel);
    });
    click(w->button_Edit);
    EXPECT_EQ(id, "BX1");
    EXPECT_EQ(first, "[客户名称]");

    std::vector<QStringList> previewed;
    ui::pushModalScript([&](ui::TForm* f) {
        auto* designer = static_cast<TCreportForm*>(f);
        EXPECT_TRUE(designer->TemplateId.isEmpty());
        // Two columns and one line: a template with no heading, so the ten records make ten lines
        // on the page.
        designer->ReportControl1->NewTable(2, 1);
        for (int c : {0, 1})
            designer->ReportControl1->Template().Lines[0]->Cells[size_t(c)]->SetText(c ? "[金额]"
                                                                                       : "[客户编号]");
        // The preview opens from the designer while the designer's own script is still running, so
        // its script has to be queued in here, before the command is triggered.
        ui::pushModalScript([&](ui::TForm* p) {
            if (auto* preview = qobject_cast<TPreviewForm*>(p))
                for (const auto& line : preview->ReportControl()->Template().Lines)
                    previewed.push_back({line->Cells[0]->Text, line->Cells[1]->Text});
            return int(ui::mrCancel);
        });
        designer->Command("PreviewReport")->trigger();
        return int(ui::mrCancel);
    });
    click(w->button_Add);
    ASSERT_EQ(previewed.size(), 10u);
    EXPECT_EQ(previewed[0], (QStringList{"C01", "10.5"}));
    // Record 10 has 10.5 * 10, shown as 105 without decimals.
    EXPECT_EQ(previewed[9], (QStringList{"C10", "105"}));
    EXPECT_EQ(ui::pendingModalScripts(), 0);
}

} // namespace
