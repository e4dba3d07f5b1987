#pragma once
// One cell of a report template's table: its text (plain words or the report cell language),
// display format, borders, diagonals, font, colours, alignment and picture, and the geometry
// derived from them. Cells of a merged block: the master carries the text and draws over the
// whole block; the covered cells below it keep their place in their lines and draw nothing.
// Geometry is in page pixels. A line owns its cells; `MergedCells` and `MergeMaster` only refer
// to cells of other lines, and a cell unlinks itself from both when it is destroyed.
#include "reports/LogFont.h"
#include "reports/ReportBox.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

class QPainter;
class TReportLine;

// Diagonal strokes of a cell: from the top-left corner to the bottom-right corner, to the middle
// of the right edge, to the middle of the bottom edge; the same three from the top-right corner.
enum : quint32 {
    DiagonalToBottomRight = 0x1,
    DiagonalToRightMiddle = 0x2,
    DiagonalToBottomMiddleFromLeft = 0x4,
    DiagonalToBottomLeft = 0x100,
    DiagonalToLeftMiddle = 0x200,
    DiagonalToBottomMiddleFromRight = 0x400,
};

class TReportCell {
public:
    TReportCell();
    ~TReportCell();
    TReportCell(const TReportCell&) = delete;
    TReportCell& operator=(const TReportCell&) = delete;

    // The longest text and display format a cell holds, in code page 936 bytes.
    static constexpr int MaxTextBytes = 3000;
    // White: a cell of this fill colour is not filled.
    static constexpr quint32 White = 0xFFFFFF;

    int TextInset = 5;
    TReportLine* ParentLine = nullptr;
    TReportCell* MergeMaster = nullptr;
    std::vector<TReportCell*> MergedCells;
    int ColumnIndex = -1;
    int Left = 0;
    int Width = 0;
    TReportBox CellBox;
    TReportBox TextBox;
    int PresetHeight = 0;
    int MinHeight = 0;
    int MergedTextHeight = 0;
    bool LeftBorder = true;
    int LeftBorderWidth = 1;
    bool TopBorder = true;
    int TopBorderWidth = 1;
    bool RightBorder = true;
    int RightBorderWidth = 1;
    bool BottomBorder = true;
    int BottomBorderWidth = 1;
    quint32 Diagonals = 0;
    quint32 TextColor = 0; // colour values $00BBGGRR
    quint32 FillColor = White;
    int HAlign = 0; // 0 left, 1 centre, 2 right
    int VAlign = 1; // 0 top, 1 centre, 2 bottom
    QString Text;
    QString DisplayFormat;
    // The picture as a bitmap file image (what templates store) and decoded for drawing.
    QByteArray PictureBmp;
    QImage Picture;
    bool HasPicture = false;
    TLogFont Font;

    void SetLeft(int x);
    // Stores the width, 10 when it is below 11.
    void SetWidth(int w);
    void SetLeftBorder(bool on);
    void SetLeftBorderWidth(int w);
    void SetTopBorder(bool on);
    void SetTopBorderWidth(int w);
    void SetRightBorder(bool on);
    void SetRightBorderWidth(int w);
    void SetBottomBorder(bool on);
    void SetBottomBorderWidth(int w);
    void SetText(const QString& s);
    void SetFont(const TLogFont& f);
    void SetTextColor(quint32 c) { TextColor = c; }
    void SetFillColor(quint32 c) { FillColor = c; }
    void SetDisplayFormat(const QString& s) { DisplayFormat = s; }
    // Sets the picture from an image (stored as a bitmap file image); a null image clears it.
    void SetPicture(const QImage& image);
    // Sets the picture from a bitmap file image; false (and nothing changed) when it is none.
    bool SetPictureBmp(const QByteArray& bmp);
    void ClearPicture();

    // 0 without a line, else the larger of MinHeight and PresetHeight.
    int Height() const;
    // The top and the height of the cell's line (0 without one).
    int Top() const;
    int LineHeight() const;

    // The height the text and borders need (MinHeight, and for a master MergedTextHeight).
    void MeasureHeight();
    // The cell's and the text's boxes from its place, its line and its heights.
    void PlaceBoxes();
    // Draws fill, borders, diagonals and text (not the picture). With previewLook only borders
    // that are on are drawn; without it the table's outer and right/bottom guide lines too.
    void Draw(QPainter& painter, bool previewLook) const;

    // Makes `cell` a covered cell of this master: its text joins this one's, and the cells it
    // covered come over to this master.
    void Absorb(TReportCell* cell);
    void Release(TReportCell* cell);
    void ReleaseAll();
    // Takes the format of `source` (not its text, display format or picture). When `source` is
    // covered, this cell joins the same block: before `source` with `beside`, else at the end.
    void CopyFrom(const TReportCell& source, bool beside);
    void SetParentLine(TReportLine* line);

private:
    int borderBase() const { return TopBorderWidth + 18 + BottomBorderWidth; }
    void bordersChanged();
};
