/*
 * Drives a grid that remembers column widths and positions per user, form and grid name in a
 * database table, and checks its captions, footers, money cells, colours and cursor as well.
 * GridTest supplies the database and reads or writes layout rows directly; a GridWindow stands for
 * one opening of a window. A layout test saves rows, calls open(), show(), drags columns, calls
 * close() and then compares the rows or opens a second window. Passing an empty layout key
 * switches the storing off, so that widths come from the field array alone.
 */
#include "controls/XBNDBGrid.h"
#include "controls/MoneyCells.h"
#include "controls/SharedDialogs.h"
#include "core/SharedFunctions.h"
#include "core/XBQuery.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/DataSetModel.h"
#include "platform/system/Exceptions.h"
#include "tests/support/GridDriving.h"
#include "tests/support/StatementLog.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The SQL texts below spell this name out again, so a rename has to reach them too.
const QString kTable = QStringLiteral("SYS_CLIENT_DBGRID_TABLE");

// Describes a visible text field; number columns have to replace the DataType afterwards.
TFieldsData shownField(const QString& name, const QString& caption, int width = 0) {
    TFieldsData e;
    e.FieldName = name;
    e.DisplayName = caption;
    e.DisplayWidth = width;
    e.DataType = "C";
    e.Visible = true;
    return e;
}

// Tests address these entries by index, so the order counts: 2 is FEE, 3 is COST and 4 is NOTE.
TFieldsDataArray clientFields() {
    TFieldsDataArray f{shownField("ID", "编号", 16), shownField("NAME", "名称", 20),
                       shownField("FEE", "费用", 16), shownField("COST", "成本", 21),
                       shownField("NOTE", "备注", 20)};
    f[0].FooterValue = "合计:";
    f[1].FooterValue = "@Count";
    for (int i : {2, 3}) {
        f[i].DataType = "N";
        f[i].FooterValue = "@Sum";
        f[i].IsMoney = true;
        // FEE gets 9 digit cells and COST 12.
        f[i].MoneyDigits = i == 2 ? 9 : 12;
    }
    return f;
}

// A list window with one grid over a query, as the windows of the program set it up.
struct GridWindow {
    QWidget window;
    TXBQuery q{&window};
    TDataSource source;
    TXBNDBGrid* grid;
    // The grid and the query both point at this array. Loading a layout writes into it, for
    // example a saved width of 10 pixels turns DisplayWidth into 2, so each window holds its own
    // copy.
    TFieldsDataArray fields;

    explicit GridWindow(TFieldsDataArray f = clientFields(), const QString& key = "ClientForm",
                        const QString& gridName = "DBGrid1")
        : fields(std::move(f)) {
        auto* layout = new QVBoxLayout(&window);
        // The window owns the grid as its Qt parent, so nothing here deletes it.
        grid = new TXBNDBGrid(&window);
        // The object name is part of the key of the saved rows and keeps two grids of one form
        // apart.
        grid->setObjectName(gridName);
        layout->addWidget(grid);
        grid->KeepHundredRows = true;
        grid->LayoutFormName = key;
        grid->LayoutTableName = kTable;
        grid->LayoutDatabaseName = QStringLiteral("XBServerDataBase");
        grid->LayoutUserId = "U1";
        grid->LayoutHasOrder = true;
        grid->SetGridFieldsData(&fields);
        source.SetDataSet(&q);
        grid->SetDataSource(&source);
        q.XBQuerySetFieldsData(&fields);
        q.DBNGride = grid;
        q.SetSQL("SELECT ID, NAME, FEE, COST, NOTE FROM C");
    }
    void open() { q.XBQueryOpen(); }
    // Cell rectangles and drags need real geometry, hence the wait for exposure and the event
    // round. The height leaves room below the three records for the empty rows that a test looks
    // at.
    void show() {
        window.resize(900, 320);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        QApplication::processEvents();
    }
    // What the frame does when the window is destroyed.
    void close() { grid->SaveColumnLayout(); }
    // The name must belong to a column of the grid, as the pointer is not checked.
    TColumnEh& column(const QString& name) { return *grid->ColumnByFieldName(name); }
    // Lists the columns by their present index, hidden ones included.
    QStringList order() const {
        QStringList names;
        for (int i = 0; i < grid->ColumnCount(); ++i)
            names << grid->Columns(i)->FieldName();
        return names;
    }
};

struct GridTest : ::testing::Test {
    TestDatabase t;
    void SetUp() override {
        t.exec("CREATE TABLE C (ID VARCHAR(10) COLLATE GBK, NAME VARCHAR(20) COLLATE GBK, FEE MONEY, COST "
               "MONEY, "
               "NOTE VARCHAR(40) COLLATE GBK)");
        // The nulls and the negative fee serve the footers: FEE sums to 5678.5 - 45.6 + 0 =
        // 5632.9, and COST to 10 + 2.5 with the null left out.
        t.exec("INSERT INTO C VALUES ('A1', '甲', 5678.5, 10, 'x'), ('A2', '乙', -45.6, NULL, NULL), "
               "('A3', NULL, 0, 2.5, 'z')");
    }
    // Writes one layout row. A null field name is stored as NULL while "" is stored as an empty
    // text, so both kinds of nameless row can be made.
    void saveRow(const QString& field, double width, double order, const QString& user = "U1",
                 const QString& gridName = "DBGrid1") {
        t.db().Execute("INSERT INTO SYS_CLIENT_DBGRID_TABLE VALUES (?, 'ClientForm', ?, ?, ?, ?)",
                       {user, gridName, field.isNull() ? QVariant() : QVariant(field), width, order});
    }
    // The list position becomes the saved order, starting at 0.
    void saveLayout(const QList<std::pair<QString, double>>& widths) {
        for (int i = 0; i < widths.size(); ++i)
            saveRow(widths[i].first, widths[i].second, i);
    }
    // FIELD_NAME -> (FIELD_WIDTH, FIELD_ORDER) of one user and grid.
    QMap<QString, std::pair<double, double>> rows(const QString& user = "U1",
                                                  const QString& gridName = "DBGrid1") {
        // The form name is not part of the condition, and a field name that occurs twice keeps the
        // row read last.
        QMap<QString, std::pair<double, double>> out;
        TStatement st(t.db(), "SELECT FIELD_NAME, FIELD_WIDTH, FIELD_ORDER FROM SYS_CLIENT_DBGRID_TABLE "
                              "WHERE USE_ID = ? AND DBGRID_NAME = ?");
        st.Bind(1, user);
        st.Bind(2, gridName);
        while (st.Step())
            out.insert(st.Column(0).toString(), {st.Column(1).toDouble(), st.Column(2).toDouble()});
        return out;
    }
};

QColor pixel(const QImage& img, int x, int y) {
    return img.pixelColor(x, y);
}

// Nine money cells as the current row draws them in `cellRect` of the grid's rows.
QImage currentRowCells(TXBNDBGrid& g, const QRect& cellRect, const TMoneyDigits& digits, bool blank) {
    const QImage rows = grabRows(g);
    // The reference image has the size of the grabbed rows, so that cellRect means the same place
    // in both and the two crops can be compared directly. The selection colours are used because
    // the cells compared lie in row 0, which is current after opening.
    QImage expected(rows.size(), rows.format());
    expected.fill(Qt::white);
    QPainter p(&expected);
    p.setFont(g.View()->font());
    p.setBrush(g.palette().brush(QPalette::Active, QPalette::Highlight));
    p.setPen(g.palette().color(QPalette::Active, QPalette::HighlightedText));
    drawMoneyCells(p, cellRect, digits, blank, 9, cellRect.width());
    p.end();
    return expected.copy(cellRect);
}

} // namespace

TEST_F(GridTest, BuildSetsCaptionsVisibilityAndFootersFromTheFieldArray) {
    TFieldsDataArray f = clientFields();
    // -2 hides a column just as -1 does further down.
    f[4].DisplayWidth = -2;
    GridWindow w(f, QString());
    w.open();
    TXBNDBGrid& g = *w.grid;
    EXPECT_TRUE(g.ColumnsBuilt);
    EXPECT_TRUE(g.SetColWidthChange);
    EXPECT_EQ(w.column("NAME").Title(), "名称");
    EXPECT_FALSE(w.column("NOTE").Visible());
    // 16 characters come to 100 pixels.
    EXPECT_EQ(w.column("FEE").Width(), 100);
    // "@Sum" and "@Count" select a computed footer; other texts, such as that of ID, are shown as
    // they stand.
    EXPECT_EQ(w.column("FEE").Footer.ValueType, TFooterValueType::fvtSum);
    EXPECT_EQ(w.column("FEE").Footer.FieldName, "FEE");
    EXPECT_EQ(w.column("FEE").Footer.Alignment, Qt::AlignRight);
    EXPECT_EQ(w.column("NAME").Footer.ValueType, TFooterValueType::fvtCount);
    EXPECT_EQ(w.column("ID").Footer.ValueType, TFooterValueType::fvtStaticText);
    EXPECT_EQ(w.column("ID").Footer.Alignment, Qt::AlignLeft);
    EXPECT_EQ(g.FooterText("ID"), "合计:");
    EXPECT_EQ(g.FooterText("NAME"), "3"); // every record, the null name too
    EXPECT_EQ(g.FooterText("FEE"), "￥5,632.90");
    EXPECT_EQ(g.FooterText("COST"), "￥12.50");

    // A second call right after a build only clears the flag; a third builds again.
    w.q.FieldByName("NAME")->SetDisplayLabel("X");
    // The label X shows which call applies the array: it survives this one and gives way to 名称 in
    // the next.
    g.BuildGridColumns();
    EXPECT_FALSE(g.ColumnsBuilt);
    EXPECT_EQ(w.column("NAME").Title(), "X");
    g.BuildGridColumns();
    EXPECT_TRUE(g.ColumnsBuilt);
    EXPECT_EQ(w.column("NAME").Title(), "名称");

    // -1: no visible column; a fixed text of a number column is right-aligned.
    w.fields[1].DisplayWidth = -1;
    w.fields[2].FooterValue = "元";
    // open() and the calls above leave the flag set, and with it set the next call would merely
    // clear it. Resetting it by hand makes this call build.
    g.ColumnsBuilt = false;
    g.BuildGridColumns();
    EXPECT_FALSE(w.column("NAME").Visible());
    EXPECT_EQ(w.column("NAME").Width(), 0);
    EXPECT_EQ(w.column("FEE").Footer.ValueType, TFooterValueType::fvtStaticText);
    EXPECT_EQ(w.column("FEE").Footer.Alignment, Qt::AlignRight);
}

TEST_F(GridTest, AGridOfOneColumnIsMarkedBuiltWithoutChanges) {
    GridWindow w;
    w.q.SetSQL("SELECT NAME FROM C");
    // Even a saved width for NAME does not make a one-column grid take its caption or footer from
    // the field array; the title stays the field name.
    saveLayout({{"NAME", 200}, {"ID", 100}});
    w.open();
    EXPECT_TRUE(w.grid->ColumnsBuilt);
    EXPECT_EQ(w.column("NAME").Title(), "NAME");
    EXPECT_EQ(w.column("NAME").Footer.ValueType, TFooterValueType::fvtNon);
}

TEST_F(GridTest, FooterSumsReadMoneyTextsAndRoundBeyondEightDecimals) {
    t.exec("CREATE TABLE S (V VARCHAR(20) COLLATE GBK, W VARCHAR(20) COLLATE GBK, K VARCHAR(5))");
    // V adds up to 2.444444446, which rounds to 2.44444445. W reads the grouped texts as 1000 +
    // 2000.5, and the text without a number adds nothing.
    t.exec("INSERT INTO S VALUES ('0.444444446', '1,000', 'a'), ('2', '2,000.5', NULL), (NULL, '￥x', 'b')");
    TFieldsDataArray f{shownField("V", "v"), shownField("W", "w"), shownField("K", "k")};
    f[0].FooterValue = f[1].FooterValue = "@Sum";
    f[2].FooterValue = "@Count";
    f[2].FooterFormat = "共0条";
    GridWindow w(f, QString());
    w.q.SetSQL("SELECT V, W, K FROM S");
    w.open();
    EXPECT_EQ(w.grid->FooterText("V"), "2.44444445");
    EXPECT_EQ(w.grid->FooterText("W"), "3000.5");
    // The 0 in the footer format is the place of the count, and the null K counts as a record too.
    EXPECT_EQ(w.grid->FooterText("K"), "共3条");
    QString text = "old";
    GetFooterSumText(w.grid, "W", text);
    EXPECT_EQ(text, "3000.5");
    // An unknown field empties the text instead of leaving the former result in it.
    GetFooterSumText(w.grid, "NONE", text);
    EXPECT_EQ(text, "");
    // Sums follow posted records, not typing.
    w.q.First();
    w.q.Edit();
    w.q.FieldByName("W")->SetAsString("3,000");
    EXPECT_EQ(w.grid->FooterText("W"), "3000.5");
    // Posting replaces 1,000 by 3,000 in the first record: 3000 + 2000.5 = 5000.5.
    w.q.Post();
    EXPECT_EQ(w.grid->FooterText("W"), "5000.5");
}

TEST_F(GridTest, MoneyColumnsDrawDigitCellsInRowsFootersAndEmptyRows) {
    GridWindow w(clientFields(), QString());
    w.open();
    w.show();
    TXBNDBGrid& g = *w.grid;
    const QImage rows = grabRows(g);
    const QFontMetrics fm(g.View()->font());
    // A cell is one digit plus 4 pixels wide. Cells are counted from the right edge of the column,
    // so the positions below are multiples of this width.
    const int cell = fm.horizontalAdvance('0') + 4;
    const QColor red(255, 0, 0), green(0, 128, 0);

    // 5678.5: the red line between the 8 and the 5.
    const QRect r0 = g.CellRect(w.column("FEE"), 0);
    // The two rightmost cells hold the decimals, 5 and 0 of 5678.50, so the line stands two cells
    // in from the right. With cells of 10 pixels and a right edge at 100 that is x = 80.
    const int lineX = r0.x() + r0.width() - 2 * cell;
    EXPECT_EQ(pixel(rows, lineX, r0.center().y()), red);
    // Cell 1's green line stands on the grid line at the column's right edge, down to the row's
    // bottom line, which keeps the grid's colour; the text column's edge keeps the grid's too.
    const int edge = r0.x() + r0.width();
    // QRect::right() is x + width - 1, so this x lies one pixel outside the cell, on the grid
    // line.
    EXPECT_EQ(pixel(rows, edge, r0.center().y()), green);
    EXPECT_EQ(pixel(rows, edge, r0.bottom()), green);
    EXPECT_NE(pixel(rows, edge, r0.bottom() + 1), green);
    EXPECT_NE(pixel(rows, edge - 1, r0.center().y()), green);
    const QRect note0 = g.CellRect(w.column("NOTE"), 0);
    EXPECT_NE(pixel(rows, note0.x() + note0.width(), note0.center().y()), green);
    // -45.6: red digits. Cell 2 holds the "6".
    const QRect r1 = g.CellRect(w.column("FEE"), 1);
    bool redDigit = false;
    for (int x = r1.right() - 2 * cell + 1; x < r1.right() - cell; ++x)
        for (int y = r1.top(); y <= r1.bottom(); ++y) {
            const QColor c = pixel(rows, x, y);
            // Red ink, anti-aliased on white by the thin strokes of the Song face.
            redDigit |= c.red() > 150 && c.green() < c.red() - 80 && c.blue() < c.red() - 80;
        }
    EXPECT_TRUE(redDigit);
    // The empty rows below the last record are ruled too, without model rows.
    EXPECT_EQ(g.Model()->rowCount(), 3);
    // Row 5 lies past the last model row, 2, yet CellRect still gives its place.
    const QRect empty = g.CellRect(w.column("COST"), 5);
    EXPECT_EQ(pixel(rows, empty.x() + empty.width() - 2 * cell, empty.center().y()), red);
    EXPECT_EQ(pixel(rows, empty.x() + empty.width(), empty.center().y()), green);
    const QRect text = g.CellRect(w.column("NOTE"), 5);
    // At the same distance from its edge a text column has no line, so the ruling belongs to money
    // columns.
    EXPECT_NE(pixel(rows, text.x() + text.width() - 2 * cell, text.center().y()), red);
    // The footer of a money column.
    const QImage foot = grabFooter(g);
    const QRect f = g.FooterCellRect(w.column("FEE"));
    EXPECT_EQ(pixel(foot, f.x() + f.width() - 2 * cell, f.center().y()), red);
    EXPECT_EQ(pixel(foot, f.x() + f.width(), f.center().y()), green);
}

TEST_F(GridTest, ANarrowMoneyColumnShowsThatTheAmountOverflowed) {
    // 12345678.90 has ten digits, one more than the nine cells of FEE.
    t.exec("UPDATE C SET FEE = 12345678.9 WHERE ID = 'A1'");
    GridWindow w(clientFields(), QString());
    w.open();
    w.show();
    TXBNDBGrid& g = *w.grid;
    // One pixel below the 100 of its 16 characters; the column still has nine cells.
    w.column("FEE").SetWidth(99);
    const QRect cellRect = g.CellRect(w.column("FEE"), 0);
    const QFontMetrics fm(g.View()->font());
    // Compare with the cells drawn for nine hashes in the same rectangle.
    const TMoneyCellsLayout l =
        layoutMoneyCells(cellRect, moneyDigits(12345678.9).Digits, false, 9, cellRect.width(),
                         TMoneyCellCount::FitToWidth, fm.horizontalAdvance('0'), fm.height());
    // Checks first that the layout function itself reports the overflow, so that the image
    // comparison below rests on a known case.
    EXPECT_TRUE(l.Overflow);
    EXPECT_EQ(l.Cells.size(), 9u);
    TMoneyDigits hashes;
    // One hash for each of the nine cells.
    hashes.Digits = "#########";
    EXPECT_EQ(grabRows(g).copy(cellRect), currentRowCells(g, cellRect, hashes, false));
}

TEST_F(GridTest, AMoneyColumnOverAnEmptyTextShowsOnlyTheRuledCells) {
    t.exec("UPDATE C SET NOTE = '' WHERE ID = 'A1'");
    TFieldsDataArray fields = clientFields();
    // NOTE is a text field, and its empty value has no amount to draw. The expected image
    // therefore passes blank with empty digits: lines, but no figures.
    fields[4].IsMoney = true;
    fields[4].MoneyDigits = 9;
    GridWindow w(fields, QString());
    w.open();
    w.show();
    TXBNDBGrid& g = *w.grid;
    const QRect cellRect = g.CellRect(w.column("NOTE"), 0);
    EXPECT_EQ(grabRows(g).copy(cellRect), currentRowCells(g, cellRect, TMoneyDigits(), true));
}

TEST_F(GridTest, WidthChangesOfOneCharacterAreNotStored) {
    saveLayout({{"ID", 100}, {"NAME", 130}, {"FEE", 100}, {"COST", 131}, {"NOTE", 130}});
    {
        GridWindow w;
        w.open();
        w.show();
        EXPECT_EQ(w.column("ID").Width(), 100);
        // 4 pixels are less than one character, 16 of which take 100 pixels. The column does
        // follow the drag on screen, but the close must not write it.
        dragColumnWidth(*w.grid, w.column("ID"), 104);
        EXPECT_EQ(w.column("ID").Width(), 104);
        // The log starts after the drag, so it holds just what the close runs.
        StatementLog log(t.db());
        w.close();
        EXPECT_TRUE(log.matching("UPDATE").isEmpty() && log.matching("INSERT").isEmpty());
    }
    EXPECT_EQ(rows()["ID"].first, 100);
    {
        GridWindow w;
        w.open();
        w.show();
        dragColumnWidth(*w.grid, w.column("ID"), 110);
        w.close();
    }
    const auto saved = rows();
    EXPECT_EQ(saved["ID"].first, 110);
    // The undragged columns keep their saved numbers when another width is stored.
    EXPECT_EQ(saved["NAME"].first, 130);
    EXPECT_EQ(saved["COST"].first, 131);
}

TEST_F(GridTest, MovingAColumnStoresEveryPositionAndTheNextOpeningShowsThem) {
    saveLayout({{"ID", 100}, {"NAME", 130}, {"FEE", 100}, {"COST", 131}, {"NOTE", 130}});
    {
        GridWindow w;
        w.open();
        w.show();
        dragColumnTo(*w.grid, w.column("NOTE"), 0);
        EXPECT_EQ(w.order(), QStringList({"NOTE", "ID", "NAME", "FEE", "COST"}));
        dragColumnWidth(*w.grid, w.column("NAME"), 200);
        StatementLog log(t.db());
        w.close();
        // Bringing the last column to the front shifts the other four by one, so all five rows
        // have a new order, although one width alone has changed.
        EXPECT_EQ(log.matching("UPDATE").size(), 5);
    }
    const auto saved = rows();
    EXPECT_EQ(saved["NOTE"].second, 0);
    EXPECT_EQ(saved["ID"].second, 1);
    EXPECT_EQ(saved["COST"].second, 4);
    EXPECT_EQ(saved["NAME"].first, 200);
    GridWindow again;
    again.open();
    EXPECT_EQ(again.order(), QStringList({"NOTE", "ID", "NAME", "FEE", "COST"}));
    EXPECT_EQ(again.column("NAME").Width(), 200);
    EXPECT_EQ(again.column("COST").Width(), 131);
}

TEST_F(GridTest, SavedWidthsAtTheEdgesHideColumnsOrDropTheirRows) {
    // 10 and 9 pixels stand on the two sides of the limit below which a row is dropped. NOTE gets
    // no row on purpose.
    saveLayout({{"ID", 100}, {"NAME", 10}, {"FEE", 9}, {"COST", 131}});
    saveRow(QString(), 80, 5);
    saveRow("", 80, 6);
    GridWindow w;
    w.open();
    // 10 pixels: the field stays (2 characters) but its column is hidden with width 0.
    EXPECT_EQ(w.fields[1].DisplayWidth, 2);
    EXPECT_TRUE(w.q.FieldByName("NAME")->Visible());
    EXPECT_FALSE(w.column("NAME").Visible());
    EXPECT_EQ(w.column("NAME").Width(), 0);
    // 9 pixels: the row is deleted and the field hidden.
    EXPECT_FALSE(rows().contains("FEE"));
    EXPECT_FALSE(w.column("FEE").Visible());
    // No saved row: hidden in a grid with a saved layout. Rows without a name are ignored.
    EXPECT_FALSE(w.column("NOTE").Visible());
    // Qt treats a null QString as equal to "", so this covers both nameless rows.
    EXPECT_FALSE(w.grid->SavedNames.contains(""));
    // FEE is still in the list although its row is gone from the table.
    EXPECT_EQ(w.grid->SavedNames.size(), 4);
}

TEST_F(GridTest, ANarrowColumnIsRecordedAtEveryWidthChange) {
    saveLayout({{"ID", 60}, {"NAME", 130}});
    GridWindow w;
    w.open();
    w.show();
    // A saved width is turned into whole characters when it is loaded, so the 60 pixels come back
    // as 63.
    EXPECT_EQ(w.column("ID").Width(), 63); // 10 characters
    dragColumnWidth(*w.grid, w.column("ID"), 62);
    // SavedWidths holds texts and runs parallel to SavedNames: the same index means the same
    // field.
    EXPECT_EQ(w.grid->SavedWidths[w.grid->SavedNames.indexOf("ID")], "62");
    w.close();
    // A single pixel less than shown is stored here, whereas 4 pixels on a column of 100 are not.
    EXPECT_EQ(rows()["ID"].first, 62);
}

TEST_F(GridTest, UntouchedColumnsKeepTheirWidthsOverOpenAndCloseCycles) {
    saveLayout({{"ID", 103}, {"NAME", 117}, {"FEE", 100}, {"COST", 133}, {"NOTE", 77}});
    const auto before = rows();
    QList<int> shown;
    for (int cycle = 0; cycle < 5; ++cycle) {
        GridWindow w;
        w.open();
        w.show();
        shown << w.column("ID").Width();
        // FEE alternates between 160 and 100, so each cycle has a real change to store. Were the
        // other columns stored again from their rounded widths, they would drift from cycle to
        // cycle.
        dragColumnWidth(*w.grid, w.column("FEE"), cycle % 2 ? 100 : 160);
        w.close();
    }
    const auto after = rows();
    for (const QString& name : {"ID", "NAME", "COST", "NOTE"})
        EXPECT_EQ(after[name], before[name]) << name.toStdString();
    // Five copies of the first width: the column must look the same at each opening.
    EXPECT_EQ(shown, QList<int>(5, shown[0]));

    // Starting from no layout at all: the first store writes what the operator saw.
    t.exec("DELETE FROM SYS_CLIENT_DBGRID_TABLE");
    QList<std::pair<double, double>> noteRows;
    for (int cycle = 0; cycle < 5; ++cycle) {
        GridWindow w;
        w.open();
        w.show();
        dragColumnWidth(*w.grid, w.column("FEE"), cycle % 2 ? 100 : 160);
        w.close();
        noteRows << rows()["NOTE"];
    }
    // Without saved rows NOTE appears at its 20 characters, and that is the width the first store
    // must write.
    EXPECT_EQ(noteRows[0].first, TDBGridEh::CharsToPixels(20));
    const QList<std::pair<double, double>> same(5, noteRows[0]);
    EXPECT_EQ(noteRows, same);
}

TEST_F(GridTest, ResettingTheUsersLayoutAsksAndTakesEffectAtTheNextOpening) {
    saveLayout({{"ID", 100}, {"NAME", 200}, {"FEE", 100}, {"COST", 131}, {"NOTE", 130}});
    // A row of another user, which the reset of U1 has to leave alone.
    saveRow("ID", 150, 0, "U2");
    {
        GridWindow w;
        // The reset is not tied to the mouse by the grid here; the test connects it to the right
        // button as a window would.
        w.grid->OnMouseDown = [&](TDBGridEh*, Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint&) {
            if (b == Qt::RightButton) w.grid->ResetUserColumnLayout();
        };
        w.open();
        w.show();
        // The answer is queued before the click, because the question comes up while the click is
        // being handled. No must leave the five rows in place.
        t.messages.answer(ui::MsgResult::No);
        QTest::mouseClick(w.grid->View()->viewport(), Qt::RightButton, {}, QPoint(30, 8));
        EXPECT_EQ(rows().size(), 5);
        t.messages.expect({"是否恢复默认显示设置 ?"});
        t.messages.clear();
        t.messages.answer(ui::MsgResult::Yes);
        QTest::mouseClick(w.grid->View()->viewport(), Qt::RightButton, {}, QPoint(30, 8));
        EXPECT_EQ(t.messages.texts(), QStringList({"是否恢复默认显示设置 ?", "请关闭窗口后再重新打开"}));
        EXPECT_TRUE(rows().isEmpty());
        EXPECT_EQ(rows("U2").size(), 1);
        EXPECT_TRUE(w.grid->LayoutReset);
        EXPECT_EQ(w.column("NAME").Width(), 200); // the columns stay as they are
        // After a reset even a large width change is not written. Otherwise the close would bring
        // back the layout just deleted.
        dragColumnWidth(*w.grid, w.column("ID"), 180);
        StatementLog log(t.db());
        w.close();
        EXPECT_TRUE(log.statements().isEmpty());
    }
    GridWindow again;
    again.open();
    // With its row gone, NAME returns from the saved 200 pixels to its 20 characters.
    EXPECT_EQ(again.column("NAME").Width(), TDBGridEh::CharsToPixels(20));
    EXPECT_TRUE(again.column("NOTE").Visible());
}

TEST_F(GridTest, AGridWithoutLayoutKeyRunsNoLayoutStatement) {
    saveLayout({{"ID", 100}, {"NAME", 200}});
    // Started after saveLayout, whose own inserts name the table and would otherwise be found in
    // the log.
    StatementLog log(t.db());
    {
        GridWindow w(clientFields(), QString());
        w.open();
        w.show();
        dragColumnWidth(*w.grid, w.column("ID"), 180);
        dragColumnTo(*w.grid, w.column("FEE"), 0);
        // Without a key the reset does not even ask, as the check for shown messages confirms.
        w.grid->ResetUserColumnLayout();
        w.grid->ResetAllUsersColumnLayout();
        w.grid->DeleteFieldColumnLayout("ID");
        w.close();
        EXPECT_EQ(w.column("NAME").Width(), TDBGridEh::CharsToPixels(20));
    }
    EXPECT_TRUE(log.matching(kTable).isEmpty()) << log.matching(kTable).join('\n').toStdString();
    EXPECT_TRUE(t.messages.shown().empty());
}

TEST_F(GridTest, TwoGridsOfOneWindowKeepTheirOwnRows) {
    {
        // User and form key are the same for both windows; the grid name alone separates their
        // rows.
        GridWindow one(clientFields(), "ClientForm", "DBGrid1");
        GridWindow two(clientFields(), "ClientForm", "DBGrid2");
        one.open();
        two.open();
        one.show();
        two.show();
        dragColumnWidth(*one.grid, one.column("ID"), 160);
        dragColumnWidth(*two.grid, two.column("ID"), 70);
        one.close();
        two.close();
    }
    EXPECT_EQ(rows("U1", "DBGrid1")["ID"].first, 160);
    EXPECT_EQ(rows("U1", "DBGrid2")["ID"].first, 70);
    GridWindow again(clientFields(), "ClientForm", "DBGrid2");
    again.open();
    EXPECT_EQ(again.column("ID").Width(), 69); // 70 px is 11 characters
}

TEST_F(GridTest, ResettingAllUsersDropsTheListsWithoutAQuestion) {
    saveLayout({{"ID", 100}, {"NAME", 200}});
    saveRow("ID", 150, 0, "U2");
    GridWindow w;
    w.open();
    w.show();
    w.grid->ResetAllUsersColumnLayout();
    EXPECT_TRUE(t.messages.shown().empty());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(rows("U2").isEmpty());
    EXPECT_TRUE(w.grid->LayoutReset);
    // Unlike the reset for one user, this one also forgets the build and the lists in memory.
    EXPECT_FALSE(w.grid->ColumnsBuilt);
    EXPECT_FALSE(w.grid->LayoutListsExist());
    // Width changes are normally recorded in the lists, so a drag after they are dropped must
    // neither fail nor fill them again.
    dragColumnWidth(*w.grid, w.column("ID"), 180);
    EXPECT_TRUE(w.grid->SavedWidths.isEmpty()); // nothing is followed without lists
}

// A missing layout table, and a grid that keeps a layout but names no connection for it.
TEST_F(GridTest, LayoutTableFailuresAreReportedOrRaised) {
    // The table is dropped in the second pass, so the first, which merely clears the connection
    // name of its own window, still finds it.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "no table" : "no connection");
        GridWindow w;
        w.open();
        if (named)
            t.exec("DROP TABLE SYS_CLIENT_DBGRID_TABLE");
        else
            w.grid->LayoutDatabaseName.clear();
        w.grid->DeleteFieldColumnLayout("ID");
        EXPECT_EQ(t.messages.last(), "隐藏字段删除过程发生错误");
        t.messages.answer(ui::MsgResult::Yes);
        w.grid->ResetUserColumnLayout();
        t.messages.expect({"是否恢复默认显示设置 ?", "恢复默认显示设置过程发生错误"});
        // A failed reset must not count as done, since LayoutReset keeps the close from storing
        // the layout.
        EXPECT_FALSE(w.grid->LayoutReset);
        w.grid->SavedWidths.clear();
        // The direct load lets the error through, while the two calls above turn it into a
        // message.
        EXPECT_THROW(w.grid->LoadSavedColumnLayout(), EDatabaseError);
    }
}

TEST_F(GridTest, FocusColourAndCellAttributesColourTheCells) {
    GridWindow w(clientFields(), QString());
    auto* other = new QLineEdit(&w.window);
    w.window.layout()->addWidget(other);
    w.grid->FocusColorChange = true;
    w.grid->ColorOnFocus = QColor(0, 255, 255);
    w.grid->SetColor(Qt::white);
    w.grid->OnApplyCellAttr = [&](TXBNDBGrid*, TField* f, QPainter& canvas, const TGridDrawState& s) {
        // The text is read for the row being drawn, not for the current record. 乙 is in row 1, so
        // the ID cell of that row alone turns yellow.
        if (f->FieldName() == "ID" && w.q.CellText(s.Row, w.q.FieldByName("NAME")) == "乙")
            canvas.setBrush(QColor(255, 255, 0));
    };
    w.open();
    w.show();
    other->setFocus();
    QApplication::processEvents();
    // Tab moves the focus from the line edit to the grid, which then takes its focus colour.
    QTest::keyClick(other, Qt::Key_Tab);
    EXPECT_TRUE(w.grid->hasFocus());
    EXPECT_EQ(w.grid->Color(), QColor(0, 255, 255));
    other->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.grid->Color(), QColor(Qt::white));

    // Grabbed after the focus has left, so that ordinary cells are white again.
    const QImage img = grabRows(*w.grid);
    const QRect yellow = w.grid->CellRect(w.column("ID"), 1);
    EXPECT_EQ(pixel(img, yellow.right() - 1, yellow.bottom() - 1), QColor(255, 255, 0));
    // Row 2 serves as the plain cell because row 0 is current and drawn as selected. The pixel
    // near the corner keeps clear of the text.
    const QRect plain = w.grid->CellRect(w.column("ID"), 2);
    EXPECT_EQ(pixel(img, plain.right() - 1, plain.bottom() - 1), QColor(Qt::white));
}

TEST_F(GridTest, TheCursorStaysWhereTheDatasetPutsItWhenRowsComeAndGo) {
    t.exec("CREATE TABLE K (ID VARCHAR(10) PRIMARY KEY, FEE MONEY) WITHOUT ROWID;"
           "INSERT INTO K VALUES ('A1',1),('A2',2),('A3',3),('A4',4)");
    TFieldsDataArray f{shownField("ID", "编号"), shownField("FEE", "费用")};
    f[1].DataType = "N";
    f[1].FooterValue = "@Sum";
    GridWindow w(f, QString());
    w.q.SetTableName("K");
    w.q.SetCachedUpdates(true);
    TUpdateSQL update;
    w.q.SetUpdateObject(&update);
    w.open();
    w.show();
    // Without A2 as the current record the delete would hit another row and the checks below would
    // mean nothing.
    ASSERT_TRUE(w.q.Locate("ID", "A2"));
    // Lets the delete run without a question.
    w.q.NoAskDelete = true;
    w.q.XBQueryDelete(); // the next row becomes current, and the grid follows
    EXPECT_EQ(w.q.FieldByName("ID")->AsString(), "A3");
    // A2 stood in row 1; once it is gone A3 moves up into that row, so the view index stays 1
    // while the record changes.
    EXPECT_EQ(w.grid->View()->currentIndex().row(), 1);
}

// Dictionary widths narrower than their titles (性别 at 4 characters is 25 px): the column shows
// its title whole; a width the operator left stays, and a hidden column keeps no width.
TEST_F(GridTest, AColumnWidthFromTheDictionaryShowsItsTitleAndASavedWidthStays) {
    TFieldsDataArray f{shownField("ID", "用户编号", 4), shownField("NAME", "性别", 4),
                       shownField("FEE", "费用", 16), shownField("COST", "产品类别", 2),
                       shownField("NOTE", "备注", -1)};
    {
        GridWindow w(f, QString());
        w.open();
        w.show();
        EXPECT_GT(w.column("NAME").Width(), TDBGridEh::CharsToPixels(4));
        // 16 characters are enough for the title 费用, so this width is not enlarged.
        EXPECT_EQ(w.column("FEE").Width(), TDBGridEh::CharsToPixels(16));
        EXPECT_EQ(w.column("NOTE").Width(), 0);
        EXPECT_TRUE(cutTitles(*w.grid->View()->horizontalHeader()).isEmpty())
            << cutTitles(*w.grid->View()->horizontalHeader()).join('\n').toStdString();
    }
    // These widths come back unchanged, 25 pixels being exactly 4 characters and 100 being 16.
    saveLayout({{"ID", 25}, {"NAME", 131}, {"FEE", 100}, {"COST", 50}});
    GridWindow w(f);
    w.open();
    w.show();
    // The title 用户编号 needs more than 25 pixels, yet a saved width is not widened for it.
    EXPECT_EQ(w.column("ID").Width(), 25);
    EXPECT_EQ(w.column("COST").Width(), 50);
    EXPECT_EQ(w.column("NAME").Width(), 131);
}
