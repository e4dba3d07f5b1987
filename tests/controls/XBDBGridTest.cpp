/*
 * Opens a small table in a plain grid and checks titles, widths, money cells, shortened memo texts
 * and the memo pop-up, partly by comparing grabbed images. The fixture ties query, data source,
 * grid and one shared field array together before each test. A test then opens the query, shows
 * the grid and reads cells or sends clicks; showing comes after opening because the drawing itself
 * sets state that closing the query clears again.
 */
#include "controls/XBDBGrid.h"
#include "controls/FormMemo.h"
#include "core/XBQuery.h"
#include "platform/db/DataSource.h"
#include "tests/support/GridDriving.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The database is declared first and so destroyed last, after the query and the grid that use it.
struct PlainGridTest : ::testing::Test {
    TestDatabase t;
    TXBQuery q;
    TDataSource source;
    TXBDBGrid grid;
    TFieldsDataArray fields;
    void SetUp() override {
        t.exec("CREATE TABLE M (ID VARCHAR(10) COLLATE GBK, NOTE MEMO, FEE MONEY, COST MONEY)");
        // The two fees differ in sign alone, so their cells can be compared shape for shape.
        t.exec("INSERT INTO M VALUES ('A1', '第一行备注很长很长很长很长很长很长', 45.6, 7), ('A2', NULL, "
               "-45.6, 8)");
        for (const char* name : {"ID", "NOTE", "FEE", "COST"}) {
            TFieldsData e;
            e.FieldName = name;
            e.DisplayName = QStringLiteral("列") + name;
            e.DisplayWidth = 16;
            e.Visible = true;
            fields.push_back(e);
        }
        // Two characters are too few for the title 列ID, which gives the title test a column that
        // has to grow.
        fields[0].DisplayWidth = 2;
        fields[2].IsMoney = fields[3].IsMoney = true;
        fields[2].MoneyDigits = 9;
        fields[3].MoneyDigits = 0;
        grid.FieldsData = &fields;
        source.SetDataSet(&q);
        grid.SetDataSource(&source);
        q.XBQuerySetFieldsData(&fields);
        q.DBGride = &grid;
        q.SetSQL("SELECT ID, NOTE, FEE, COST FROM M");
    }
    // Crops one cell out of a grab of the rows. The field must have a column, since the lookup
    // result is dereferenced unchecked.
    QImage cell(const QString& field, int row) {
        const QImage rows = grabRows(grid);
        return rows.copy(grid.CellRect(*grid.ColumnByFieldName(field), row));
    }
};

// Black and red ink of the same shape read alike.
QImage withoutColour(QImage img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Red on white varies in green and blue alone: pure red (255,0,0) gives 0 like black,
            // and a half-covered edge (255,128,128) gives 128 like the grey (128,128,128).
            const int ink = std::min(c.green(), c.blue());
            img.setPixelColor(x, y, QColor(ink, ink, ink));
        }
    return img;
}
} // namespace

TEST_F(PlainGridTest, TheQueryAppliesTheFieldArrayOnceAfterItOpened) {
    q.XBQueryOpen();
    EXPECT_EQ(grid.ColumnByFieldName("NOTE")->Title(), "列NOTE");
    EXPECT_EQ(grid.ColumnByFieldName("FEE")->Width(), TDBGridEh::CharsToPixels(16));
    EXPECT_EQ(grid.FooterRowCount(), 0);
    showGrid(grid);
    EXPECT_TRUE(grid.FieldsApplied); // set by the drawing
    // A width narrower than its title (2 characters) shows the title whole.
    EXPECT_TRUE(cutTitles(*grid.View()->horizontalHeader()).isEmpty())
        << cutTitles(*grid.View()->horizontalHeader()).join('\n').toStdString();
    q.XBQueryClose();
    EXPECT_FALSE(grid.FieldsApplied);
}

TEST_F(PlainGridTest, MoneyCellsAreExactlyTheDigitCountAndRedWhenNegative) {
    q.XBQueryOpen();
    q.Last(); // the current row is drawn selected; compare two plain rows
    // Only the two compared rows exist so far. A third one, read by reopening the query, can take
    // the selection and leave rows 0 and 1 plain.
    t.exec("INSERT INTO M VALUES ('A3', NULL, 1, 1)");
    q.XBQueryClose();
    q.XBQueryOpen();
    q.Last();
    showGrid(grid);
    const QImage positive = cell("FEE", 0), negative = cell("FEE", 1);
    EXPECT_NE(positive, negative);
    // Equal shapes also mean that no minus sign is drawn: colour alone tells -45.6 from 45.6.
    EXPECT_EQ(withoutColour(positive), withoutColour(negative));
    // No digit cells at all with MoneyDigits 0: the cell is only its background.
    const QImage empty = cell("COST", 0);
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            ASSERT_EQ(empty.pixelColor(x, y), grid.Color()) << x << "," << y;
}

TEST_F(PlainGridTest, MemoTextsAreShortenedBeforeThreeDots) {
    const QFontMetrics fm(TDBGridEh::DefaultFont());
    // A null text still gives the dots.
    EXPECT_EQ(TXBDBGrid::ShortenedMemoText(QString(), fm, 80), "...");
    EXPECT_EQ(TXBDBGrid::ShortenedMemoText("ab", fm, 200), "a..."); // one character always goes
    const QString shown = TXBDBGrid::ShortenedMemoText("第一行备注很长很长很长很长", fm, 80);
    EXPECT_TRUE(shown.endsWith("..."));
    // The text without its dots must fit in what the dots and 2 pixels leave over: with dots 12
    // pixels wide, less than 66 of the 80.
    EXPECT_LT(fm.horizontalAdvance(shown.chopped(3)), 80 - 2 - fm.horizontalAdvance("..."));
}

TEST_F(PlainGridTest, AClickedMemoOpensThePopUpWhichClosesWithTheDataSet) {
    q.XBQueryOpen();
    showGrid(grid, 700, 200);
    int plainClicks = 0;
    // Adds 1 for a click reported on ID and 0 for other columns.
    grid.OnCellClick = [&](TXBDBGrid*, TColumnEh& c) { plainClicks += c.FieldName() == "ID"; };
    const QRect id = grid.CellRect(*grid.ColumnByFieldName("ID"), 0);
    QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, {}, id.center());
    EXPECT_EQ(plainClicks, 1);
    EXPECT_EQ(grid.PopupWindow(), nullptr);

    const QRect note = grid.CellRect(*grid.ColumnByFieldName("NOTE"), 0);
    QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, {}, note.center());
    TFormMemo* popup = grid.PopupWindow();
    // Stops the test here, because the lines below dereference the pointer.
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    // A stay-on-top window of the application, 461 by 161.
    EXPECT_EQ(popup->parentWidget(), nullptr);
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(popup->size(), QSize(461, 161));
    EXPECT_EQ(popup->windowTitle(), "列NOTE");
    EXPECT_EQ(popup->DBMemo1->toPlainText(), "第一行备注很长很长很长很长很长很长");
    // Typing goes into the record when it is saved.
    popup->DBMemo1->selectAll();
    QTest::keyClicks(popup->DBMemo1, "new");
    EXPECT_EQ(q.FieldByName("NOTE")->AsString(), "第一行备注很长很长很长很长很长很长");
    // The record must be in edit state before saving; the typed text reaches the field no earlier
    // than the save.
    q.XBQueryEdit();
    q.XBQuerySave();
    EXPECT_EQ(q.FieldByName("NOTE")->AsString(), "new");
    q.XBQueryClose();
    // The pop-up is hidden and unbound, not deleted, so the pointer can still be asked.
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(popup->BoundFieldName().isEmpty());
}
