// The template designer and the template records windows driven offscreen: the commands that
// need a cell, the fields, the close question, save and save-as into the folder and table stores,
// and the titles listed, renamed and deleted with their content.
#include "controls/XBDBEdit.h"
#include "controls/XBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Colors.h"
#include "core/XBQuery.h"
#include "reports/CreportForm.h"
#include "reports/ReportControl.h"
#include "reports/ReportRunTime.h"
#include "reports/SavePrintTableEditForm.h"
#include "reports/SavePrintTableForm.h"
#include "reports/TemplateStream.h"
#include "tests/core/FileDialogAnswers.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/support/GridDriving.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowChecks.h"
#include "tests/support/WindowScripts.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString kIndex = "ClientFormMaster";

// Gives each test its own database and template folder, and designers set up on one of two stores:
// files in the folder or content rows in a table. Titles are in `SYS_PRINT_NAME_TABLE` for both.
class TemplateDesigner : public ::testing::Test {
protected:
    TemplateDesigner() : folder(t.home.path() + "/templates") { QDir().mkpath(folder); }
    // Scripts left over by a failed test would run in the next test's first modal window.
    ~TemplateDesigner() override { ui::clearModalScripts(); }

    // The fields, the index and the store are set before the window is shown. Exactly one store is
    // named: the table's name or the folder.
    std::unique_ptr<TCreportForm> designer(bool tableStore = false) {
        auto d = std::make_unique<TCreportForm>();
        d->PrintFields = clientPrintFields();
        d->PrintIndex = kIndex;
        d->TemplateKind = "M";
        if (tableStore)
            d->TemplateTable = "SYS_PRINT_CLIENT_SERVER_TABLE";
        else
            d->TemplatePath = folder;
        showActive(d.get());
        return d;
    }
    void run(TCreportForm& d, const char* command) { d.Command(command)->trigger(); }
    // Save-as into the store under `title`.
    void saveAsIntoStore(TCreportForm& d, const QString& title) {
        // The scripts are taken in the order the modal windows open: first the choice, where
        // option 1 is the store, then the title prompt. The cast below relies on that order.
        ui::pushModalScript(chooseOption(1));
        ui::pushModalScript([title](ui::TForm* f) {
            auto* prompt = static_cast<TSavePrintTableForm*>(f);
            prompt->XBEdit1->setText(title);
            QTest::mouseClick(prompt->Button_ok, Qt::LeftButton);
            return -1;
        });
        run(d, "FileSaveAs");
        // Nothing may be left over: a remaining script means that one of the two windows did not
        // open.
        EXPECT_EQ(ui::pendingModalScripts(), 0);
    }
    // A column name cannot be bound as a parameter, so it goes into the text; the id is bound. A
    // missing row gives an empty string.
    QString title(const QString& column, const QString& id) {
        return t.value("SELECT " + column + " FROM SYS_PRINT_NAME_TABLE WHERE PRINT_ID = ?", {id}).toString();
    }
    int titles() { return t.value("SELECT COUNT(*) FROM SYS_PRINT_NAME_TABLE").toInt(); }
    // Null when the folder holds no file of that id.
    std::unique_ptr<TReportTemplate> stored(const QString& id) {
        QFile file(QDir(folder).filePath(id));
        if (!file.open(QIODevice::ReadOnly)) return nullptr;
        return ReadTemplateStream(file.readAll());
    }
    // Files the title alone; its content has to be written separately, with `writeFile` for the
    // folder store.
    void addTitle(const QString& index, const QString& id, const QString& name, const QString& kind) {
        t.db().Execute(
            "INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE) VALUES "
            "(?, ?, ?, ?)",
            {index, id, name, kind});
    }
    void writeFile(const QString& id, const QByteArray& bytes) {
        QFile file(QDir(folder).filePath(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Declared before `folder`, which is initialised from its home path.
    TestDatabase t;
    QString folder;
};

TEST_F(TemplateDesigner, CommandsThatNeedACellRefuseWithoutOneAndTheFieldButtonsWriteTheLanguage) {
    auto d = designer();
    run(*d, "Borders");
    run(*d, "CellFont");
    run(*d, "CellColors");
    run(*d, "LoadPicture");
    QTest::mouseClick(d->MasterFieldButton, Qt::LeftButton);
    ASSERT_EQ(t.messages.shown().size(), 5u);
    EXPECT_EQ(t.messages.shown()[0].caption, "警告");
    EXPECT_EQ(t.messages.shown()[0].text, "请选择单元格!!!");
    // The five commands refuse in order: borders under 警告, font and colours under 提示信息, and the
    // picture and the field button with a differently worded text.
    for (int i : {1, 2}) {
        EXPECT_EQ(t.messages.shown()[size_t(i)].caption, "提示信息");
        EXPECT_EQ(t.messages.shown()[size_t(i)].text, "请选择单元格!!!");
    }
    EXPECT_EQ(t.messages.shown()[3].text, "请先选择单元格!!!");
    EXPECT_EQ(t.messages.shown()[4].text, "请先选择单元格!!!");
    t.messages.clear();

    EXPECT_EQ(d->MasterListBox->count(), 4);
    EXPECT_EQ(d->DetailListBox->item(1)->text(), "客户名称");
    TReportControl& canvas = *d->ReportControl1;
    // Three columns and two lines; the next two calls add up to a selection of two cells, so a
    // chosen field is written into both.
    canvas.NewTable(3, 2);
    canvas.Select(canvas.Template().Lines[1]->Cells[0].get());
    canvas.Select(canvas.Template().Lines[1]->Cells[1].get());
    // A cell is selected now, but no row in the master list, so the second condition refuses.
    QTest::mouseClick(d->MasterFieldButton, Qt::LeftButton);
    EXPECT_EQ(t.messages.last(), "没有选择数据字段");
    d->DetailListBox->setCurrentRow(1);
    // The detail button writes square brackets, the form the run time translates to a detail
    // field. The text replaces what the cell held, as the next choice shows.
    QTest::mouseClick(d->DetailFieldButton, Qt::LeftButton);
    EXPECT_EQ(canvas.Template().Lines[1]->Cells[0]->Text, "[客户名称]");
    EXPECT_EQ(canvas.Template().Lines[1]->Cells[1]->Text, "[客户名称]");
    // Setting the index from code is not a user's choice in the combo box, so the handler is
    // called directly.
    d->Lsum->setCurrentIndex(d->Lsum->findText("PageNum/"));
    d->FunctionChosen();
    EXPECT_EQ(canvas.Template().Lines[1]->Cells[0]->Text, "<PageNum/>");
    EXPECT_FALSE(d->Saved);

    // Without print fields both lists stay empty.
    auto empty = std::make_unique<TCreportForm>();
    showActive(empty.get());
    EXPECT_EQ(empty->MasterListBox->count() + empty->DetailListBox->count(), 0);
}

// At the zoom that fits the page into the window: saving keeps the view's zoom and size, and the
// press that brings the page back to its own size lets the scroll area reach all of it.
TEST_F(TemplateDesigner, AFittedPageStaysFittedWhenSavedAndGrowsItsSheetWhenPressed) {
    auto d = designer();
    TReportControl& canvas = *d->ReportControl1;
    canvas.NewTable(3, 2);
    d->FitToWindow();
    const int fitted = canvas.Zoom();
    ASSERT_LT(fitted, 100);
    const QSize fittedSize = canvas.size();
    // The size is cut to whole pixels by the integer division: at a zoom of 57, a width of 758
    // gives 758 × 57 / 100 = 432.
    EXPECT_EQ(fittedSize,
              QSize(canvas.Template().PageWidth * fitted / 100, canvas.Template().PageHeight * fitted / 100));
    // Centred in the scroll box by its outer width, below the lists' top by the window's height.
    EXPECT_EQ(canvas.pos(), QPoint((d->ScrollBox1->width() - canvas.width() - 20) / 2,
                                   std::max(0, (d->height() - 150 - canvas.height()) / 2) + 5));

    QBuffer saved;
    saved.open(QIODevice::ReadWrite);
    canvas.SaveToStream(saved, 0);
    EXPECT_EQ(canvas.Zoom(), fitted);
    EXPECT_EQ(canvas.size(), fittedSize);
    // The stream carries the page's own zoom of 100, not that of the view, so a stored template
    // does not depend on the window it was saved from.
    EXPECT_EQ(ReadTemplateStream(saved.data())->Zoom, 100);

    // The first press on a fitted page restores its own size in place of editing a cell.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(canvas.Zoom(), 100);
    EXPECT_EQ(d->ViewZoom, 100);
    EXPECT_EQ(canvas.size(), QSize(canvas.Template().PageWidth, canvas.Template().PageHeight));
    const QWidget* sheet = d->ScrollBox1->widget();
    // The sheet inside the scroll box must reach past the canvas's far edges, or part of the
    // full-size page could not be scrolled into view.
    EXPECT_GE(sheet->width(), canvas.geometry().right());
    EXPECT_GE(sheet->height(), canvas.geometry().bottom());
    EXPECT_TRUE(t.messages.texts().isEmpty());
}

// A window made smaller fits the page to it again: the in-place editor, made for the page at its
// own size, is closed, its text kept in the cell.
TEST_F(TemplateDesigner, APageFittedToASmallerWindowEndsTheInPlaceEditing) {
    auto d = designer();
    TReportControl& canvas = *d->ReportControl1;
    canvas.NewTable(3, 2);
    TReportCell* target = canvas.Template().Lines[0]->Cells[1].get();
    const QPoint middle = target->CellBox.ToRect().center();
    // Cell boxes are in page pixels and the mouse in view pixels, so the point is scaled: at zoom
    // 50, page point (200, 100) is pressed at (100, 50). This press brings the page to 100, and
    // the second opens the editor.
    QTest::mouseClick(&canvas, Qt::LeftButton, {},
                      QPoint(middle.x() * canvas.Zoom() / 100, middle.y() * canvas.Zoom() / 100));
    ASSERT_EQ(canvas.Zoom(), 100);
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, middle);
    ASSERT_NE(canvas.InlineEditor(), nullptr);
    typeText(canvas.InlineEditor(), "单元格");

    // The designer opens maximised, so it is restored first to let the new size take effect; the
    // events are then run to deliver the resize.
    d->showNormal();
    d->resize(900, 600);
    QApplication::processEvents();
    ASSERT_LT(canvas.Zoom(), 100);
    EXPECT_EQ(canvas.InlineEditor(), nullptr);
    EXPECT_EQ(canvas.EditingCell(), nullptr);
    EXPECT_EQ(target->Text, "单元格");
    // Typing into a cell does not count as a change that the close question asks about.
    EXPECT_TRUE(d->Saved);
}

// The designer fits a screen 1366 by 768 pixels.
TEST_F(TemplateDesigner, TheDesignerFitsASmallScreen) {
    auto d = designer();
    EXPECT_LE(d->minimumSizeHint().width(), 1366);
    EXPECT_LE(d->minimumSizeHint().height(), 768);
    ASSERT_NE(d->SpeedButton4, nullptr);
    EXPECT_EQ(d->SpeedButton4->defaultAction(), d->Command("PreviewReport"));
}

// On the screens of their own test runs (1280x1024, 1366x768; tests/reports/CMakeLists.txt): the
// designer opens maximised with every tool-bar command in view, none behind a bar's extension
// button; restored, it stands in the middle of the screen.
class DesignerOnScreen : public TemplateDesigner {};

TEST_F(DesignerOnScreen, OpensMaximisedWithEveryToolBarCommandInView) {
    auto d = designer();
    // Maximising and the layout of the tool bars are settled by pending events, so geometry is
    // read only after they have run.
    QApplication::processEvents();
    const QRect screen = d->screen()->availableGeometry();
    EXPECT_TRUE(d->isMaximized());
    EXPECT_EQ(d->frameGeometry(), screen);
    const QList<QToolBar*> bars = d->findChildren<QToolBar*>();
    ASSERT_FALSE(bars.isEmpty());
    QStringList shown;
    for (QToolBar* bar : bars) {
        for (QAction* a : bar->actions()) {
            QWidget* b = bar->widgetForAction(a);
            ASSERT_NE(b, nullptr);
            // A button that does not fit is hidden or lies outside the bar's rectangle, so both
            // are checked.
            EXPECT_TRUE(b->isVisible() && bar->rect().contains(b->geometry()))
                << a->text().toStdString() << " is behind the extension button";
            shown << a->objectName();
        }
        // `qt_toolbar_ext_button` is the name Qt gives the extension button of a tool bar; a
        // visible one means commands are hidden behind it.
        for (QToolButton* extension : bar->findChildren<QToolButton*>("qt_toolbar_ext_button"))
            EXPECT_FALSE(extension->isVisible()) << bar->objectName().toStdString();
    }
    for (const char* command :
         {"FileOpen",      "FileSave",   "FileClose",  "NewTable", "PageSettings", "InsertLine",
          "AddLine",       "DeleteLine", "InsertCell", "AddCell",  "DeleteCell",   "CombineCells",
          "VSplitCell",    "Borders",    "Diagonals",  "CellFont", "CellColors",   "PrintReport",
          "PreviewReport", "FitWindow",  "ZoomIn",     "ZoomOut",  "FileExit"})
        EXPECT_TRUE(shown.contains(command)) << command;

    d->showNormal();
    QApplication::processEvents();
    EXPECT_FALSE(d->isMaximized());
    // One pixel is allowed, since the centre of a rectangle is rounded when a side is even.
    EXPECT_LE(std::abs(d->frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(d->frameGeometry().center().y() - screen.center().y()), 1);
    EXPECT_TRUE(screen.contains(d->frameGeometry()));
}

TEST_F(TemplateDesigner, ClosingAsksOnlyAfterADesignerCommandChangedTheTemplate) {
    auto d = designer();
    // The command opens a modal window for the table's size; pressing OK takes its preset, which
    // gives ten lines.
    ui::pushModalScript([](ui::TForm* f) {
        QTest::mouseClick(f->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        return -1;
    });
    run(*d, "NewTable");
    ASSERT_EQ(d->ReportControl1->Template().Lines.size(), 10u);
    TReportCell* cell = d->ReportControl1->Template().Lines[0]->Cells[0].get();
    // At zoom 100 the cell box and mouse positions agree, and one press opens the editor.
    d->ReportControl1->SetZoom(100);
    QTest::mouseClick(d->ReportControl1, Qt::LeftButton, {}, cell->CellBox.ToRect().center());
    ASSERT_NE(d->ReportControl1->InlineEditor(), nullptr);
    typeText(d->ReportControl1->InlineEditor(), "客户");
    EXPECT_EQ(cell->Text, "客户");
    // Neither the new table nor the typed text makes the window ask.
    EXPECT_TRUE(d->close());
    EXPECT_TRUE(t.messages.shown().empty());

    showActive(d.get());
    run(*d, "InsertLine");
    EXPECT_EQ(d->ReportControl1->Template().Lines.size(), 11u);
    t.messages.answer(ui::MsgResult::Cancel);
    EXPECT_FALSE(d->close());
    ASSERT_EQ(t.messages.shown().size(), 1u);
    EXPECT_EQ(t.messages.shown()[0].caption, "注意");
    EXPECT_EQ(t.messages.shown()[0].text, "保存报表按“是”，不保存报表按“否”，取消本次操作按“取消”");
    EXPECT_EQ(t.messages.shown()[0].buttons, ui::MsgButtons::YesNoCancel);
    EXPECT_TRUE(d->isVisible());

    // Yes with a save that is refused keeps the window.
    d->InStore = true;
    t.messages.answer(ui::MsgResult::Yes);
    EXPECT_FALSE(d->close());
    const QString ask = "保存报表按“是”，不保存报表按“否”，取消本次操作按“取消”";
    t.messages.expect({ask, "没有报表模板记录编号,报表模板不能保存"});
    t.messages.answer(ui::MsgResult::No);
    EXPECT_TRUE(d->close());
    t.messages.expect({ask});
}

// Save as elsewhere proposes the template's own file, writes the chosen one and then belongs to
// it; a new table proposes nothing.
TEST_F(TemplateDesigner, SaveAsElsewhereProposesTheTemplatesFileAndThenBelongsToTheNewOne) {
    FileDialogAnswers files;
    auto d = designer();
    d->ReportControl1->NewTable(3, 2);
    d->FileBacked = true;
    const QString first = folder + "/一.Rep", second = folder + "/二.Rep";
    // Both answers are queued before the command runs: option 2 chooses a file, and the file
    // dialog then returns this path.
    files.answer(first);
    ui::pushModalScript(chooseOption(2));
    run(*d, "FileSaveAs");
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].proposed, "");
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_EQ(d->FileName, first);

    files.answer(second);
    ui::pushModalScript(chooseOption(2));
    run(*d, "FileSaveAs");
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_EQ(files.asked[1].proposed, first);
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_EQ(d->FileName, second);
    EXPECT_EQ(d->windowTitle(), second);
    EXPECT_TRUE(d->Saved);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
}

TEST_F(TemplateDesigner, SaveAsIntoTheFolderStoreFilesATitleAndAFileNamedByItsId) {
    auto d = designer();
    d->ReportControl1->NewTable(3, 2);
    saveAsIntoStore(*d, "客户名单");
    ASSERT_EQ(titles(), 1);
    const QString id = t.value("SELECT PRINT_ID FROM SYS_PRINT_NAME_TABLE").toString();
    // The id is BX followed by the time as yyMMddhhmmss, twelve digits.
    EXPECT_TRUE(QRegularExpression("^BX\\d{12}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(d->TemplateId, id);
    EXPECT_EQ(title("PRINT_INDEX", id), kIndex);
    EXPECT_EQ(title("PRINT_TYPE", id), "M");
    EXPECT_EQ(title("PRINT_NAME", id), "客户名单");
    EXPECT_TRUE(d->InStore);
    EXPECT_TRUE(d->Saved);
    ASSERT_TRUE(stored(id));
    EXPECT_EQ(stored(id)->Lines.size(), 2u);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{id});

    // A second save-as in the same window renames that title.
    saveAsIntoStore(*d, "客户名单二");
    EXPECT_EQ(titles(), 1);
    EXPECT_EQ(title("PRINT_NAME", id), "客户名单二");

    // Changing the stored template saves back under the same id.
    auto change = designer();
    // A new window knows the template by its id alone. Two stored lines and one added must give
    // three in the same file, with no second title.
    change->TemplateId = id;
    change->LoadTemplateIntoDesigner();
    ASSERT_EQ(change->ReportControl1->Template().Lines.size(), 2u);
    EXPECT_TRUE(change->InStore);
    change->ReportControl1->Select(change->ReportControl1->Template().Lines[0]->Cells[0].get());
    run(*change, "AddLine");
    run(*change, "FileSave");
    EXPECT_TRUE(change->Saved);
    EXPECT_EQ(stored(id)->Lines.size(), 3u);
    EXPECT_EQ(titles(), 1);

    // The prompt refuses a blank title; cancelled, nothing is stored.
    ui::pushModalScript(chooseOption(1));
    // This script runs while the prompt is open: a blank title is refused and the prompt stays, so
    // the script itself ends it with `mrCancel`.
    ui::pushModalScript([this](ui::TForm* f) {
        auto* prompt = static_cast<TSavePrintTableForm*>(f);
        prompt->XBEdit1->setText("   ");
        QTest::mouseClick(prompt->Button_ok, Qt::LeftButton);
        EXPECT_EQ(t.messages.last(), "必须输入报表模板标题");
        EXPECT_TRUE(prompt->isVisible());
        return int(ui::mrCancel);
    });
    auto other = designer();
    run(*other, "FileSaveAs");
    EXPECT_EQ(t.messages.last(), "报表模板没有保存到数据库里");
    EXPECT_EQ(titles(), 1);
}

TEST_F(TemplateDesigner, TwoSaveAsWithinOneSecondGetDistinctIds) {
    // The ids of this second and the next are taken already.
    const QDateTime now = QDateTime::currentDateTime();
    // At 12:30:05 this takes the ids ending in 123005 and 123006, so an id made straight from the
    // clock would already be in use.
    for (int s : {0, 1})
        addTitle("Other", "BX" + now.addSecs(s).toString("yyMMddhhmmss"), "旧", "M");
    auto first = designer();
    auto second = designer();
    // Different numbers of columns tell the two stored files apart at the end.
    first->ReportControl1->NewTable(2, 1);
    second->ReportControl1->NewTable(3, 1);
    saveAsIntoStore(*first, "一");
    saveAsIntoStore(*second, "二");
    EXPECT_TRUE(t.messages.shown().empty()) << t.messages.last().toStdString();
    // Two ids taken beforehand and two new ones.
    EXPECT_EQ(t.value("SELECT COUNT(DISTINCT PRINT_ID) FROM SYS_PRINT_NAME_TABLE").toInt(), 4);
    EXPECT_NE(first->TemplateId, second->TemplateId);
    for (const QString& id : {first->TemplateId, second->TemplateId}) {
        EXPECT_TRUE(QRegularExpression("^BX\\d{12}$").match(id).hasMatch()) << id.toStdString();
        EXPECT_TRUE(stored(id));
    }
    EXPECT_EQ(stored(second->TemplateId)->Lines[0]->Cells.size(), 3u);
}

TEST_F(TemplateDesigner, TheTableStoreKeepsTheContentInItsRow) {
    auto d = designer(true);
    d->ReportControl1->NewTable(4, 3);
    saveAsIntoStore(*d, "派工单");
    const QString id = d->TemplateId;
    const QByteArray blob =
        t.value("SELECT PRINT_TABLE FROM SYS_PRINT_CLIENT_SERVER_TABLE WHERE PRINT_ID = ?", {id})
            .toByteArray();
    ASSERT_TRUE(ReadTemplateStream(blob));
    EXPECT_EQ(ReadTemplateStream(blob)->Lines.size(), 3u);
    // With a table store nothing may be written to the folder.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

    auto change = designer(true);
    change->TemplateId = id;
    change->LoadTemplateIntoDesigner();
    EXPECT_EQ(change->ReportControl1->Template().Lines.size(), 3u);
    auto missing = designer(true);
    // An id without a content row is reported, and the window does not count as holding a stored
    // template.
    missing->TemplateId = "BX000000000000";
    missing->LoadTemplateIntoDesigner();
    EXPECT_EQ(t.messages.last(), "数据库里没有找到报表模版文件");
    EXPECT_FALSE(missing->InStore);
}

// Adds four titles with their files: BX1 and BX3 share index and kind, BX2 differs in kind and BX4
// in index, so a window for the first pair has to leave out both others.
class TemplateRecords : public TemplateDesigner {
protected:
    TemplateRecords() {
        addTitle(kIndex, "BX1", "甲", "M");
        addTitle(kIndex, "BX2", "乙", "MD");
        addTitle(kIndex, "BX3", "丙", "M");
        addTitle("Other", "BX4", "丁", "M");
        // Each template's single cell holds its own id, so a test can tell which one was loaded.
        for (const char* id : {"BX1", "BX2", "BX3", "BX4"})
            writeFile(id, streamOf(*makeTemplate({{id}})));
    }
    std::unique_ptr<TSavePrintTableEditForm> records(const QString& index, const QString& kind) {
        auto w = std::make_unique<TSavePrintTableEditForm>();
        w->PrintIndex = index;
        w->TemplateKind = kind;
        w->TemplatePath = folder;
        showActive(w.get());
        return w;
    }
};

TEST_F(TemplateRecords, TheWindowListsOneIndexAndKindAndOkNeedsATitle) {
    TSavePrintTableEditForm w;
    w.PrintIndex = kIndex;
    w.TemplateKind = "M";
    w.TemplatePath = folder;
    int listed = 0;
    // The script runs inside `showModal`, when the query is open and the list can be counted and
    // moved.
    ui::pushModalScript([&](ui::TForm*) {
        listed = w.Query->RecordCount();
        w.Query->Locate("PRINT_ID", "BX3");
        QTest::mouseClick(w.button_Ok, Qt::LeftButton);
        return -1;
    });
    EXPECT_EQ(w.showModal(), ui::mrOk);
    EXPECT_EQ(listed, 2); // not the other kind, not the other index
    // The window hands over its choice through the query, which stays on the chosen record after
    // the window has closed.
    EXPECT_EQ(w.Query->FieldByName("PRINT_NAME")->AsString(), "丙");

    auto none = records("Empty", "M");
    EXPECT_TRUE(none->Query->IsEmpty());
    QTest::mouseClick(none->button_Ok, Qt::LeftButton);
    EXPECT_EQ(t.messages.last(), "必须选择一个记录");
    EXPECT_TRUE(none->isVisible());
}

// The grid is drawn in the browse colour the designer hands over, as the title box is.
TEST_F(TemplateRecords, TheGridTakesTheBrowseColour) {
    // A TColor holds blue, green and red from the high byte down, so this is red 254, green 250,
    // blue 241.
    const QColor browse = colorFromTColor(0x00F1FAFE);
    TSavePrintTableEditForm w;
    w.PrintIndex = "Empty";
    w.TemplateKind = "M";
    w.TemplatePath = folder;
    w.BrowseColor = browse;
    w.FocusColor = colorFromTColor(0x00B7FDBE);
    showActive(&w);
    EXPECT_EQ(drawnColourProblems(&w, "DBGrid", TDrawnPart::GridRows, browse), QStringList{});
    // Checked again with the focus in the grid: its rows keep the browse colour though a focus
    // colour is set.
    focusTo(w.DBGrid);
    EXPECT_EQ(drawnColourProblems(&w, "DBGrid", TDrawnPart::GridRows, browse), QStringList{});
}

TEST_F(TemplateRecords, EnterTakesTheTitleClickedInTheGridButNotWhileATitleIsEdited) {
    TSavePrintTableEditForm w;
    w.PrintIndex = kIndex;
    w.TemplateKind = "M";
    w.TemplatePath = folder;
    ui::pushModalScript([&](ui::TForm*) {
        showActive(&w);
        // Rows count from 0, and the list holds 甲 and 丙, so row 1 is 丙.
        clickRow(*w.DBGrid, 1);
        QTest::mouseClick(w.button_edit, Qt::LeftButton);
        focusTo(w.XBDBEdit1);
        // While a title is edited, Enter must not close the window, as the edit would be neither
        // saved nor cancelled; after cancelling, Enter in the grid accepts the row.
        pressKey(&w, Qt::Key_Return);
        EXPECT_EQ(w.modalResult(), ui::mrNone);
        QTest::mouseClick(w.button_cancel, Qt::LeftButton);
        QTest::keyClick(w.DBGrid->View(), Qt::Key_Return);
        return -1;
    });
    EXPECT_EQ(w.showModal(), ui::mrOk);
    EXPECT_EQ(w.Query->FieldByName("PRINT_NAME")->AsString(), "丙");
}

TEST_F(TemplateRecords, RenamingChangesOnlyThatTitleAndClosingWaitsForTheSave) {
    auto w = records(kIndex, "M");
    w->Query->Locate("PRINT_ID", "BX3");
    QTest::mouseClick(w->button_edit, Qt::LeftButton);
    focusTo(w->XBDBEdit1);
    // The old title is selected so that typing replaces it.
    w->XBDBEdit1->selectAll();
    typeText(w->XBDBEdit1, "丙二");
    EXPECT_FALSE(w->close());
    EXPECT_EQ(t.messages.last(), "必须保存或取消新增、修改的数据");
    QTest::mouseClick(w->button_save, Qt::LeftButton);
    EXPECT_EQ(title("PRINT_NAME", "BX3"), "丙二");
    EXPECT_EQ(title("PRINT_TYPE", "BX3"), "M");
    EXPECT_EQ(title("PRINT_NAME", "BX1"), "甲");
    EXPECT_EQ(title("PRINT_NAME", "BX2"), "乙");
    EXPECT_TRUE(w->close());
}

// The operator's keys on the focused controls: a row clicked, F6, a new title, F8 and F3.
TEST_F(TemplateRecords, TheKeysRenameTheClickedRowAndChooseIt) {
    TSavePrintTableEditForm w;
    w.PrintIndex = kIndex;
    w.TemplateKind = "M";
    w.TemplatePath = folder;
    QString chosen;
    ui::pushModalScript([&](ui::TForm* f) {
        showActive(f);
        clickRow(*w.DBGrid, 1);
        // Kept before the rename, to prove that saving leaves the window on the same record.
        chosen = w.Query->FieldByName("PRINT_ID")->AsString();
        // The keys go to whichever widget has the focus, as the operator's would: F6 edits, F8
        // saves and F3 takes the record.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        focusTo(w.XBDBEdit1);
        w.XBDBEdit1->selectAll();
        typeText(w.XBDBEdit1, "第二");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        return -1;
    });
    EXPECT_EQ(w.showModal(), ui::mrOk);
    EXPECT_EQ(chosen, "BX3");
    EXPECT_EQ(title("PRINT_NAME", chosen), "第二");
    EXPECT_EQ(w.Query->FieldByName("PRINT_ID")->AsString(), chosen);
}

TEST_F(TemplateRecords, DeletingATitleDeletesItsFileAndAFileAlreadyGoneIsNoError) {
    auto w = records(kIndex, "M");
    w->Query->Locate("PRINT_ID", "BX1");
    // The answer is queued first, because the question is asked during the click.
    t.messages.answer(ui::MsgResult::Yes);
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    EXPECT_EQ(title("PRINT_ID", "BX1"), "");
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("BX1")));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("BX3")));

    // The file goes first here, so the window deletes a title whose content is missing. One title
    // of the index is left at the end, BX2 of the other kind.
    QFile::remove(QDir(folder).filePath("BX3"));
    w->Query->Locate("PRINT_ID", "BX3");
    t.messages.answer(ui::MsgResult::Yes);
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_PRINT_NAME_TABLE WHERE PRINT_INDEX = ?", {kIndex}).toInt(),
              1);
    EXPECT_EQ(t.messages.shown().size(), 2u); // the two questions, nothing else
}

TEST_F(TemplateRecords, ATableStoreTitleGoesWithItsContentRowInOneTransaction) {
    t.exec("INSERT INTO SYS_PRINT_CLIENT_SERVER_TABLE (PRINT_ID, PRINT_TABLE) VALUES ('BX1', x'00')");
    auto w = std::make_unique<TSavePrintTableEditForm>();
    w->PrintIndex = kIndex;
    w->TemplateKind = "M";
    w->TemplateTable = "SYS_PRINT_CLIENT_SERVER_TABLE";
    showActive(w.get());
    t.messages.answer(ui::MsgResult::Yes);
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    t.messages.expect({"请确认是否删除 ?"});
    EXPECT_EQ(title("PRINT_ID", "BX1"), "");
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_PRINT_CLIENT_SERVER_TABLE").toInt(), 0);
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("BX1"))); // the folder is not this window's store

    // A content row that cannot go keeps the title as well.
    t.exec("CREATE TRIGGER keep BEFORE DELETE ON SYS_PRINT_CLIENT_SERVER_TABLE BEGIN SELECT RAISE(ABORT, "
           "'kept'); "
           "END; INSERT INTO SYS_PRINT_CLIENT_SERVER_TABLE (PRINT_ID, PRINT_TABLE) VALUES ('BX3', x'00')");
    w->Query->Locate("PRINT_ID", "BX3");
    t.messages.answer(ui::MsgResult::Yes);
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    t.messages.expect({"请确认是否删除 ?", "报表模板删除过程发生错误"});
    // The trigger aborts the delete of the content row, so the transaction is undone and the title
    // is still there; BX1 went before, which leaves one title listed.
    EXPECT_EQ(title("PRINT_ID", "BX3"), "BX3");
    EXPECT_EQ(w->Query->RecordCount(), 1);
}

TEST_F(TemplateRecords, TheDesignerOpensAStoredTemplateThroughTheRecordsWindow) {
    auto d = designer();
    // Option 1 opens from the store, and the second script then picks BX3 in the records window;
    // the order of the two must match the order of the windows.
    ui::pushModalScript(chooseOption(1));
    ui::pushModalScript([](ui::TForm* f) {
        auto* w = static_cast<TSavePrintTableEditForm*>(f);
        w->Query->Locate("PRINT_ID", "BX3");
        QTest::mouseClick(w->button_Ok, Qt::LeftButton);
        return -1;
    });
    run(*d, "FileOpen");
    EXPECT_EQ(d->TemplateId, "BX3");
    EXPECT_EQ(d->TemplateTitle, "丙");
    EXPECT_TRUE(d->InStore);
    ASSERT_EQ(d->ReportControl1->Template().Lines.size(), 1u);
    EXPECT_EQ(d->ReportControl1->Template().Lines[0]->Cells[0]->Text, "BX3");

    // Without a store the designer cannot open from it.
    auto bare = std::make_unique<TCreportForm>();
    // This designer was given neither a folder nor a table, so the choice ends in a message and no
    // records window needs a script.
    ui::pushModalScript(chooseOption(1));
    bare->Command("FileOpen")->trigger();
    EXPECT_EQ(t.messages.last(), "没有保存模板的文件或数据表,不能打开报表模板文件");
}

} // namespace
