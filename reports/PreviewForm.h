#pragma once
// The report preview ("打印预览"): the pages a report run time prepared, one at a time, drawn on
// a report canvas as they print, with printing, page navigation, zoom and closing. Shown
// modally by the run time's Preview, which owns it and the pages; the window keeps copies of
// the page streams it shows, and takes the new ones after printing, so it never shows pages
// that are gone.
#include "platform/ui/Form.h"

#include <QByteArray>
#include <QList>

class QLabel;
class QScrollArea;
class QToolButton;
class TReportControl;
class TReportRunTime;

class TPreviewForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TPreviewForm(TReportRunTime* owner);
    ~TPreviewForm() override;

    void SetPageEditEnabled(bool on);
    void SetTemplateEditVisible(bool on);
    void SetPreviewLook(bool on);
    // Shows the pages modally from the current page; nothing when there is none.
    void ShowPages(const QList<QByteArray>& pages);
    void SetPageStreams(const QList<QByteArray>& pages);
    // Page n (from 1) while the pages are shown; empty otherwise.
    QByteArray PageStream(int n) const;
    void ShowCurrentPage();

    int PreviewZoom() const { return previewZoom; }
    void SetPreviewZoom(int zoom) { previewZoom = zoom; }
    int CurrentPage() const { return currentPage; }
    int PageCount() const { return pageCount; }
    TReportControl* ReportControl() const { return page; }
    TReportRunTime* Owner() const { return owner; }

    // The tool bar's actions.
    void PrintBtnClick();
    void SpeedButton2Click();
    // The margins of the template file, then the pages prepared anew.
    void SpeedButton1Click();
    // The designer on the current page.
    void EditEptkClick();
    void FitPage();
    // The fit button: ends the in-place editing, then fits.
    void SpeedButton3Click();
    void ZoomBy(int step);
    void PrevPageBtnClick();
    void NextPageBtnClick();
    void But1Click();
    void But2Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centrePage();

    TReportRunTime* owner;
    int previewZoom = 75;
    bool showingStreams = false;
    QList<QByteArray> pageStreams;
    bool pageEditEnabled = false;
    bool templateEditVisible = false;
    int currentPage = 1;
    int pageCount = 1;

    QScrollArea* scrollBox;
    QWidget* sheet;
    TReportControl* page;
    QLabel* statusPanel;
    QToolButton* printBtn;
    QToolButton* stopBtn;
    QToolButton* prevPageBtn;
    QToolButton* nextPageBtn;
    QToolButton* firstPageBtn;
    QToolButton* lastPageBtn;
    QToolButton* editTemplateBtn;
};
