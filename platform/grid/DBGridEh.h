#pragma once
// The data grid: a QTableView over a dataset model (cells read on demand), default columns made
// from the dataset's fields, a footer row kept aligned with the columns, and hooks for drawing
// data cells, footer cells and the ruled empty rows below the last record. Derived grids change
// the drawing and the footer values' arithmetic through the protected virtual functions.
//
// The grid holds the focus itself (its view takes none) and hands keys to the view.
// Whole-row selection; the current row follows the dataset's cursor and moves it. Columns can
// be resized and moved by the operator; only the operator's changes reach ColWidthsChanged()
// and ColumnMoved().
#include "platform/grid/ColumnEh.h"

#include <QFrame>
#include <functional>
#include <memory>

class QPainter;
class QScrollBar;
class QTableView;
class TDataSet;
class TDataSetModel;
class TDataSource;

// What the grid tells the drawing hooks about a data cell.
struct TGridDrawState {
    bool Selected = false; // the cell is in the selected (current) row
    bool Focused = false;  // the grid has the focus and this is the current cell
    int Row = -1;          // the dataset row drawn (for CellText/CellValue of other fields)
};

class TDBGridEh : public QFrame {
    Q_OBJECT
public:
    explicit TDBGridEh(QWidget* parent = nullptr);
    ~TDBGridEh() override;

    TDataSource* DataSource() const;
    // The grid does not own the data source; the dataset it links is followed until it is
    // replaced or destroyed.
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;

    int ColumnCount() const;
    // Column at position `index` (0-based, hidden columns included).
    TColumnEh* Columns(int index) const;
    // The first column showing the field of that name (case-insensitive); null when none.
    TColumnEh* ColumnByFieldName(const QString& fieldName) const;

    // Background colour of the data cells.
    QColor Color() const;
    void SetColor(const QColor& color);
    // Background of the even data rows (the second, fourth, ...); invalid: the grid's colour.
    QColor EvenRowColor() const;
    void SetEvenRowColor(const QColor& color);
    // Background of the fixed cells: the title row and the indicator column; invalid: the style's.
    QColor FixedColor() const;
    void SetFixedColor(const QColor& color);
    QColor FooterColor() const;
    void SetFooterColor(const QColor& color);
    // 0 (no footer) or 1.
    int FooterRowCount() const;
    void SetFooterRowCount(int count);
    int RowHeight() const;

    // The sum list: footer values are recomputed over every record when the data changed and
    // the list is active (on the next drawing or read of a footer).
    bool SumListActive() const;
    void SetSumListActive(bool active);
    // Recomputes the footer values now.
    void RecalcFooters();
    // Marks the footers changed (after a change of a column's Footer).
    void FootersChanged();
    // The footer's value and text as the footer row shows them.
    double FooterValue(const TColumnEh& column) const;
    QString FooterDisplayText(const TColumnEh& column) const;

    // Pixels of a width in characters: the inverse of the 0.16 characters per pixel that saved
    // layouts use, so that pixels -> characters -> pixels keeps the characters.
    static int CharsToPixels(int chars);
    // Pixels the header needs to show the column's title whole: the title in the header's font,
    // the section's margins and the sort indicator when the header shows one.
    int TitleWidth(const TColumnEh& column) const;
    // Pixels of a column whose width comes from a display width in characters: at least its
    // TitleWidth. A width of no characters stays 0.
    int DisplayWidthToPixels(const TColumnEh& column, int chars) const;
    // The grids' font ("宋体" 9 point: the face ui::PrepareApplication maps it to, at 12 pixels).
    static QFont DefaultFont();

    // The parts, for window code and tests.
    QTableView* View() const;
    TDataSetModel* Model() const;
    QWidget* FooterWidget() const;
    QScrollBar* HorizontalScrollBar() const;
    // Rectangles in the coordinates of View()->viewport() and FooterWidget().
    QRect CellRect(const TColumnEh& column, int row) const;
    QRect FooterCellRect(const TColumnEh& column) const;

    std::function<void(TDBGridEh*)> OnDblClick;
    std::function<void(TDBGridEh*, Qt::MouseButton, Qt::KeyboardModifiers, const QPoint&)> OnMouseDown;
    // Raised by the default DrawDataCell after the grid drew a record's cell.
    std::function<void(TDBGridEh*, QPainter&, const QRect&, TColumnEh&, const TGridDrawState&)>
        OnDrawColumnCell;

protected:
    // Focus gained and lost (not window activation).
    virtual void DoEnter() {}
    virtual void DoExit() {}
    // After the operator changed column widths (once per drag, when the mouse is released).
    virtual void ColWidthsChanged() {}
    // After the operator moved a column from position `from` to `to`.
    virtual void ColumnMoved(int /*from*/, int /*to*/) {}
    // Draws a record's cell; the painter comes with the cell's brush, pen and font and is clipped
    // to the cell. Default: writes the cell's text (WriteCellText), then raises OnDrawColumnCell.
    virtual void DrawDataCell(QPainter& canvas, const QRect& rect, TColumnEh& column,
                              const TGridDrawState& state);
    // After the grid filled a footer cell and wrote its text.
    virtual void DrawFooterCell(QPainter& canvas, const QRect& rect, TColumnEh& column, const QString& text);
    // After the grid filled a cell of an empty row below the last record.
    virtual void DrawEmptyCell(QPainter& canvas, const QRect& rect, TColumnEh& column);
    // True: the area below the last record is drawn as ruled empty rows.
    virtual bool ShowsEmptyRows() const { return false; }
    // The colour of the line along a column's right edge (the grid line between it and the next
    // column) in its data rows, empty rows and footer, where a derived grid draws over it; invalid:
    // the grid line's own.
    virtual QColor CellEdgeColor(const TColumnEh& /*column*/, int /*cellWidth*/) const { return {}; }
    // The sum list's value reader and rounding (decimals after the point, as text).
    virtual double SumListReadValue(const QString& text) const;
    virtual QString SumListRound(double value, int decimals) const;
    // The value a sum adds for a record whose field is not null: the field's text read; a text with
    // more than eight characters after its first point is rounded to eight decimals first.
    virtual double SumListValue(const TDataSet& dataSet, const TField& field, int row) const;
    // The footer text of a computed value (sum, average or count).
    virtual QString FooterValueText(const TColumnEh& column, double value) const;

    // Fills `rect` with the painter's brush and writes `text` with its pen and font: 2 pixels
    // below the top, 2 in from the left (left-aligned), 3 in from the right (right-aligned).
    static void WriteCellText(QPainter& canvas, const QRect& rect, const QString& text, Qt::Alignment align);

    // The focus colour: keeps the grid's colour and shows `onFocus`; gives the kept colour back.
    void ShowFocusColor(const QColor& onFocus);
    void RestoreKeptColor();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class TColumnEh;
    friend class TGridView;
    friend class TGridFooter;
    friend class TGridDelegate;
    struct Private;
    std::unique_ptr<Private> d;
};
