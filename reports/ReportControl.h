#pragma once
// The report canvas: one report template shown as a white page with its margin marks, pictures
// and table, at a zoom (the widget is the page's size × zoom / 100). With the preview look it
// shows a page as it prints: no guide lines. It reads and writes the template stream; reading
// puts the template's paper into the current printer, writing stores the printer's paper.
#include "reports/ReportTemplate.h"

#include <QWidget>
#include <memory>

class QIODevice;

class TReportControl : public QWidget {
    Q_OBJECT
public:
    explicit TReportControl(QWidget* parent = nullptr);
    ~TReportControl() override;

    // The template shown; replaced (not changed) by loading.
    TReportTemplate& Template() { return *model; }
    const TReportTemplate& Template() const { return *model; }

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
    // Empties the table.
    void ClearAll();
    // Lays the table out again and repaints.
    void Relayout();

    // Writes the template at `position` of the device (zoom 100, the current printer's paper).
    void SaveToStream(QIODevice& stream, qint64 position);
    // Reads a template from `position` of the device in place of the shown one. A malformed
    // stream shows "格式不正确" and keeps the shown template; false then.
    bool LoadFromStream(QIODevice& stream, qint64 position);
    // The same on a file; a file that cannot be opened throws EFOpenError.
    void SaveToFile(const QString& fileName);
    bool LoadFromFile(const QString& fileName);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToPage();

    std::unique_ptr<TReportTemplate> model;
    bool previewLook = false;
};
