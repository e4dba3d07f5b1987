#include "reports/ReportControl.h"

#include "core/Messages.h"
#include "platform/report/PrinterState.h"
#include "platform/system/Exceptions.h"
#include "reports/TemplateStream.h"

#include <QFile>
#include <QPaintEvent>
#include <QPainter>

namespace {
// Opens the file or throws the file error.
void openFile(QFile& file, QIODevice::OpenMode mode) {
    if (!file.open(mode))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(file.fileName(), file.errorString()));
}
} // namespace

TReportControl::TReportControl(QWidget* parent)
    : QWidget(parent), model(std::make_unique<TReportTemplate>()) {
    setAutoFillBackground(false);
    fitToPage();
}

TReportControl::~TReportControl() = default;

void TReportControl::fitToPage() {
    resize(qMax(1, model->PageWidth * model->Zoom / 100), qMax(1, model->PageHeight * model->Zoom / 100));
}

void TReportControl::SetPreviewLook(bool on) {
    previewLook = on;
    update();
}

void TReportControl::SetZoom(int percent) {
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
    model->Lines.clear();
    update();
}

void TReportControl::Relayout() {
    model->Relayout();
    update();
}

void TReportControl::SaveToStream(QIODevice& stream, qint64 position) {
    model->Zoom = 100;
    prn::TPrinterState& printer = prn::CurrentPrinter();
    prn::TDeviceMode& dm = printer.DevMode;
    dm.Fields |= prn::DM_PAPERSIZE | prn::DM_ORIENTATION | prn::DM_PAPERLENGTH | prn::DM_PAPERWIDTH;
    model->PaperSize = dm.PaperSize;
    if (!model->CustomPageSize) model->Orientation = dm.Orientation;
    model->PaperLength = dm.PaperLength;
    model->PaperWidth = dm.PaperWidth;
    stream.seek(position);
    stream.write(WriteTemplateStream(*model, model->Lines));
}

bool TReportControl::LoadFromStream(QIODevice& stream, qint64 position) {
    stream.seek(position);
    std::unique_ptr<TReportTemplate> read = ReadTemplateStream(stream.readAll());
    if (!read) {
        ShowMessage(QStringLiteral("格式不正确"));
        return false;
    }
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
    QFile file(fileName);
    openFile(file, QIODevice::WriteOnly | QIODevice::Truncate);
    SaveToStream(file, 0);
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

    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, t.PageWidth, t.PageHeight);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    const int l = t.LeftMarginPx, tp = t.TopMarginPx;
    const int r = t.PageWidth - t.RightMarginPx, b = t.PageHeight - t.BottomMarginPx;
    const QLine marks[] = {{l, tp, l, tp - 25}, {l, tp, l - 25, tp}, {r, tp, r, tp - 25}, {r, tp, r + 25, tp},
                           {l, b, l, b + 25},   {l, b, l - 25, b},   {r, b, r, b + 25},   {r, b, r + 25, b}};
    painter.drawLines(marks, 8);

    for (const auto& line : t.Lines)
        for (const auto& cell : line->Cells) {
            const TReportBox& box = cell->CellBox;
            if (box.Left > update.right() || box.Top > update.bottom()) break;
            if (box.Right < update.left() || box.Bottom < update.top()) continue;
            if (cell->HasPicture && !cell->Picture.isNull()) {
                // In the widget's own pixels, 3 pixels inside the picture's place.
                const int pw = cell->Picture.width(), ph = cell->Picture.height();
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
}
