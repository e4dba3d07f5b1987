/*
 * Runs the grid and its model against a live query on a small table and checks that they stay in
 * step both ways: changes to the data set reach rows, columns, titles and footers, while keys,
 * clicks and drags on the grid move the cursor or the columns. Data flows from the query through
 * the data source to the grid, or straight to a model in the first test. The fixture only prepares
 * the query, so each of its tests opens it itself. Two small recorders, one for Qt messages and
 * one for grid hooks, catch what happens along the way.
 */
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/DataSetModel.h"
#include "tests/support/GridDriving.h"
#include "tests/support/StatementLog.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Model tester failures arrive as warnings; collect them.
struct TesterWarnings {
    // Qt takes a plain function pointer as its handler, so the lambda cannot capture and the
    // messages live in a static list. It is shared by all instances, hence cleared at
    // construction; two at once would mix their messages.
    static QStringList& list() {
        static QStringList l;
        return l;
    }
    QtMessageHandler previous;
    TesterWarnings() {
        list().clear();
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
            if (type != QtDebugMsg && type != QtInfoMsg) list() << msg;
        });
    }
    ~TesterWarnings() { qInstallMessageHandler(previous); }
};

// A grid that records what its hooks saw.
class RecordingGrid : public TDBGridEh {
public:
    int widthChanges = 0;
    std::vector<std::pair<int, int>> moves;
    int emptyCells = 0;
    bool emptyRows = true;

protected:
    void ColWidthsChanged() override { ++widthChanges; }
    void ColumnMoved(int from, int to) override { moves.emplace_back(from, to); }
    void DrawEmptyCell(QPainter&, const QRect&, TColumnEh&) override { ++emptyCells; }
    bool ShowsEmptyRows() const override { return emptyRows; }
};

struct GridFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the source goes before the query and the query
    // before the database; a grid local to a test goes before them all.
    TestDatabase t;
    TQuery q;
    TDataSource source;
    void SetUp() override {
        t.exec("CREATE TABLE G (ID VARCHAR(10) COLLATE GBK, NAME VARCHAR(20) COLLATE GBK, FEE MONEY, QTY "
               "INTEGER)");
        t.exec("INSERT INTO G VALUES ('A1', '甲', 10.5, 1), ('A2', '乙', NULL, 2), ('A3', '丙', 2, NULL)");
        q.SetSQL("SELECT ID, NAME, FEE, QTY FROM G");
        source.SetDataSet(&q);
    }
};

} // namespace

TEST_F(GridFixture, ModelFollowsEveryChangeOfTheDataSet) {
    TDataSetModel model;
    // Declared before the tester, so the handler is in place when the tester starts and outlives
    // it.
    TesterWarnings warnings;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.SetDataSet(&q);
    q.Open();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.index(0, 2).data().toString(), "10.5");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "NAME");

    q.Append();
    q.FieldByName("ID")->SetAsString("A4");
    q.Post();
    q.First();
    // Insert opens a new record before the current one, and the model must show it at row 0 before
    // it is posted; Cancel then takes it away again.
    q.Insert();
    q.FieldByName("ID")->SetAsString("A0");
    EXPECT_EQ(model.index(0, 0).data().toString(), "A0");
    q.Cancel();
    q.Last();
    q.Delete();
    q.First();
    q.Delete();
    EXPECT_EQ(model.rowCount(), q.RecordCount());
    EXPECT_EQ(model.index(0, 0).data().toString(), "A2");
    q.DisableControls();
    q.Close();
    q.Open();
    q.EnableControls();
    EXPECT_EQ(model.rowCount(), 3);
    q.FieldByName("NAME")->SetIndex(0);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "NAME");
    q.Close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_TRUE(warnings.list().isEmpty()) << warnings.list().join('\n').toStdString();
}

TEST_F(GridFixture, ColumnsAreTheFieldsWithTheirLabelsWidthsAndVisibility) {
    TDBGridEh grid;
    grid.SetDataSource(&source);
    q.Open();
    ASSERT_EQ(grid.ColumnCount(), 4);
    EXPECT_EQ(grid.Columns(2)->FieldName(), "FEE");
    q.FieldByName("NAME")->SetDisplayLabel("名称");
    q.FieldByName("NAME")->SetDisplayWidth(16);
    q.FieldByName("QTY")->SetVisible(false);
    EXPECT_EQ(grid.Columns(1)->Title(), "名称");
    // 16 characters at 6.25 pixels each, the inverse of the 0.16 characters per pixel used in
    // GridWidths.
    EXPECT_EQ(grid.Columns(1)->Width(), 100);
    EXPECT_FALSE(grid.Columns(3)->Visible());
    EXPECT_TRUE(grid.View()->horizontalHeader()->isSectionHidden(3));
    // A width set on the column stays when the field's display changes.
    grid.Columns(1)->SetWidth(150);
    q.FieldByName("NAME")->SetDisplayWidth(4);
    EXPECT_EQ(grid.Columns(1)->Width(), 150);
    EXPECT_EQ(grid.View()->horizontalHeader()->sectionSize(1), 150);
}

// A default column narrower than its title in characters shows the title whole, with room for
// the sort indicator where the header shows one; a wide column and a set width stay.
TEST_F(GridFixture, DefaultColumnsAreAtLeastAsWideAsTheirTitles) {
    for (const bool indicator : {false, true}) {
        SCOPED_TRACE(indicator);
        TDBGridEh grid;
        grid.View()->horizontalHeader()->setSortIndicatorShown(indicator);
        grid.SetDataSource(&source);
        q.Open();
        showGrid(grid);
        q.FieldByName("ID")->SetDisplayLabel("性别");
        q.FieldByName("ID")->SetDisplayWidth(4);
        q.FieldByName("QTY")->SetDisplayLabel("产品类别");
        q.FieldByName("QTY")->SetDisplayWidth(2);
        q.FieldByName("NAME")->SetDisplayWidth(16);
        grid.Columns(2)->SetWidth(20);
        EXPECT_GT(grid.Columns(0)->Width(), TDBGridEh::CharsToPixels(4));
        EXPECT_EQ(grid.Columns(1)->Width(), TDBGridEh::CharsToPixels(16));
        EXPECT_EQ(grid.Columns(2)->Width(), 20);
        // The 20 pixels set above have been checked; the column is widened here so that a width
        // narrowed by the test itself is not reported as a cut title.
        grid.Columns(2)->SetWidth(TDBGridEh::CharsToPixels(16));
        const QStringList cut = cutTitles(*grid.View()->horizontalHeader());
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
        q.Close();
    }
}

TEST(GridWidths, CharactersToPixelsKeepsTheCharactersOfEverySavedWidth) {
    for (int px = 0; px <= 600; ++px) {
        // Pixels need not survive the round trip, only the character count: 101 pixels give 16.16,
        // so 16 characters, which become 100 pixels and again 16.
        const int chars = int(std::nearbyint(px * 0.16));
        const int back = TDBGridEh::CharsToPixels(chars);
        EXPECT_EQ(int(std::nearbyint(back * 0.16)), chars) << px;
    }
    EXPECT_EQ(TDBGridEh::CharsToPixels(16), 100);
}

TEST_F(GridFixture, CurrentRowFollowsTheCursorAndKeysMoveIt) {
    TDBGridEh grid;
    grid.SetDataSource(&source);
    q.Open();
    showGrid(grid);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(q.RecNo(), 2);
    clickRow(grid, 2);
    EXPECT_EQ(q.RecNo(), 3);
    q.First();
    EXPECT_EQ(grid.View()->currentIndex().row(), 0);
    // While a record is edited the cursor stays; the grid returns to it.
    q.Edit();
    clickRow(grid, 1);
    // Lets queued events run first, so that the checks see where the grid settles after the
    // refused click.
    QApplication::processEvents();
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_EQ(grid.View()->currentIndex().row(), 0);
    q.Cancel();
}

TEST_F(GridFixture, OnlyTheOperatorsResizesAndMovesReachTheHooks) {
    RecordingGrid grid;
    grid.SetDataSource(&source);
    q.Open();
    showGrid(grid);
    // Neither a width set in code nor reopening the query may count as the operator's work.
    grid.Columns(0)->SetWidth(80);
    q.Close();
    q.Open();
    EXPECT_EQ(grid.widthChanges, 0);

    dragColumnWidth(grid, *grid.Columns(1), 90);
    EXPECT_EQ(grid.Columns(1)->Width(), 90);
    EXPECT_EQ(grid.widthChanges, 1); // once per drag, after the release

    TColumnEh* fee = grid.Columns(2);
    dragColumnTo(grid, *fee, 0);
    ASSERT_EQ(grid.moves.size(), 1u);
    EXPECT_EQ(grid.moves[0], std::make_pair(2, 0));
    EXPECT_EQ(fee->Index(), 0);
    EXPECT_EQ(grid.Columns(0)->FieldName(), "FEE");
    EXPECT_EQ(grid.Columns(1)->FieldName(), "ID");
}

TEST_F(GridFixture, FooterCellsStayUnderTheirColumns) {
    TDBGridEh grid;
    grid.SetDataSource(&source);
    q.Open();
    // At this width the columns no longer fit once ID is dragged to 160 pixels, which brings up
    // the scroll bar needed below.
    showGrid(grid, 300, 200);
    TColumnEh* fee = grid.ColumnByFieldName("FEE");
    fee->Footer.ValueType = TFooterValueType::fvtSum;
    fee->Footer.Alignment = Qt::AlignRight;
    TColumnEh* id = grid.ColumnByFieldName("ID");
    id->Footer.ValueType = TFooterValueType::fvtCount;
    grid.FootersChanged();
    // 10.5 and 2; the NULL fee adds nothing to the sum.
    EXPECT_EQ(grid.FooterDisplayText(*fee), "12.5");
    EXPECT_EQ(grid.FooterDisplayText(*id), "3");

    // Cell and footer lie in different widgets, so both corners are mapped to the grid's
    // coordinates before they are compared.
    auto aligned = [&](const TColumnEh& c) {
        const QRect cell = grid.CellRect(c, 0);
        const QRect foot = grid.FooterCellRect(c);
        const QPoint cellLeft = grid.View()->viewport()->mapTo(&grid, cell.topLeft());
        const QPoint footLeft = grid.FooterWidget()->mapTo(&grid, foot.topLeft());
        return cellLeft.x() == footLeft.x() && cell.width() == foot.width();
    };
    EXPECT_TRUE(aligned(*fee));
    dragColumnWidth(grid, *id, 160);
    EXPECT_TRUE(aligned(*fee));
    dragColumnTo(grid, *fee, 0);
    EXPECT_TRUE(aligned(*fee));
    ASSERT_TRUE(grid.HorizontalScrollBar()->isVisible());
    grid.HorizontalScrollBar()->setValue(grid.HorizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(aligned(*id));

    // Footers follow posts and deletes.
    q.Last();
    q.Edit();
    q.FieldByName("FEE")->SetAsFloat(4);
    // An edit not yet posted leaves the sum alone; after Post it is 10.5 + 4.
    EXPECT_EQ(grid.FooterDisplayText(*fee), "12.5");
    q.Post();
    EXPECT_EQ(grid.FooterDisplayText(*fee), "14.5");
    q.Delete();
    EXPECT_EQ(grid.FooterDisplayText(*id), "2");
}

TEST_F(GridFixture, EmptyRowsAreDrawnBelowTheRecordsWithoutModelRows) {
    RecordingGrid grid;
    grid.SetDataSource(&source);
    q.Open();
    showGrid(grid, 400, 300);
    // Showing the grid may already have painted it, so the count restarts before the one drawing
    // that is measured.
    grid.emptyCells = 0;
    grabRows(grid);
    EXPECT_EQ(grid.Model()->rowCount(), 3);
    const int visibleColumns = 4;
    const int freeHeight = grid.View()->viewport()->height() - 3 * grid.View()->rowHeight(0);
    // Rounded up, since a row cut off by the bottom edge is drawn as well: 95 free pixels at 20 a
    // row make 5 rows, not 4.
    const int emptyRows = (freeHeight + grid.RowHeight() - 1) / grid.RowHeight();
    EXPECT_EQ(grid.emptyCells, emptyRows * visibleColumns);
    grid.emptyRows = false;
    grid.emptyCells = 0;
    grabRows(grid);
    EXPECT_EQ(grid.emptyCells, 0);
}

TEST_F(GridFixture, ScrollingFromTopToBottomRunsNoStatement) {
    // Adds records 4 to 3000 to the three of the fixture, so the record number at the end is 3000.
    t.exec("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
           "INSERT INTO G SELECT 'A' || i, 'N' || i, i * 1.25, i FROM n");
    TDBGridEh grid;
    grid.SetDataSource(&source);
    q.Open();
    showGrid(grid);
    // Started after Open, so that the query's own SELECT is not logged.
    StatementLog log(t.db());
    QScrollBar* bar = grid.View()->verticalScrollBar();
    for (int v = 0; v <= bar->maximum(); v += bar->pageStep()) {
        bar->setValue(v);
        grabRows(grid);
    }
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(q.RecNo(), 3000);
    EXPECT_TRUE(log.statements().isEmpty()) << log.statements().join('\n').toStdString();
}

TEST_F(GridFixture, MouseEventsReachTheWindowsHandlers) {
    TDBGridEh grid;
    grid.SetDataSource(&source);
    q.Open();
    showGrid(grid);
    int doubleClicks = 0;
    Qt::MouseButton pressed = Qt::NoButton;
    grid.OnDblClick = [&](TDBGridEh*) { ++doubleClicks; };
    grid.OnMouseDown = [&](TDBGridEh*, Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint&) {
        pressed = b;
    };
    // The events go to the viewport inside the grid, yet the handlers set on the grid must receive
    // them.
    QTest::mouseClick(grid.View()->viewport(), Qt::RightButton, {}, QPoint(20, 5));
    EXPECT_EQ(pressed, Qt::RightButton);
    doubleClickAt(grid, QPoint(20, grid.View()->viewport()->height() - 5));
    EXPECT_EQ(doubleClicks, 1);
}
