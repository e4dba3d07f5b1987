// Editing on the report canvas with the mouse and through its operations: new tables, splits and
// merges, dragged edges, the in-place editor and the selection rules.
#include "platform/report/TextLayout.h"
#include "reports/NewTableForm.h"
#include "reports/ReportControl.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

class CanvasEditing : public ::testing::Test {
protected:
    CanvasEditing() { showActive(&canvas); }
    ~CanvasEditing() override { ui::clearModalScripts(); }

    TReportCell* cell(size_t line, size_t column) {
        return canvas.Template().Lines[line]->Cells[column].get();
    }
    std::vector<int> widths(size_t line) {
        std::vector<int> out;
        for (const auto& c : canvas.Template().Lines[line]->Cells)
            out.push_back(c->Width);
        return out;
    }
    int lineWidth(size_t line) {
        int w = 0;
        for (int x : widths(line))
            w += x;
        return w;
    }
    QPoint middleOf(const TReportCell* c) { return c->CellBox.ToRect().center(); }
    // The last pixel column inside a cell's right edge (the edge itself is the next cell's).
    int edgeOf(const TReportCell* c) { return c->CellBox.Right - 1; }
    void click(const QPoint& at, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(&canvas, Qt::LeftButton, keys, at);
    }
    // The in-place editor a click on the cell opens.
    QTextEdit* editorOn(const TReportCell* c) {
        click(middleOf(c));
        return canvas.InlineEditor();
    }
    void drag(const QPoint& from, const QPoint& to) {
        QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(&canvas, QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
        QTest::mouseMove(&canvas, to);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, to);
    }
    void select(std::initializer_list<std::pair<size_t, size_t>> cells) {
        canvas.ClearSelection();
        for (auto [l, c] : cells)
            canvas.Select(cell(l, c));
    }

    MessageAnswers messages;
    TReportControl canvas;
};

TEST_F(CanvasEditing, TheNewTableDialogTakesDigitsOnlyAndItsDefaultsMakeTenLinesOfSixCells) {
    ui::pushModalScript([](ui::TForm* f) {
        auto* form = static_cast<TfrmNewTable*>(f);
        showActive(f);
        focusTo(form->Edit1);
        form->Edit1->end(false);
        typeText(form->Edit1, "ab-");
        EXPECT_EQ(form->Edit1->text(), "10");
        QTest::mouseClick(f->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        return -1;
    });
    TfrmNewTable form;
    ASSERT_EQ(form.showModal(), ui::mrOk);
    canvas.NewTable(form.ColumnCount(), form.LineCount());

    const TReportTemplate& t = canvas.Template();
    ASSERT_EQ(t.Lines.size(), 10u);
    const int expected = RoundHalfUp((t.PageWidth - t.LeftMarginPx - t.RightMarginPx) / 6.0);
    for (size_t l = 0; l < 10; ++l)
        EXPECT_EQ(widths(l), std::vector<int>(6, expected)) << l;
    EXPECT_EQ(cell(0, 0)->Left, t.LeftMarginPx);
    EXPECT_EQ(t.Lines[1]->Top, t.Lines[0]->Top + t.Lines[0]->Height());

    canvas.NewTable(3, 3);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "警告");
    EXPECT_EQ(messages.last(), "关闭正在编辑的报表后，才能建立新表格。");
    EXPECT_EQ(t.Lines.size(), 10u);
}

TEST_F(CanvasEditing, SplittingACellMakesColumnsOfAtLeastTwelvePixels) {
    canvas.NewTable(2, 1);
    cell(0, 0)->SetWidth(50);
    canvas.Relayout();
    const int second = cell(0, 1)->Width;
    select({{0, 0}});
    canvas.VSplitCell(6);
    // 50 / 12 rounded gives four parts; the rest goes to the part right of the split cell.
    EXPECT_EQ(widths(0), (std::vector<int>{12, 14, 12, 12, second}));
}

TEST_F(CanvasEditing, MergesKeepOneColumnRangeAndJoinTheTextsDownwards) {
    canvas.NewTable(3, 3);
    cell(0, 0)->SetText("甲");
    cell(0, 1)->SetText("乙");
    const int total = lineWidth(0);
    select({{0, 0}, {0, 1}});
    canvas.CombineCells();
    ASSERT_EQ(canvas.Template().Lines[0]->Cells.size(), 2u);
    EXPECT_EQ(cell(0, 0)->Text, "甲"); // the second cell's text is lost
    EXPECT_EQ(lineWidth(0), total);

    cell(1, 2)->SetText("上");
    cell(2, 2)->SetText("下");
    select({{1, 2}, {2, 2}});
    canvas.CombineCells();
    TReportCell* master = cell(1, 2);
    EXPECT_EQ(master->Text, "上下");
    ASSERT_EQ(master->MergedCells.size(), 1u);
    EXPECT_EQ(master->MergedCells[0], cell(2, 2));
    EXPECT_EQ(canvas.Selection(), std::vector<TReportCell*>{master});

    // An L: the lines span different columns, so nothing changes.
    select({{1, 0}, {1, 1}, {2, 0}});
    canvas.CombineCells();
    EXPECT_EQ(canvas.Template().Lines[1]->Cells.size(), 3u);
    EXPECT_TRUE(cell(2, 0)->MergeMaster == nullptr);

    // A block merged down to the last line grows into a line added below it.
    canvas.ClearSelection();
    canvas.AddLine();
    ASSERT_EQ(canvas.Template().Lines.size(), 4u);
    EXPECT_EQ(master->MergedCells.size(), 2u);
    EXPECT_EQ(cell(3, 2)->MergeMaster, master);
    EXPECT_GE(master->CellBox.Bottom, canvas.Template().Lines[3]->Top + canvas.Template().Lines[3]->Height());

    // Splitting the block gives plain cells again; deleting a whole line closes the gap.
    select({{1, 2}});
    canvas.SplitCell();
    EXPECT_TRUE(master->MergedCells.empty());
    EXPECT_TRUE(cell(2, 2)->MergeMaster == nullptr);
    const int secondTop = canvas.Template().Lines[1]->Top;
    select({{0, 0}, {0, 1}});
    canvas.DeleteCell();
    EXPECT_EQ(canvas.Template().Lines.size(), 3u);
    EXPECT_EQ(canvas.Template().Lines[0]->Top, canvas.Template().TopMarginPx);
    EXPECT_LT(canvas.Template().Lines[0]->Top, secondTop);
    EXPECT_EQ(canvas.LastSelectedCell(), nullptr);
}

TEST_F(CanvasEditing, DraggingAColumnEdgeMovesItOnEveryLineWithinItsLimits) {
    canvas.NewTable(3, 3);
    const int total = lineWidth(0);
    const int edge = cell(0, 0)->CellBox.Right;
    const int y = middleOf(cell(1, 0)).y();
    drag(QPoint(edgeOf(cell(1, 0)), y), QPoint(edge + 20, y));
    for (size_t l = 0; l < 3; ++l) {
        EXPECT_EQ(cell(l, 0)->CellBox.Right, edge + 20) << l;
        EXPECT_EQ(lineWidth(l), total) << l;
    }
    EXPECT_TRUE(canvas.Selection().empty());

    // No nearer than 10 pixels to the cell's left edge, nor to the neighbour's right edge.
    const int left = cell(0, 0)->Left;
    drag(QPoint(edgeOf(cell(1, 0)), y), QPoint(left - 50, y));
    EXPECT_EQ(cell(0, 0)->Width, 10);
    const int neighbourRight = cell(2, 1)->CellBox.Right;
    drag(QPoint(edgeOf(cell(1, 0)), y), QPoint(neighbourRight + 80, y));
    EXPECT_EQ(cell(2, 0)->CellBox.Right, neighbourRight - 10);
    EXPECT_EQ(cell(2, 1)->Width, 10);
    EXPECT_EQ(lineWidth(2), total);

    // A line's bottom edge: the line gets taller, never lower than its text.
    const int lineTop = canvas.Template().Lines[0]->Top;
    const int bottom = cell(0, 1)->CellBox.Bottom;
    const int x = middleOf(cell(0, 1)).x();
    drag(QPoint(x, bottom - 1), QPoint(x, bottom + 30));
    EXPECT_EQ(canvas.Template().Lines[0]->Height(), bottom + 30 - lineTop);
    drag(QPoint(x, bottom + 29), QPoint(x, lineTop));
    EXPECT_EQ(canvas.Template().Lines[0]->Height(), canvas.Template().Lines[0]->MinHeight);
}

// A press on a zoomed canvas only brings it back to 100; a double click on a cell beside its text
// edits that cell with nothing selected.
TEST_F(CanvasEditing, APressWhileZoomedOnlyUnzoomsAndADoubleClickEditsWithNothingSelected) {
    canvas.NewTable(3, 2);
    canvas.SetZoom(50);
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(canvas.width() / 2, canvas.height() / 2));
    EXPECT_EQ(canvas.Zoom(), 100);
    EXPECT_TRUE(canvas.Selection().empty());
    EXPECT_EQ(canvas.InlineEditor(), nullptr);

    select({{0, 0}, {1, 1}});
    TReportCell* target = cell(1, 2);
    // Between the cell's left edge and its text: the canvas, not the editor, takes both clicks.
    const QPoint at(target->CellBox.Left + 3, middleOf(target).y());
    QTest::mouseDClick(canvas.windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_NE(canvas.InlineEditor(), nullptr);
    EXPECT_EQ(canvas.EditingCell(), target);
    EXPECT_TRUE(canvas.Selection().empty());
}

TEST_F(CanvasEditing, AClickSelectsAndOpensTheEditorWhoseTypingGrowsTheCell) {
    canvas.NewTable(3, 2);
    // A band drawn from a cell takes every cell it touches; Shift keeps the selection.
    drag(middleOf(cell(0, 0)), middleOf(cell(1, 1)));
    EXPECT_EQ(canvas.Selection().size(), 4u);
    for (auto [l, c] : {std::pair<size_t, size_t>{0, 0}, {0, 1}, {1, 0}, {1, 1}})
        EXPECT_TRUE(canvas.IsSelected(cell(l, c))) << l << c;
    click(middleOf(cell(1, 2)), Qt::ShiftModifier);
    EXPECT_EQ(canvas.Selection().size(), 5u);

    TReportCell* target = cell(0, 1);
    click(middleOf(target));
    EXPECT_EQ(canvas.Selection(), std::vector<TReportCell*>{target});
    ASSERT_NE(canvas.InlineEditor(), nullptr);
    EXPECT_EQ(canvas.EditingCell(), target);
    const int height = canvas.Template().Lines[0]->Height();
    typeText(canvas.InlineEditor(), QString(60, QChar(0x6c49)));
    EXPECT_EQ(target->Text, QString(60, QChar(0x6c49)));
    EXPECT_GT(canvas.Template().Lines[0]->Height(), height);
    EXPECT_EQ(canvas.InlineEditor()->geometry().topLeft(), target->TextBox.ToRect().topLeft());
    EXPECT_EQ(canvas.InlineEditor()->height(), target->TextBox.Height());
    EXPECT_GT(canvas.Template().Lines[1]->Top, canvas.Template().Lines[0]->Top + height);

    // A click elsewhere ends the editing; on a cell narrower than 11 it only selects.
    cell(1, 0)->SetWidth(7);
    canvas.Relayout();
    click(middleOf(cell(1, 0)));
    EXPECT_EQ(canvas.InlineEditor(), nullptr);
    EXPECT_EQ(canvas.Selection(), std::vector<TReportCell*>{cell(1, 0)});
    EXPECT_EQ(target->Text, QString(60, QChar(0x6c49)));
}

// The editor grows with its cell line by line: on the text box, as wide as the cell's text, the
// cell's lines in it, no scroll bar, the first line in view.
TEST_F(CanvasEditing, TheEditorGrowsWithItsCellAndKeepsItsFirstLineInView) {
    canvas.NewTable(6, 3);
    TReportCell* target = cell(1, 2);
    QTextEdit* editor = editorOn(target);
    ASSERT_NE(editor, nullptr);
    const int textWidth = target->Width - 2 * target->TextInset;
    const QFont font = target->Font.ToQFont();
    const auto shownLines = [&] {
        int n = 0;
        for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next())
            n += b.layout()->lineCount();
        return n;
    };
    const auto expectFits = [&](const std::string& after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(editor->geometry(),
                  QRect(target->TextBox.Left, target->TextBox.Top, textWidth, target->TextBox.Height()));
        EXPECT_EQ(editor->viewport()->width(), textWidth);
        EXPECT_FALSE(editor->verticalScrollBar()->isVisible());
        EXPECT_EQ(editor->verticalScrollBar()->value(), 0);
        EXPECT_EQ(editor->cursorForPosition(QPoint(1, 1)).blockNumber(), 0);
        EXPECT_GE(editor->cursorRect(QTextCursor(editor->document())).top(), 0);
        EXPECT_LE(editor->cursorRect().bottom(), editor->viewport()->height());
        // The lines the cell prints are the lines the editor shows.
        EXPECT_EQ(shownLines() * prn::textLineHeight(font), target->TextBox.Height());
        EXPECT_EQ(int(prn::wrapText(font, target->Text, textWidth).size()) +
                      (target->Text.endsWith("\r\n") ? 1 : 0),
                  shownLines());
    };
    const int lineTop = canvas.Template().Lines[2]->Top;
    const QString lines[] = {"第一行", "第二行的文字比一行宽得多", "third line wraps between words",
                             "第四行"};
    for (const QString& line : lines) {
        typeText(editor, line);
        expectFits(line.toStdString());
        QTest::keyClick(editor, Qt::Key_Return);
        expectFits("a line break after " + line.toStdString());
    }
    EXPECT_EQ(target->Text,
              "第一行\r\n第二行的文字比一行宽得多\r\nthird line wraps between words\r\n第四行\r\n");
    EXPECT_GE(shownLines(), 7);
    EXPECT_GT(canvas.Template().Lines[2]->Top, lineTop + 5 * prn::textLineHeight(font));
    // Lines taken away: the cell and the editor shrink together.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(editor, Qt::Key_Backspace);
    expectFits("backspaces");
}

// A cell split while it is edited: the next key puts the editor on its narrower text box, its
// text broken there as the cell breaks it.
TEST_F(CanvasEditing, TheEditorOfACellSplitWhileEditedTakesItsNewWidth) {
    canvas.NewTable(3, 2);
    TReportCell* target = cell(0, 1);
    QTextEdit* editor = editorOn(target);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(canvas.Selection(), std::vector<TReportCell*>{target});
    const int before = target->Width;
    canvas.VSplitCell(2);
    ASSERT_LT(target->Width, before);
    typeText(editor, QStringLiteral("分开以后的单元格里的文字"));
    const int textWidth = target->Width - 2 * target->TextInset;
    EXPECT_EQ(editor->geometry(),
              QRect(target->TextBox.Left, target->TextBox.Top, textWidth, target->TextBox.Height()));
    EXPECT_EQ(editor->document()->size().height(), target->TextBox.Height());
}

// The editor takes no more than the 3000 bytes a cell holds: what is typed or pasted beyond them
// is refused, so the editor shows the cell's text.
TEST_F(CanvasEditing, TheEditorRefusesInputBeyondWhatTheCellHolds) {
    canvas.NewTable(3, 2);
    TReportCell* target = cell(0, 1);
    QTextEdit* editor = editorOn(target);
    ASSERT_NE(editor, nullptr);
    const QString han(1, QChar(0x6c49));
    // A paste of 2 + 2 + 2994 bytes; of the 2 bytes left "c" and "d" take one each, "汉" two.
    editor->insertPlainText("ab\n" + han.repeated(1497));
    typeText(editor, "c" + han + "d");
    EXPECT_EQ(target->Text, "ab\r\n" + han.repeated(1497) + "cd");
    EXPECT_EQ(editor->toPlainText(), "ab\n" + han.repeated(1497) + "cd");
    editor->moveCursor(QTextCursor::Start);
    editor->insertPlainText(QStringLiteral("一段粘贴的文字"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editor->toPlainText(), "ab\n" + han.repeated(1497) + "cd");
    EXPECT_EQ(target->Text, "ab\r\n" + han.repeated(1497) + "cd");
    // Room made again takes input again.
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Delete);
    typeText(editor, han);
    EXPECT_EQ(target->Text, han + "\r\n" + han.repeated(1497) + "cd");
    EXPECT_EQ(editor->textCursor().position(), 1);
}

// The page is outlined in black on its four sides, at its own size and zoomed.
TEST_F(CanvasEditing, ThePageIsOutlinedOnAllFourSides) {
    for (int zoom : {100, 58}) {
        SCOPED_TRACE(zoom);
        canvas.SetZoom(zoom);
        const QImage page = canvas.grab().toImage();
        ASSERT_EQ(page.size(), canvas.size());
        const int w = page.width(), h = page.height();
        for (QPoint edge : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
            EXPECT_LT(qGray(page.pixel(edge)), 64) << edge.x() << "," << edge.y();
        EXPECT_EQ(page.pixel(w / 2, h / 2), qRgb(255, 255, 255));
    }
}

TEST_F(CanvasEditing, ARightClickSelectsOnlyAnUnselectedCellAndKeepsASelectedOne) {
    canvas.NewTable(3, 1);
    select({{0, 0}, {0, 1}});
    const auto rightClick = [&](const TReportCell* c) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, middleOf(c), canvas.mapToGlobal(middleOf(c)));
        QCoreApplication::sendEvent(&canvas, &e);
    };
    rightClick(cell(0, 1));
    EXPECT_EQ(canvas.Selection().size(), 2u);
    rightClick(cell(0, 2));
    EXPECT_EQ(canvas.Selection(), std::vector<TReportCell*>{cell(0, 2)});
}

// A change paints again only the lines that moved, not the whole page.
TEST_F(CanvasEditing, ALayoutPaintsAgainOnlyTheLinesThatMoved) {
    struct PaintedArea : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } painted;
    canvas.NewTable(2, 3);
    QApplication::processEvents();
    canvas.installEventFilter(&painted);
    const QPoint top = middleOf(cell(0, 1)), bottom = middleOf(cell(2, 1));

    // An alignment leaves every line where it was: only the cell is painted.
    canvas.ClearSelection();
    canvas.Select(cell(0, 0));
    canvas.SetSelectionAlign(2, 0);
    QApplication::processEvents();
    EXPECT_TRUE(painted.region.contains(middleOf(cell(0, 0))));
    EXPECT_FALSE(painted.region.contains(top));
    EXPECT_FALSE(painted.region.contains(bottom));

    // A taller font in the middle line moves that line's bottom and the line below it.
    painted.region = QRegion();
    canvas.ClearSelection();
    canvas.Select(cell(1, 0));
    TLogFont big;
    big.Height = -40;
    canvas.SetSelectionFont(big);
    QApplication::processEvents();
    EXPECT_TRUE(painted.region.contains(middleOf(cell(1, 1))));
    EXPECT_TRUE(painted.region.contains(middleOf(cell(2, 1))));
    EXPECT_FALSE(painted.region.contains(top));
    canvas.removeEventFilter(&painted);
}

} // namespace
