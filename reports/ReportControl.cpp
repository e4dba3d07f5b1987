// The canvas: painting, loading and saving, selection, the mouse and the in-place editor. The
// table and format operations are in ReportControlTable.cpp.
#include "reports/ReportControl.h"

#include "core/Colors.h"
#include "core/Messages.h"
#include "platform/db/Gbk.h"
#include "platform/report/PrinterState.h"
#include "platform/report/TextLayout.h"
#include "platform/system/Exceptions.h"
#include "reports/TemplateStream.h"

#include <QFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Opens the file or throws the file error.
void openFile(QFileDevice& file, QIODevice::OpenMode mode) {
    if (!file.open(mode))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(file.fileName(), file.errorString()));
}

// Boxes meet when they share an inner point (right and bottom edges lie outside a box).
bool meets(const TReportBox& a, const TReportBox& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Page pixels from an edge within which a press drags it. CellAt finds a plain cell only left of
// its right edge and above its bottom edge, so the grip lies in the cell's last 3 pixels.
constexpr int kEdgeGrip = 3;
} // namespace

TReportControl::TReportControl(QWidget* parent)
    : QWidget(parent), model(std::make_unique<TReportTemplate>()) {
    setAutoFillBackground(false);
    // Needed for the pointer shape over cell edges: without tracking, Qt sends moves only while a
    // button is down.
    setMouseTracking(true);
    fitToPage();
}

TReportControl::~TReportControl() = default;

void TReportControl::fitToPage() {
    const auto zoomed = [this](int extent) {
        // Multiplied in 64 bits and held to the sizes Qt allows, as a long sheet may exceed them.
        // A page 800 wide at zoom 150 gives 1200.
        return int(std::clamp<qint64>(qint64(extent) * model->Zoom / 100, 1, QWIDGETSIZE_MAX));
    };
    resize(zoomed(model->PageWidth), zoomed(model->PageHeight));
}

QPoint TReportControl::pagePoint(const QPoint& p) const {
    // The inverse of the painting scale: widget x 150 at zoom 150 is page x 100. The lower bound
    // of 1 avoids a division by zero.
    const int zoom = std::max(1, model->Zoom);
    return QPoint(RoundHalfUp(p.x() * 100.0 / zoom), RoundHalfUp(p.y() * 100.0 / zoom));
}

void TReportControl::invalidate(const TReportBox& box) {
    const double zoom = model->Zoom / 100.0;
    update(QRect(QPoint(RoundHalfUp(box.Left * zoom) - 2, RoundHalfUp(box.Top * zoom) - 2),
                 QPoint(RoundHalfUp(box.Right * zoom) + 2, RoundHalfUp(box.Bottom * zoom) + 2)));
}

void TReportControl::SetPreviewLook(bool on) {
    previewLook = on;
    update();
}

void TReportControl::SetZoom(int percent) {
    // The in-place editor stands on the page at its own size only; the text is already in the cell.
    if (percent != 100) EndInlineEdit();
    model->Zoom = percent;
    SetPageSize(0, 0);
    update();
}

void TReportControl::SetWindowPageSize(int width, int height) {
    model->PageWidth = model->SavedPageWidth = width;
    model->PageHeight = model->SavedPageHeight = height;
    fitToPage();
}

void TReportControl::SetPageSize(int width, int height) {
    model->SetPageSize(width, height);
    fitToPage();
}

void TReportControl::SetMargins(int left, int top, int right, int bottom) {
    if (model->SetMargins(left, top, right, bottom)) update();
}

void TReportControl::ClearAll() {
    // Selection, drag and editor refer to cells by plain pointers, so these are dropped before the
    // lines that own the cells.
    forgetAll();
    model->Lines.clear();
    update();
}

void TReportControl::Relayout() {
    std::vector<TReportBox> before;
    before.reserve(model->Lines.size());
    for (const auto& line : model->Lines)
        before.push_back(line->LineBox);
    model->Relayout();
    // Only what moved is painted again: a line's old and new box, one pixel more to the right
    // and downwards, and the masters reaching into it. A line that only grew or shrank at its
    // bottom is left while it lies wholly below the part of the page in view.
    const double zoom = model->Zoom / 100.0;
    const auto area = [zoom](const TReportBox& box) {
        return QRect(
            QPoint(RoundHalfUp(box.Left * zoom) - 1, RoundHalfUp(box.Top * zoom) - 1),
            QPoint(RoundHalfUp((box.Right + 1) * zoom) + 1, RoundHalfUp((box.Bottom + 1) * zoom) + 1));
    };
    // In widget pixels, which is why line tops are scaled before the comparison. With nothing
    // visible the region is empty and its bottom is -1.
    const int viewBottom = visibleRegion().boundingRect().bottom();
    for (size_t i = 0; i < model->Lines.size(); ++i) {
        const TReportLine& line = *model->Lines[i];
        const TReportBox old = i < before.size() ? before[i] : TReportBox();
        const TReportBox& now = line.LineBox;
        if (old == now) continue;
        const bool bottomOnly = old.Left == now.Left && old.Top == now.Top && old.Right == now.Right;
        if (bottomOnly && RoundHalfUp(now.Top * zoom) > viewBottom) continue;
        update(area(old));
        update(area(now));
        // A master's box includes the heights of its covered lines, so a change here can move its
        // bottom edge and its text.
        for (const auto& cell : line.Cells)
            if (cell->MergeMaster) update(area(cell->MergeMaster->CellBox));
    }
}

void TReportControl::SaveToStream(QIODevice& stream, qint64 position) {
    // The stream holds the page at its own size; the view stays as the operator zoomed it.
    const int viewZoom = model->Zoom;
    // Set on the model alone, without fitToPage, so the control keeps its size; the guard puts the
    // zoom back also when writing throws.
    model->Zoom = 100;
    const auto restore = qScopeGuard([this, viewZoom] { model->Zoom = viewZoom; });
    prn::TPrinterState& printer = prn::CurrentPrinter();
    // A reference to the current printer's settings, so the flags added here stay set there after
    // saving.
    prn::TDeviceMode& dm = printer.DevMode;
    dm.Fields |= prn::DM_PAPERSIZE | prn::DM_ORIENTATION | prn::DM_PAPERLENGTH | prn::DM_PAPERWIDTH;
    model->PaperSize = dm.PaperSize;
    // A custom page keeps its own orientation; the paper size, length and width come from the
    // printer either way.
    if (!model->CustomPageSize) model->Orientation = dm.Orientation;
    model->PaperLength = dm.PaperLength;
    model->PaperWidth = dm.PaperWidth;
    stream.seek(position);
    stream.write(WriteTemplateStream(*model, model->Lines));
}

bool TReportControl::LoadFromStream(QIODevice& stream, qint64 position) {
    stream.seek(position);
    // Read into a template of its own, so that a bad stream leaves the present one, its selection
    // and its editor untouched.
    std::unique_ptr<TReportTemplate> read = ReadTemplateStream(stream.readAll());
    if (!read) {
        ShowMessage(QStringLiteral("格式不正确"));
        return false;
    }
    // Must come before the model is replaced, because that destroys the old cells.
    forgetAll();
    read->Zoom = 100;
    read->CustomPageSize = model->CustomPageSize;
    read->SavedPageWidth = read->PageWidth;
    read->SavedPageHeight = read->PageHeight;
    model = std::move(read);
    PutPaperIntoPrinter(*model);
    model->Relayout();
    fitToPage();
    update();
    return true;
}

void TReportControl::SaveToFile(const QString& fileName) {
    // Written beside the file and put in its place whole.
    QSaveFile file(fileName);
    openFile(file, QIODevice::WriteOnly);
    SaveToStream(file, 0);
    // Only commit replaces the target; an exception or a failed write before it leaves the old
    // file as it was.
    if (!file.commit())
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
}

bool TReportControl::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    openFile(file, QIODevice::ReadOnly);
    return LoadFromStream(file, 0);
}

void TReportControl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const double zoom = model->Zoom / 100.0;
    const TReportTemplate& t = *model;
    painter.scale(zoom, zoom);
    const QRect update = painter.transform().inverted().mapRect(event->rect());

    // The page fills the control: its outline, one pixel at any zoom, is the control's edge.
    painter.save();
    painter.resetTransform();
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    // The outline adds a pixel on the right and bottom, hence a rectangle one smaller than the
    // control. The white brush also clears the background, for which automatic filling is switched
    // off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.restore();
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    const int l = t.LeftMarginPx, tp = t.TopMarginPx;
    const int r = t.PageWidth - t.RightMarginPx, b = t.PageHeight - t.BottomMarginPx;
    // Two strokes of 25 pixels at each corner of the area inside the margins, pointing outwards:
    // with a left margin of 100 and a top margin of 80, from (100, 80) to (100, 55) and to (75,
    // 80).
    const QLine marks[] = {{l, tp, l, tp - 25}, {l, tp, l - 25, tp}, {r, tp, r, tp - 25}, {r, tp, r + 25, tp},
                           {l, b, l, b + 25},   {l, b, l - 25, b},   {r, b, r, b + 25},   {r, b, r + 25, b}};
    painter.drawLines(marks, 8);

    for (const auto& line : t.Lines)
        for (const auto& cell : line->Cells) {
            const TReportBox& box = cell->CellBox;
            // Leaves only this line's loop. Cells stand from left to right, so those after one
            // beyond the right of the area cannot be in it either.
            if (box.Left > update.right() || box.Top > update.bottom()) break;
            if (box.Right < update.left() || box.Bottom < update.top()) continue;
            if (cell->HasPicture && !cell->Picture.isNull()) {
                // In the widget's own pixels, 3 pixels inside the picture's place.
                const int pw = cell->Picture.width(), ph = cell->Picture.height();
                // Centred across the cell but at most 3 pixels below its top: in a box 100 by 60,
                // a picture 40 by 20 has x = Left + 30 and y = Top + min(20, 3) = Top + 3. The far
                // edges stop at the box, and drawImage scales the picture into the resulting
                // rectangle.
                const int x = box.Left + (box.Width() - pw) / 2;
                const int y = box.Top + std::min((box.Height() - ph) / 2, 3);
                const int right = std::min(x + pw, box.Right), bottom = std::min(y + ph, box.Bottom);
                painter.save();
                painter.resetTransform();
                painter.drawImage(
                    QRect(QPoint(RoundHalfUp(x * zoom) + 3, RoundHalfUp(y * zoom) + 3),
                          QPoint(RoundHalfUp(right * zoom) - 4, RoundHalfUp(bottom * zoom) - 4)),
                    cell->Picture);
                painter.restore();
            }
            cell->Draw(painter, previewLook);
        }

    if (previewLook) return;
    // The selection, inverted; then the edge being dragged as a dotted line.
    painter.save();
    // XOR with white flips each colour bit, so black text on white shows as white on black.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (const TReportCell* cell : selection)
        painter.fillRect(cell->CellBox.ToRect(), Qt::white);
    painter.restore();
    if (gesture == Gesture::ResizingColumn || gesture == Gesture::ResizingLine) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        if (gesture == Gesture::ResizingColumn)
            painter.drawLine(dragPoint.x(), 0, dragPoint.x(), t.PageHeight);
        else
            painter.drawLine(0, dragPoint.y(), t.PageWidth, dragPoint.y());
    }
}

// ---- selection ----

TReportCell* TReportControl::CellAt(const QPoint& p) const {
    // The line test lets a point on a shared edge pass for both lines; the cell boxes, without
    // their right and bottom edges, then decide. In the lower lines of a merged block a covered
    // cell is hit, and its master is returned instead.
    TReportCell* hit = nullptr;
    for (const auto& line : model->Lines) {
        if (p.y() < line->Top || p.y() > line->Top + line->Height()) continue;
        for (const auto& cell : line->Cells) {
            const TReportBox& b = cell->CellBox;
            if (p.x() >= b.Left && p.x() < b.Right && p.y() >= b.Top && p.y() < b.Bottom) {
                hit = cell.get();
                break;
            }
        }
    }
    return hit && hit->MergeMaster ? hit->MergeMaster : hit;
}

bool TReportControl::Select(TReportCell* cell) {
    // The list holds no cell twice, which the XOR painting relies on: a second inversion would
    // undo the first.
    if (!cell || IsSelected(cell)) return false;
    selection.push_back(cell);
    lastSelected = cell;
    lastFont = cell->Font;
    invalidate(cell->CellBox);
    return true;
}

bool TReportControl::Deselect(TReportCell* cell) {
    auto it = std::find(selection.begin(), selection.end(), cell);
    if (it == selection.end()) return false;
    invalidate(cell->CellBox);
    selection.erase(it);
    return true;
}

bool TReportControl::IsSelected(const TReportCell* cell) const {
    return std::find(selection.begin(), selection.end(), cell) != selection.end();
}

void TReportControl::ClearSelection() {
    while (!selection.empty())
        Deselect(selection.back());
}

void TReportControl::forget(const TReportCell* cell) {
    // The pointers held to the cell are dropped by comparing addresses; the cell itself is not
    // read.
    std::erase(selection, cell);
    if (lastSelected == cell) lastSelected = nullptr;
    if (pressCell == cell) pressCell = nullptr;
    std::erase(movingCells, cell);
    if (editingCell == cell) {
        editingCell = nullptr;
        EndInlineEdit();
    }
}

void TReportControl::forgetAll() {
    EndInlineEdit();
    selection.clear();
    lastSelected = nullptr;
    editingCell = nullptr;
    pressCell = nullptr;
    movingCells.clear();
    // Ended as well, so a move or release still to come does not go on with a drag whose cells are
    // gone. Repainting is left to the caller.
    gesture = Gesture::None;
}

TReportLine* TReportControl::lineOf(const TReportCell* cell) const {
    return cell ? cell->ParentLine : nullptr;
}

size_t TReportControl::lineIndex(const TReportLine* line) const {
    for (size_t i = 0; i < model->Lines.size(); ++i)
        if (model->Lines[i].get() == line) return i;
    return model->Lines.size();
}

// ---- in-place editing ----

QTextEdit* TReportControl::InlineEditor() const {
    return editor && editor->isVisible() ? editor : nullptr;
}

void TReportControl::openInlineEditor(TReportCell* cell) {
    EndInlineEdit();
    editingCell = cell;
    editor = new QTextEdit(this);
    editor->setObjectName(QStringLiteral("InlineEditor"));
    editor->setFrameShape(QFrame::NoFrame);
    editor->setAcceptRichText(false);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text breaks where the cell breaks it: in the cell's text width, lines one font height
    // apart.
    editor->setLineWrapMode(QTextEdit::FixedPixelWidth);
    const QFont font = cell->Font.ToQFont();
    editor->setFont(font);
    editor->document()->setDefaultFont(font);
    QPalette colours = editor->palette();
    colours.setColor(QPalette::Base, colorFromTColor(cell->FillColor));
    colours.setColor(QPalette::Text, colorFromTColor(cell->TextColor));
    editor->setPalette(colours);
    editor->document()->setDocumentMargin(0);
    editorUpdating = true;
    QString text = cell->Text;
    // Cells hold CR LF, the editor plain LF; inlineTextChanged turns the breaks back.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editor->setPlainText(text);
    const Qt::Alignment align = cell->HAlign == 1   ? Qt::AlignHCenter
                                : cell->HAlign == 2 ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    const int lineHeight = prn::textLineHeight(font);
    // Paragraphs typed later take the format of the one they are split from.
    for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        QTextBlockFormat f = b.blockFormat();
        f.setAlignment(align);
        f.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
        c.setBlockFormat(f);
    }
    editorUpdating = false;
    placeInlineEditor();
    // Connected only now, so filling and formatting the editor does not write back to the cell.
    connect(editor, &QTextEdit::textChanged, this, &TReportControl::inlineTextChanged);
    editor->show();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
}

void TReportControl::placeInlineEditor() {
    // On the cell's text box, as wide as the cell's text (also after the cell was split) and at
    // least as high as its own lines, so that it needs no scroll bar and its first line stays in
    // view.
    const int textWidth = std::max(1, editingCell->Width - 2 * editingCell->TextInset);
    if (editor->lineWrapColumnOrWidth() != textWidth) editor->setLineWrapColumnOrWidth(textWidth);
    const TReportBox& box = editingCell->TextBox;
    // A document 48 high in a text box of 16 makes the editor 48 high. Page coordinates serve as
    // widget coordinates below, which holds at zoom 100.
    const int height = std::max(box.Height(), int(std::ceil(editor->document()->size().height())));
    editor->setGeometry(box.Left, box.Top, editor->lineWrapColumnOrWidth(), height);
    editor->verticalScrollBar()->setValue(0);
}

void TReportControl::inlineTextChanged() {
    if (editorUpdating || !editor || !editingCell) return;
    TReportCell* cell = editingCell;
    // Brings editor text to the cell's line ends. Selected text marks paragraphs with a separator
    // character of its own, so that is turned into LF first; each break then counts as CR LF, as
    // it will in the cell.
    const auto cellText = [](QString text) {
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    };
    QString text = cellText(editor->toPlainText());
    if (int excess = db::gbkLength(text) - TReportCell::MaxTextBytes; excess > 0) {
        // The editor takes no more than a cell holds: what was just put in before the cursor
        // beyond that is refused.
        QTextCursor input = editor->textCursor();
        input.clearSelection();
        // The selection grows backwards from the cursor until it covers the excess or reaches the
        // start. With 3004 bytes the excess is 4, which is two Chinese characters of two bytes
        // each.
        while (input.position() > 0 && db::gbkLength(cellText(input.selectedText())) < excess)
            input.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        // Removing text emits textChanged again; the flag makes that inner call return.
        editorUpdating = true;
        input.removeSelectedText();
        editorUpdating = false;
        text = cellText(editor->toPlainText());
    }
    // The cut still matters when the text before the cursor was shorter than the excess.
    cell->SetText(db::cutToGbkWidth(text, TReportCell::MaxTextBytes));
    Relayout();
    // The cell grows as the operator types; the editor follows its text box.
    placeInlineEditor();
}

void TReportControl::EndInlineEdit() {
    // The members are cleared before the hide, so a call arriving meanwhile finds no editor.
    // Nothing is saved here, as inlineTextChanged has written each change already. deleteLater
    // waits for the event loop, so this may run from within one of the editor's own events.
    QTextEdit* open = editor;
    editor = nullptr;
    editingCell = nullptr;
    if (!open) return;
    open->hide();
    open->deleteLater();
}

// ---- the mouse ----

void TReportControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (model->Zoom != 100) {
        // A press on a zoomed view only brings it back to the page's size.
        model->Zoom = 100;
        SetPageSize(0, 0);
        repaint();
        emit zoomReset();
        return;
    }
    EndInlineEdit();
    const QPoint p = pagePoint(event->position().toPoint());
    TReportCell* c = CellAt(p);
    if (c && (std::abs(p.x() - c->CellBox.Right) <= kEdgeGrip ||
              std::abs(p.y() - c->CellBox.Bottom) <= kEdgeGrip)) {
        beginResize(p);
    } else {
        if (event->modifiers() != Qt::ShiftModifier) ClearSelection();
        Select(c);
        gesture = Gesture::Selecting;
        dragged = false;
        // Null for a press beside the table, which can still start a rubber band once the pointer
        // reaches a cell.
        pressCell = c;
        dragPoint = p;
    }
    QWidget::mousePressEvent(event);
}

void TReportControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = pagePoint(event->position().toPoint());
    if (gesture == Gesture::Selecting) {
        // Set when the pointer leaves the pressed cell and kept until the next press, so coming
        // back does not turn the drag into a click.
        if (!dragged && CellAt(p) != pressCell) dragged = true;
        if (dragged) {
            Select(pressCell);
            rubberBand(p, event->modifiers());
        }
    } else if (gesture == Gesture::ResizingColumn || gesture == Gesture::ResizingLine) {
        moveResize(p);
    } else {
        const TReportCell* c = CellAt(p);
        if (!c)
            setCursor(Qt::ArrowCursor);
        else if (std::abs(p.x() - c->CellBox.Right) <= kEdgeGrip)
            setCursor(Qt::SizeHorCursor);
        else if (std::abs(p.y() - c->CellBox.Bottom) <= kEdgeGrip)
            setCursor(Qt::SizeVerCursor);
        else
            setCursor(Qt::IBeamCursor);
    }
    QWidget::mouseMoveEvent(event);
}

void TReportControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (gesture == Gesture::Selecting) {
            gesture = Gesture::None;
            // A press and release without leaving the cell is a click and opens the editor. Width
            // 10, the least SetWidth stores, leaves no text width at an inset of 5.
            if (!dragged && pressCell && pressCell->Width >= 11) openInlineEditor(pressCell);
            pressCell = nullptr;
        } else if (gesture == Gesture::ResizingColumn || gesture == Gesture::ResizingLine) {
            // The release point counts as the last move, so the edge ends where the button was let
            // go, within the limits.
            moveResize(pagePoint(event->position().toPoint()));
            endResize();
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void TReportControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && InlineEditing && model->Zoom == 100) {
        // Not a second press: the cell is edited with nothing selected.
        gesture = Gesture::None;
        // With gesture and pressCell cleared, the release that ends the double click does nothing
        // and the new editor stays open.
        pressCell = nullptr;
        ClearSelection();
        TReportCell* c = CellAt(pagePoint(event->position().toPoint()));
        if (c && c->Width >= 11) openInlineEditor(c);
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void TReportControl::contextMenuEvent(QContextMenuEvent* event) {
    TReportCell* c = CellAt(pagePoint(event->pos()));
    if (!IsSelected(c)) {
        ClearSelection();
        Select(c);
    }
    // The designer's pop-up menu follows, on the cell under the pointer.
    event->ignore();
}

void TReportControl::rubberBand(const QPoint& p, Qt::KeyboardModifiers modifiers) {
    // The band is at least one pixel wide and high, so it meets a cell whose left edge it starts
    // on: a drag from 50 to 50 gives 50 to 51, and a cell with Left 50 passes the test 50 < 51.
    const TReportBox band{std::min(dragPoint.x(), p.x()), std::min(dragPoint.y(), p.y()),
                          std::max(std::max(dragPoint.x(), p.x()), std::min(dragPoint.x(), p.x()) + 1),
                          std::max(std::max(dragPoint.y(), p.y()), std::min(dragPoint.y(), p.y()) + 1)};
    // Without Shift the band also gives cells back. Walking from the end keeps the remaining
    // indices valid while Deselect erases.
    if (modifiers != Qt::ShiftModifier)
        for (size_t i = selection.size(); i-- > 0;)
            if (!meets(selection[i]->CellBox, band)) Deselect(selection[i]);
    for (const auto& line : model->Lines) {
        line->ComputeBox();
        if (!meets(line->LineBox, band)) continue;
        for (const auto& cell : line->Cells) {
            if (!meets(cell->CellBox, band)) continue;
            TReportCell* target = cell->MergeMaster ? cell->MergeMaster : cell.get();
            Select(target);
        }
    }
}

// ---- dragging an edge ----

void TReportControl::beginResize(const QPoint& p) {
    // mousePressEvent calls this only after it has found a cell at the same point, so c is not
    // null.
    TReportCell* c = CellAt(p);
    pressCell = c;
    dragPoint = p;
    movingCells.clear();
    const TReportLine* line = lineOf(c);
    // The bottom edge is tested first, so in a corner where both edges are in reach the line is
    // resized.
    if (std::abs(p.y() - c->CellBox.Bottom) > kEdgeGrip) {
        gesture = Gesture::ResizingColumn;
        // The edge may not leave the cell on either side narrower than 10. With Left at 100 and
        // the next cell's right edge at 300 it moves between 110 and 290; another line whose cell
        // starts at 140 narrows that to 150 and 290.
        lowerLimit = c->Left + 10;
        const auto& cells = line->Cells;
        auto at = std::find_if(cells.begin(), cells.end(), [c](const auto& x) { return x.get() == c; });
        upperLimit = (at + 1 != cells.end()) ? (*(at + 1))->CellBox.Right - 10 : model->PageWidth - 10;
        const int edge = c->CellBox.Right;
        TReportCell* after = (at + 1 != cells.end()) ? (at + 1)->get() : nullptr;
        // When the selection touches the edge, only cells that are selected or stand left of a
        // selected one move, at most one per line; otherwise each cell whose right edge stands at
        // the same x moves along.
        const bool bySelection =
            !selection.empty() &&
            (IsSelected(c) ||
             (after && (IsSelected(after) || (after->MergeMaster && IsSelected(after->MergeMaster)))));
        for (const auto& l : model->Lines)
            for (size_t i = 0; i < l->Cells.size(); ++i) {
                TReportCell* cell = l->Cells[i].get();
                if (cell->CellBox.Right != edge) continue;
                TReportCell* right = i + 1 < l->Cells.size() ? l->Cells[i + 1].get() : nullptr;
                if (bySelection && !IsSelected(cell) && !(right && IsSelected(right))) continue;
                movingCells.push_back(cell);
                lowerLimit = std::max(lowerLimit, cell->Left + 10);
                if (right) upperLimit = std::min(upperLimit, right->CellBox.Right - 10);
                if (bySelection) break;
            }
    } else {
        gesture = Gesture::ResizingLine;
        lowerLimit = line->Top + 5;
        upperLimit = model->PageHeight - 10;
    }
    moveResize(p);
    setCursor(gesture == Gesture::ResizingColumn ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

// std::clamp needs a lower bound no greater than the upper one; when the limits cross, the edge
// stays at lowerLimit.
void TReportControl::moveResize(const QPoint& p) {
    if (gesture == Gesture::ResizingColumn)
        dragPoint.setX(std::clamp(p.x(), lowerLimit, std::max(lowerLimit, upperLimit)));
    else
        dragPoint.setY(std::clamp(p.y(), lowerLimit, std::max(lowerLimit, upperLimit)));
    update();
}

void TReportControl::endResize() {
    const Gesture done = gesture;
    gesture = Gesture::None;
    if (pressCell) {
        if (done == Gesture::ResizingColumn)
            endColumnResize();
        else
            endLineResize();
    }
    pressCell = nullptr;
    movingCells.clear();
    update();
}

void TReportControl::endColumnResize() {
    // Covered cells have to change width together with their master; the search keeps a cell from
    // being resized twice.
    std::vector<TReportCell*> taken = movingCells;
    for (TReportCell* cell : movingCells)
        for (TReportCell* covered : cell->MergedCells)
            if (std::find(taken.begin(), taken.end(), covered) == taken.end()) taken.push_back(covered);
    if (taken.empty()) return;
    auto rightOf = [](TReportCell* cell) -> TReportCell* {
        const auto& cells = cell->ParentLine->Cells;
        for (size_t i = 0; i + 1 < cells.size(); ++i)
            if (cells[i].get() == cell) return cells[i + 1].get();
        return nullptr;
    };
    // A drag that would cut into a merged block changes nothing.
    if (TReportCell* first = rightOf(taken.front()); first && first->MergeMaster) return;
    int lowest = 0;
    for (TReportCell* cell : taken)
        lowest = std::max(lowest, cell->CellBox.Bottom);
    // A neighbour reaching below the lowest moving cell would be narrowed in some of its lines
    // only, so the drag is dropped before anything has changed.
    for (TReportCell* cell : taken)
        if (TReportCell* right = rightOf(cell); right && right->CellBox.Bottom > lowest) return;
    const int x = dragPoint.x();
    for (TReportCell* cell : taken) {
        // Taken before SetWidth changes Width. With Left 100, Width 80 and x 200 the delta is 20:
        // the cell becomes 100 wide, and a neighbour at 180 with width 60 goes to 200 with width
        // 40, so its right edge stays at 240.
        const int delta = x - cell->Left - cell->Width;
        invalidate(cell->CellBox);
        cell->SetWidth(x - cell->Left);
        if (TReportCell* right = rightOf(cell)) {
            invalidate(right->CellBox);
            right->SetLeft(right->Left + delta);
            right->SetWidth(right->Width - delta);
        }
    }
    Relayout();
}

void TReportControl::endLineResize() {
    // The last line of a merged block takes the drag.
    TReportCell* target = pressCell;
    // The block's bottom edge is that of its lowest line, so the covered cell with the largest Top
    // is looked for; without covered cells the pressed one stays.
    for (TReportCell* covered : pressCell->MergedCells)
        if (target == pressCell || covered->Top() > target->Top()) target = covered;
    target->MeasureHeight();
    TReportLine* line = target->ParentLine;
    // The height counts from this line's own Top: a drag to 160 with the line at 120 asks for 40.
    line->SetDraggedHeight(dragPoint.y() - line->Top);
    Relayout();
}
