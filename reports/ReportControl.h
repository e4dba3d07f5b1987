#pragma once
// The report canvas: one report template shown as a white page with its margin marks, pictures
// and table, at a zoom (the widget is the page's size × zoom / 100). With the preview look it
// shows a page as it prints: no guide lines, no selection. It reads and writes the template
// stream; reading puts the template's paper into the current printer, writing stores the
// printer's paper.
//
// Editing (the designer's): the mouse selects cells (a click, a rubber band, Shift adds), opens
// the in-place editor on a cell (a click or a double click), and drags a column's right edge or
// a line's bottom edge; the table and format operations act on the selection. Positions are
// page pixels; a press while zoomed only brings the view back to 100. A cell that is freed
// (deleted, or its template replaced) leaves the selection, the last selected cell and the
// edited cell first, so no pointer here ever names a freed cell.
#include "reports/ReportTemplate.h"

#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

class QIODevice;
class QTextEdit;

class TReportControl : public QWidget {
    Q_OBJECT
public:
    explicit TReportControl(QWidget* parent = nullptr);
    ~TReportControl() override;

    // The template shown; replaced (not changed) by loading.
    TReportTemplate& Template() { return *model; }
    const TReportTemplate& Template() const { return *model; }

    // Kept with the window description; nothing depends on it.
    bool CreportEdit = false;
    // A double click opens the in-place editor.
    bool InlineEditing = true;
    // The page size the designer's paper dialog chose, applied when that dialog closes; 0, 0
    // means from the printer's paper.
    int PendingPageWidth = 0;
    int PendingPageHeight = 0;

    bool PreviewLook() const { return previewLook; }
    void SetPreviewLook(bool on);
    int Zoom() const { return model->Zoom; }
    // Sets the zoom, the page size again (see TReportTemplate::SetPageSize) and repaints.
    void SetZoom(int percent);
    // The page size set as is (a paper of the user's own), kept as the saved size.
    void SetWindowPageSize(int width, int height);
    void SetPageSize(int width, int height);
    // Millimetres; lays out and repaints only when one of them changed.
    void SetMargins(int left, int top, int right, int bottom);
    std::array<int, 4> GetMargins() const { return model->GetMargins(); }
    // Empties the table (and the selection).
    void ClearAll();
    // Lays the table out again and repaints.
    void Relayout();

    // Writes the template at `position` of the device (zoom 100, the current printer's paper); the
    // view keeps its zoom.
    void SaveToStream(QIODevice& stream, qint64 position);
    // Reads a template from `position` of the device in place of the shown one. A malformed
    // stream shows "格式不正确" and keeps the shown template; false then.
    bool LoadFromStream(QIODevice& stream, qint64 position);
    // The same on a file; a file that cannot be opened throws EFOpenError.
    void SaveToFile(const QString& fileName);
    bool LoadFromFile(const QString& fileName);

    // ---- selection (ReportControl.cpp) ----
    // The cell at a page point (a covered cell's master), or null.
    TReportCell* CellAt(const QPoint& pagePoint) const;
    // True when the selection changed.
    bool Select(TReportCell* cell);
    bool Deselect(TReportCell* cell);
    bool IsSelected(const TReportCell* cell) const;
    void ClearSelection();
    const std::vector<TReportCell*>& Selection() const { return selection; }
    TReportCell* LastSelectedCell() const { return lastSelected; }
    void ForgetLastSelectedCell() { lastSelected = nullptr; }
    // The font of the cell selected last.
    const TLogFont& LastFont() const { return lastFont; }

    // ---- in-place editing (ReportControl.cpp) ----
    TReportCell* EditingCell() const { return editingCell; }
    // The editor while it is open, else null.
    QTextEdit* InlineEditor() const;
    // Closes the in-place editor; its text is in the cell already.
    void EndInlineEdit();

    // ---- table operations (ReportControlTable.cpp); each does nothing when its selection
    // condition does not hold ----
    // On an empty canvas: `lineCount` lines of `columnCount` cells across the printable width;
    // else the warning "关闭正在编辑的报表后，才能建立新表格。".
    void NewTable(int columnCount, int lineCount);
    void AddLine();
    void InsertLine();
    void DeleteLine();
    void AddCell();
    void InsertCell();
    void DeleteCell();
    // Two or more cells forming one column range on every line they take: one merged block.
    void CombineCells();
    // A selected master: its block falls apart into plain cells.
    void SplitCell();
    // The selected cell into `count` columns of at least 12 pixels.
    void VSplitCell(int count);

    // ---- format of every selected cell (ReportControlTable.cpp) ----
    void SetSelectionBorders(bool leftOn, bool topOn, bool rightOn, bool bottomOn, int leftWidth,
                             int topWidth, int rightWidth, int bottomWidth);
    void SetSelectionDiagonals(quint32 bits);
    void SetSelectionColors(quint32 textColor, quint32 fillColor);
    void SetSelectionTextColor(quint32 textColor);
    void SetSelectionFont(const TLogFont& font);
    void SetSelectionAlign(int hAlign, int vAlign);
    void SetSelectionText(const QString& text);
    void SetSelectionDisplayFormat(const QString& format);

    // ---- pictures (ReportControlTable.cpp) ----
    // Loads a picture file into the cell; a file that is no picture throws EFOpenError.
    void LoadCellPicture(TReportCell* cell, const QString& fileName);
    QImage CellPicture(const TReportCell* cell) const;
    void ClearCellPicture(TReportCell* cell);

signals:
    // A press on a zoomed page brought the page back to zoom 100 by itself.
    void zoomReset();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Gesture { None, Selecting, ResizingColumn, ResizingLine };

    void fitToPage();
    QPoint pagePoint(const QPoint& widgetPoint) const;
    void invalidate(const TReportBox& box);
    // Before a cell is freed: out of the selection, no longer last selected or edited.
    void forget(const TReportCell* cell);
    void forgetAll();
    void openInlineEditor(TReportCell* cell);
    void placeInlineEditor();
    void inlineTextChanged();
    void rubberBand(const QPoint& point, Qt::KeyboardModifiers modifiers);
    void beginResize(const QPoint& point);
    void moveResize(const QPoint& point);
    void endResize();
    void endColumnResize();
    void endLineResize();
    // The line holding a cell, and its position among the template's lines.
    TReportLine* lineOf(const TReportCell* cell) const;
    size_t lineIndex(const TReportLine* line) const;

    std::unique_ptr<TReportTemplate> model;
    bool previewLook = false;
    std::vector<TReportCell*> selection;
    TReportCell* lastSelected = nullptr;
    TLogFont lastFont;
    TReportCell* editingCell = nullptr;
    QTextEdit* editor = nullptr;
    bool editorUpdating = false;

    Gesture gesture = Gesture::None;
    bool dragged = false;
    TReportCell* pressCell = nullptr;
    QPoint dragPoint;
    int lowerLimit = 0;
    int upperLimit = 0;
    std::vector<TReportCell*> movingCells;
};
