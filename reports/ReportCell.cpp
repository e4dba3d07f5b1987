/*
 * Keeps a cell's heights and boxes in step with its format and draws it from them. Setters that
 * affect the needed height call MeasureHeight, which works from width, font, text and borders.
 * PlaceBoxes turns that height and the parent line's place into the boxes Draw uses, so it has to
 * run after measuring. In a merged block the work is shared: the master measures the joined text,
 * and the lowest covered cell grows by whatever the lines lack. Absorb, Release and ReleaseAll
 * keep both directions of the master link in agreement.
 */
#include "reports/ReportCell.h"

#include "core/Colors.h"
#include "platform/report/TextLayout.h"
#include "reports/ReportLine.h"
#include "reports/ReportTemplate.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>

namespace {
// A height measured, no more than one extent.
int extent(qint64 h) {
    return int(std::min<qint64>(h, MaxReportExtent));
}
} // namespace

TReportCell::TReportCell() = default;

// Both ends of the merge link are plain pointers, so they are undone here; otherwise a cell in
// another line would keep the address of a destroyed one.
TReportCell::~TReportCell() {
    if (MergeMaster) MergeMaster->Release(this);
    for (TReportCell* covered : MergedCells)
        covered->MergeMaster = nullptr;
}

void TReportCell::SetLeft(int x) {
    if (x == Left) return;
    Left = x;
    PlaceBoxes();
}

void TReportCell::SetWidth(int w) {
    if (w == Width) return;
    // Widths of 10 and less all become 10, which at the default inset of 5 leaves no room for
    // text, so MeasureHeight takes its early way out.
    Width = w < 11 ? 10 : std::min(w, MaxReportExtent);
    MeasureHeight();
    PlaceBoxes();
}

// Measuring counts the top and bottom widths whether or not those borders are on, so switching one
// off does not make the cell lower.
void TReportCell::bordersChanged() {
    MeasureHeight();
    PlaceBoxes();
}

#define BORDER_SETTER(Name, Type)                                                                            \
    void TReportCell::Set##Name(Type v) {                                                                    \
        if (Name == v) return;                                                                               \
        Name = v;                                                                                            \
        bordersChanged();                                                                                    \
    }
BORDER_SETTER(LeftBorder, bool)
BORDER_SETTER(LeftBorderWidth, int)
BORDER_SETTER(TopBorder, bool)
BORDER_SETTER(TopBorderWidth, int)
BORDER_SETTER(RightBorder, bool)
BORDER_SETTER(RightBorderWidth, int)
BORDER_SETTER(BottomBorder, bool)
BORDER_SETTER(BottomBorderWidth, int)
#undef BORDER_SETTER

void TReportCell::SetText(const QString& s) {
    if (s == Text) return;
    Text = s;
    // The boxes stay as they were; PlaceBoxes has to run before the cell is drawn with the new
    // text.
    MeasureHeight();
}

void TReportCell::SetFont(const TLogFont& f) {
    Font = f;
    MeasureHeight();
}

void TReportCell::SetPicture(const QImage& image) {
    if (image.isNull()) {
        ClearPicture();
        return;
    }
    QBuffer buffer(&PictureBmp);
    PictureBmp.clear();
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    Picture = image;
    HasPicture = true;
}

bool TReportCell::SetPictureBmp(const QByteArray& bmp) {
    QImage image;
    if (!bmp.startsWith("BM") || !image.loadFromData(bmp, "BMP")) return false;
    PictureBmp = bmp;
    Picture = image;
    HasPicture = true;
    return true;
}

void TReportCell::ClearPicture() {
    PictureBmp.clear();
    Picture = QImage();
    HasPicture = false;
}

int TReportCell::Height() const {
    return ParentLine ? std::max(MinHeight, PresetHeight) : 0;
}

int TReportCell::Top() const {
    return ParentLine ? ParentLine->Top : 0;
}

int TReportCell::LineHeight() const {
    return ParentLine ? ParentLine->Height() : 0;
}

void TReportCell::MeasureHeight() {
    const int base = borderBase();
    if (Width <= 2 * TextInset) {
        MinHeight = base;
        return;
    }
    if (MergeMaster) {
        MinHeight = base;
        qint64 sum = 0;
        TReportCell* bottom = nullptr;
        for (TReportCell* covered : MergeMaster->MergedCells) {
            // Growth from an earlier measurement is taken back first, or the sum would count it
            // and the block could not shrink.
            covered->MinHeight = covered->borderBase();
            if (covered->ParentLine) covered->ParentLine->ArrangeCells();
            sum += covered->LineHeight();
            if (!bottom || covered->Top() > bottom->Top()) bottom = covered;
        }
        const qint64 shortfall = MergeMaster->MergedTextHeight - (MergeMaster->LineHeight() + sum);
        if (bottom == this && shortfall > 0) MinHeight = extent(LineHeight() + shortfall);
        return;
    }
    const QFont font = Font.ToQFont();
    // An empty cell is measured with one character, so it stays one line high.
    const QString text = Text.isEmpty() ? QStringLiteral("汉") : Text;
    int h = prn::measureText(font, text, Width - 2 * TextInset);
    if (Text.endsWith(QLatin1String("\r\n"))) h += prn::textLineHeight(font);
    if (MergedCells.empty()) {
        MinHeight = extent(qint64(h < 1 ? 16 : h) + 2 + TopBorderWidth + BottomBorderWidth);
        return;
    }
    // Set before the covered cells are measured, since they work out their shortfall from it.
    MergedTextHeight = extent(qint64(h <= 0 ? 16 : h) + 2 + TopBorderWidth + BottomBorderWidth);
    MinHeight = base;
    if (ParentLine) ParentLine->ArrangeCells();
    for (TReportCell* covered : MergedCells)
        covered->MeasureHeight();
}

void TReportCell::PlaceBoxes() {
    const int top = Top();
    // For a master the box spans its own line and the covered ones. Example without a merge: Left
    // 100, Width 80, line top 50, line height 40, borders 1, inset 5 and text height 20 give a
    // cell box of 100, 50, 180, 90 and a text box of 106, 52, 174, 68; the slack of 20 then moves
    // centred text down by 10, to 62 and 78.
    qint64 total = LineHeight();
    for (const TReportCell* covered : MergedCells)
        total += covered->LineHeight();
    const bool master = !MergedCells.empty();
    const int textHeight = master ? MergedTextHeight : MinHeight;
    CellBox = {Left, top, AddReportPosition(Left, Width), AddReportPosition(top, total)};
    const int textTop = AddReportPosition(top, TopBorderWidth + 1);
    TextBox = {AddReportPosition(CellBox.Left, TextInset + 1), textTop,
               AddReportPosition(CellBox.Right, -TextInset - (master ? 0 : 1)),
               AddReportPosition(textTop, qint64(textHeight) - 2 - TopBorderWidth - BottomBorderWidth)};
    const qint64 slack = total - textHeight;
    const qint64 shift = VAlign == 1 ? RoundHalfUp(slack / 2.0) : VAlign == 2 ? slack : 0;
    TextBox.Top = AddReportPosition(TextBox.Top, shift);
    TextBox.Bottom = AddReportPosition(TextBox.Bottom, shift);
}

void TReportCell::Draw(QPainter& painter, bool previewLook) const {
    if (MergeMaster) return;
    const int l = CellBox.Left, t = CellBox.Top, r = CellBox.Right, b = CellBox.Bottom;
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    if (FillColor != White)
        painter.fillRect(QRect(l, t + 1, r + 1 - l, b - t - 1), colorFromTColor(FillColor));

    const bool firstColumn = ColumnIndex == 0;
    const bool firstLine = ParentLine && ParentLine->Index == 0;
    // guide marks the edges that get a grey line when the border is off. Left and top guides are
    // wanted only in the first column and line, because elsewhere the neighbour's right or bottom
    // edge falls there.
    auto edge = [&](bool on, int width, bool guide, int x1, int y1, int x2, int y2) {
        if (on) {
            painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        } else if (!previewLook && guide) {
            painter.setPen(QPen(QColor(192, 192, 192), 1, Qt::SolidLine, Qt::FlatCap));
        } else {
            return;
        }
        painter.drawLine(x1, y1, x2, y2);
    };
    edge(LeftBorder, LeftBorderWidth, firstColumn, l, t, l, b);
    edge(TopBorder, TopBorderWidth, firstLine, l, t, r, t);
    edge(RightBorder, RightBorderWidth, true, r, t, r, b);
    edge(BottomBorder, BottomBorderWidth, true, l, b, r, b);

    if (Diagonals) {
        painter.setPen(QPen(Qt::black, 1));
        const int mx = RoundHalfUp((l + r) / 2.0), my = RoundHalfUp((t + b) / 2.0);
        const struct {
            quint32 bit;
            int x1, y1, x2, y2;
        } strokes[] = {
            {DiagonalToBottomRight, l + 1, t + 1, r - 1, b - 1},
            {DiagonalToRightMiddle, l + 1, t + 1, r - 1, my},
            {DiagonalToBottomMiddleFromLeft, l + 1, t + 1, mx, b - 1},
            {DiagonalToBottomLeft, r - 1, t + 1, l + 1, b - 1},
            {DiagonalToLeftMiddle, r - 1, t + 1, l + 1, my},
            {DiagonalToBottomMiddleFromRight, r - 1, t + 1, mx, b - 1},
        };
        // The bits are independent, so strokes combine: 0x101 draws a full cross.
        for (const auto& s : strokes)
            if (Diagonals & s.bit) painter.drawLine(s.x1, s.y1, s.x2, s.y2);
    }

    if (!Text.isEmpty()) {
        painter.setPen(colorFromTColor(TextColor));
        // Wrapped in the width the height was measured in, so the lines are the measured ones.
        prn::drawText(painter, TextBox.ToRect(), Font.ToQFont(), Text, HAlign, Width - 2 * TextInset);
    }
    painter.restore();
}

void TReportCell::Absorb(TReportCell* cell) {
    if (!cell || cell == this || std::find(MergedCells.begin(), MergedCells.end(), cell) != MergedCells.end())
        return;
    if (cell->MergeMaster && cell->MergeMaster != this) cell->MergeMaster->Release(cell);
    cell->MergeMaster = this;
    Text += cell->Text;
    cell->Text.clear();
    MergedCells.push_back(cell);
    // Copied because ReleaseAll empties the list. The cells pass to this master directly, which
    // keeps a block one level deep.
    const std::vector<TReportCell*> taken = cell->MergedCells;
    cell->ReleaseAll();
    for (TReportCell* covered : taken) {
        // This cell may itself have been covered by the one absorbed; ReleaseAll has just freed
        // it, and it must not become its own master.
        if (covered == this) continue;
        covered->MergeMaster = this;
        MergedCells.push_back(covered);
    }
}

void TReportCell::Release(TReportCell* cell) {
    auto it = std::find(MergedCells.begin(), MergedCells.end(), cell);
    if (it == MergedCells.end()) return;
    MergedCells.erase(it);
    cell->MergeMaster = nullptr;
}

void TReportCell::ReleaseAll() {
    const std::vector<TReportCell*> covered = std::move(MergedCells);
    MergedCells.clear();
    for (TReportCell* cell : covered) {
        // Unlinked before measuring, so that MeasureHeight no longer takes the branch for covered
        // cells.
        cell->MergeMaster = nullptr;
        cell->MeasureHeight();
    }
}

void TReportCell::CopyFrom(const TReportCell& source, bool beside) {
    TextInset = source.TextInset;
    ColumnIndex = source.ColumnIndex;
    Left = source.Left;
    Width = source.Width;
    PresetHeight = source.PresetHeight;
    MinHeight = source.MinHeight;
    LeftBorder = source.LeftBorder;
    LeftBorderWidth = source.LeftBorderWidth;
    TopBorder = source.TopBorder;
    TopBorderWidth = source.TopBorderWidth;
    RightBorder = source.RightBorder;
    RightBorderWidth = source.RightBorderWidth;
    BottomBorder = source.BottomBorder;
    BottomBorderWidth = source.BottomBorderWidth;
    Diagonals = source.Diagonals;
    TextColor = source.TextColor;
    FillColor = source.FillColor;
    HAlign = source.HAlign;
    VAlign = source.VAlign;
    Font = source.Font;
    CellBox = {};
    TextBox = {};
    TReportCell* master = source.MergeMaster;
    if (!master) return;
    if (beside) {
        // Joined by hand, since Absorb would put the cell at the end and move its text into the
        // master.
        auto at = std::find(master->MergedCells.begin(), master->MergedCells.end(), &source);
        master->MergedCells.insert(at, this);
        MergeMaster = master;
    } else {
        master->Absorb(this);
    }
}

void TReportCell::SetParentLine(TReportLine* line) {
    if (line) ParentLine = line;
}
