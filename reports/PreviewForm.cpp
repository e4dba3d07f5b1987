/*
 * Builds a modal window that shows prepared report pages one at a time from byte streams.
 * ShowPages copies the streams in, ShowCurrentPage loads the one numbered currentPage into the
 * report control, and the navigation handlers change that number and call it again. Zoom is
 * handled apart from loading: FitPage and ZoomBy work out previewZoom, apply it to the control and
 * let centrePage place the result on the scrolled sheet. Printing and margin changes go to the
 * owning run time, template editing to a designer, and the page is then loaded anew.
 */
#include "reports/PreviewForm.h"

#include "platform/ui/Guard.h"
#include "reports/CreportForm.h"
#include "reports/ReportControl.h"
#include "reports/ReportRunTime.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {
const QColor kBackground(64, 128, 128);

// The bar has no layout, so each button is placed by hand, 25 pixels square. Neighbours step by
// 25, as 162, 187, 212 and 237 do, so widening one means moving those to its right.
QToolButton* speedButton(QWidget* bar, const char* name, const QString& hint, QStyle::StandardPixmap icon,
                         int left, int top = 4) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setIcon(QApplication::style()->standardIcon(icon));
    b->setAutoRaise(true);
    b->setGeometry(left, top, 25, 25);
    return b;
}

void bevel(QWidget* bar, int left) {
    auto* line = new QFrame(bar);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(left, 4, 4, 25);
}

QWidget* sidePanel(QWidget* parent, int width) {
    auto* panel = new QWidget(parent);
    panel->setFixedWidth(width);
    return panel;
}
} // namespace

// The parent window is the run time's own parent when that is a widget; otherwise the cast gives
// null and the form has no parent.
TPreviewForm::TPreviewForm(TReportRunTime* owner)
    : ui::TForm(owner ? qobject_cast<QWidget*>(owner->parent()) : nullptr), owner(owner) {
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("打印预览"));
    QPalette ground = palette();
    ground.setColor(QPalette::Window, kBackground);
    setPalette(ground);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Panel1"));
    bar->setFixedHeight(32);
    bar->setAutoFillBackground(true);
    // Child widgets inherit the form's palette, so the bar takes the application's one back;
    // without this it would be painted in the background colour.
    bar->setPalette(QApplication::palette());
    layout->addWidget(bar);

    printBtn = speedButton(bar, "PrintBtn", QStringLiteral("打印报表"), QStyle::SP_DialogSaveButton, 17);
    stopBtn = speedButton(bar, "SpeedButton2", QStringLiteral("中止打印"), QStyle::SP_BrowserStop, 42);
    stopBtn->setEnabled(false);
    bevel(bar, 70);
    QToolButton* fitBtn = speedButton(bar, "SpeedButton3", QStringLiteral("最适合的宿放比例"),
                                      QStyle::SP_TitleBarNormalButton, 77);
    QToolButton* zoomInBtn =
        speedButton(bar, "SpeedButton4", QStringLiteral("放大"), QStyle::SP_ArrowUp, 102);
    QToolButton* zoomOutBtn =
        speedButton(bar, "SpeedButton5", QStringLiteral("缩小"), QStyle::SP_ArrowDown, 127);
    bevel(bar, 155);
    firstPageBtn = speedButton(bar, "But1", QStringLiteral("第一页"), QStyle::SP_MediaSkipBackward, 162);
    prevPageBtn =
        speedButton(bar, "PrevPageBtn", QStringLiteral("上一页"), QStyle::SP_MediaSeekBackward, 187);
    nextPageBtn = speedButton(bar, "NextPageBtn", QStringLiteral("下一页"), QStyle::SP_MediaSeekForward, 212);
    lastPageBtn = speedButton(bar, "But2", QStringLiteral("最后一页"), QStyle::SP_MediaSkipForward, 237);
    firstPageBtn->setEnabled(false);
    prevPageBtn->setEnabled(false);
    bevel(bar, 265);
    auto* closeBtn = new QToolButton(bar);
    closeBtn->setObjectName(QStringLiteral("CloseBtn"));
    closeBtn->setText(QStringLiteral("关闭"));
    closeBtn->setToolTip(QStringLiteral("关闭"));
    QFont bold = closeBtn->font();
    bold.setBold(true);
    closeBtn->setFont(bold);
    closeBtn->setAutoRaise(true);
    closeBtn->setGeometry(272, 4, 60, 25);
    // Below the bar's height, so never seen: the margins and template commands.
    QToolButton* marginsBtn = speedButton(bar, "SpeedButton1", QStringLiteral("打印设置"),
                                          QStyle::SP_FileDialogDetailedView, 17, 40);
    marginsBtn->hide();
    editTemplateBtn =
        speedButton(bar, "EditEptk", QStringLiteral("修改模板"), QStyle::SP_FileDialogContentsView, 17, 94);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(sidePanel(this, 15));
    scrollBox = new QScrollArea(this);
    scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox->setFrameShape(QFrame::NoFrame);
    scrollBox->setPalette(ground);
    scrollBox->viewport()->installEventFilter(this);
    // Made without a parent because setWidget below takes ownership. The scroll area is not told
    // to resize its widget, so the size centrePage gives the sheet stands and decides when scroll
    // bars appear.
    sheet = new QWidget;
    sheet->setPalette(ground);
    sheet->setAutoFillBackground(true);
    page = new TReportControl(sheet);
    page->setObjectName(QStringLiteral("ReportControl1"));
    page->setEnabled(false);
    page->installEventFilter(this);
    scrollBox->setWidget(sheet);
    middle->addWidget(scrollBox, 1);
    middle->addWidget(sidePanel(this, 14));
    layout->addLayout(middle, 1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->setAutoFillBackground(true);
    status->setPalette(QApplication::palette());
    statusPanel = new QLabel(status);
    statusPanel->setObjectName(QStringLiteral("StatusPanel"));
    statusPanel->setFixedWidth(150);
    statusPanel->setAlignment(Qt::AlignCenter);
    status->addWidget(statusPanel);
    layout->addWidget(status);

    // Runs a member action inside ui::guarded on each click. The zoom buttons pass a step and so
    // are connected directly, as is closing.
    auto on = [this](QToolButton* b, void (TPreviewForm::*action)()) {
        connect(b, &QToolButton::clicked, this,
                [this, action] { ui::guarded([this, action] { (this->*action)(); }); });
    };
    on(printBtn, &TPreviewForm::PrintBtnClick);
    on(stopBtn, &TPreviewForm::SpeedButton2Click);
    on(fitBtn, &TPreviewForm::SpeedButton3Click);
    connect(zoomInBtn, &QToolButton::clicked, this, [this] { ZoomBy(10); });
    connect(zoomOutBtn, &QToolButton::clicked, this, [this] { ZoomBy(-10); });
    on(prevPageBtn, &TPreviewForm::PrevPageBtnClick);
    on(nextPageBtn, &TPreviewForm::NextPageBtnClick);
    on(firstPageBtn, &TPreviewForm::But1Click);
    on(lastPageBtn, &TPreviewForm::But2Click);
    connect(closeBtn, &QToolButton::clicked, this, &QWidget::close);
    on(marginsBtn, &TPreviewForm::SpeedButton1Click);
    on(editTemplateBtn, &TPreviewForm::EditEptkClick);

    // A hidden window gets its resize event only when it is about to be shown, so the first fit is
    // made by hand here.
    resize(715, 550);
    SpeedButton3Click();
}

TPreviewForm::~TPreviewForm() = default;

// Stores the setting as well as applying it, because ShowCurrentPage and the activation handler
// apply it again from the field.
void TPreviewForm::SetPageEditEnabled(bool on) {
    page->setEnabled(on);
    pageEditEnabled = on;
}

void TPreviewForm::SetTemplateEditVisible(bool on) {
    editTemplateBtn->setVisible(on);
    templateEditVisible = on;
}

void TPreviewForm::SetPreviewLook(bool on) {
    page->SetPreviewLook(on);
}

// The flag must be set before ShowCurrentPage and stay set while the modal loop runs, since
// loading, the page count and PageStream all depend on it. currentPage is not reset, so another
// showing starts on the page last viewed, if the new list is long enough.
void TPreviewForm::ShowPages(const QList<QByteArray>& pages) {
    showingStreams = true;
    if (!pages.isEmpty()) {
        SetPageStreams(pages);
        ShowCurrentPage();
        setWindowState(windowState() | Qt::WindowMaximized);
        showModal();
    }
    showingStreams = false;
}

void TPreviewForm::SetPageStreams(const QList<QByteArray>& pages) {
    pageStreams = pages;
}

QByteArray TPreviewForm::PageStream(int n) const {
    return showingStreams && n >= 1 && n <= pageStreams.size() ? pageStreams[n - 1] : QByteArray();
}

void TPreviewForm::ShowCurrentPage() {
    // Read before loading and set again afterwards, so the scale stays the same whatever the load
    // does to it.
    const int zoom = page->Zoom();
    if (showingStreams) {
        pageCount = int(pageStreams.size());
        // A new set may be shorter: on page 5 with 3 pages the view moves to page 3. An empty set
        // gives page 0 of 0, which is why the load below needs currentPage to be at least 1.
        if (currentPage > pageCount) currentPage = pageCount;
    }
    prevPageBtn->setEnabled(currentPage > 1);
    firstPageBtn->setEnabled(currentPage > 1);
    nextPageBtn->setEnabled(currentPage < pageCount);
    lastPageBtn->setEnabled(currentPage < pageCount);
    statusPanel->setText(QStringLiteral("第%1／%2页").arg(currentPage).arg(pageCount));
    // Loading, zooming and moving are painted once, when updates are switched on again.
    setUpdatesEnabled(false);
    if (showingStreams && currentPage >= 1) {
        QByteArray stream = pageStreams[currentPage - 1];
        QBuffer buffer(&stream);
        buffer.open(QIODevice::ReadOnly);
        page->LoadFromStream(buffer, 0);
    }
    page->SetZoom(zoom);
    SetPageEditEnabled(pageEditEnabled);
    SetTemplateEditVisible(templateEditVisible);
    centrePage();
    setUpdatesEnabled(true);
}

// Takes the smaller of the two percentages at which the page fits, leaving 110 pixels of the
// window's height and 170 of its width free, and never enlarges beyond 100. A window of 715 by 550
// with a page of 794 by 1123 gives 545/794, cut to 68, and 440/1123, cut to 39, so the zoom is 39.
// Cutting the fraction off keeps the page inside the space.
void TPreviewForm::FitPage() {
    const int h = height(), w = width();
    const TReportTemplate& t = page->Template();
    const int ph = std::max(1, t.SavedPageHeight), pw = std::max(1, t.SavedPageWidth);
    const int zh = ph > h - 110 ? int(double(h - 110) / ph * 100) : 100;
    const int zw = pw > w - 170 ? int(double(w - 170) / pw * 100) : 100;
    previewZoom = std::min(zh, zw);
    page->hide();
    page->SetZoom(previewZoom);
    // Must follow SetZoom, because centrePage reads the control's size.
    centrePage();
    page->show();
}

void TPreviewForm::SpeedButton3Click() {
    page->EndInlineEdit();
    FitPage();
}

// Steps from previewZoom, not from the control's own zoom, with a floor of 10 and no ceiling: 15
// less 10 gives 10, not 5.
void TPreviewForm::ZoomBy(int step) {
    page->EndInlineEdit();
    // The zoom stays positive.
    previewZoom = std::max(10, previewZoom + step);
    page->hide();
    page->SetZoom(previewZoom);
    centrePage();
    page->show();
}

// Centres by the window's size, not the viewport's. In a window 715 wide, a page of 300 gets left
// = (715 - 300 - 20) / 2 = 197, while one of 700 leaves too little room and starts at 23. The top
// is never less than 10.
void TPreviewForm::centrePage() {
    const int cw = width(), h = height();
    const int pw = page->width(), ph = page->height();
    const int left = cw > pw + 20 ? (cw - pw - 20) / 2 : 23;
    const int down = (h - 110 - ph) / 2 + 10;
    const int top = down > 10 ? down : 10;
    page->move(left, top);
    const QSize view = scrollBox->viewport()->size();
    // The sheet fills at least the viewport; a larger page stretches it, margins included, so that
    // the scroll bars reach every edge.
    sheet->resize(std::max(view.width(), left + pw + 23), std::max(view.height(), top + ph + 10));
}

void TPreviewForm::PrintBtnClick() {
    // Stopping is offered only for the duration of the Print call.
    stopBtn->setEnabled(true);
    owner->Print(true);
    stopBtn->setEnabled(false);
    // Printing made the pages again: show the new ones, on the same page number.
    SetPageStreams(owner->Pages());
    ShowCurrentPage();
}

void TPreviewForm::SpeedButton1Click() {
    // Only accepted margin changes lead back to the first page; the fit is made in either case.
    if (owner->EditMargins()) But1Click();
    SpeedButton3Click();
}

void TPreviewForm::EditEptkClick() {
    // The designer edits a copy of the page; the pages are then prepared anew from the template.
    QByteArray stream = PageStream(currentPage);
    // The buffer works on the local bytes, so both are declared before the designer and outlive
    // it. What the designer writes into them is dropped on return and does not reach pageStreams.
    QBuffer buffer(&stream);
    buffer.open(QIODevice::ReadWrite);
    const std::unique_ptr<TCreportForm> designer(new TCreportForm(this));
    designer->OpenTemplateStream(&buffer);
    designer->Command(QStringLiteral("PreviewReport"))->setEnabled(false);
    designer->showModal();
    owner->RefreshPreview();
    But1Click();
}

void TPreviewForm::SpeedButton2Click() {
    owner->CancelPrinting();
    stopBtn->setEnabled(false);
}

// The handlers are public, so the range is checked here too and not left to the disabled buttons.
void TPreviewForm::PrevPageBtnClick() {
    if (currentPage <= 1) return;
    --currentPage;
    ShowCurrentPage();
}

void TPreviewForm::NextPageBtnClick() {
    if (currentPage >= pageCount) return;
    ++currentPage;
    ShowCurrentPage();
}

void TPreviewForm::But1Click() {
    currentPage = 1;
    ShowCurrentPage();
}

void TPreviewForm::But2Click() {
    // pageCount is the count ShowCurrentPage last took from the streams.
    currentPage = pageCount;
    ShowCurrentPage();
}

// Every resize fits the page again, so a scale chosen with the zoom buttons lasts only until the
// window changes size. Maximizing in ShowPages comes through here as well.
void TPreviewForm::resizeEvent(QResizeEvent* event) {
    ui::TForm::resizeEvent(event);
    FitPage();
}

bool TPreviewForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        SetPageEditEnabled(pageEditEnabled);
        SetTemplateEditVisible(templateEditVisible);
    }
    return ui::TForm::event(e);
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* e) {
    // Only the stored number changes here, not the control's scale: after a release on the page,
    // the next zoom in gives 110, whatever was shown before.
    if (watched == page && e->type() == QEvent::MouseButtonRelease) previewZoom = 100;
    // The viewport can change without the window doing so, for instance when a scroll bar appears,
    // and the sheet's minimum size follows it.
    if (watched == scrollBox->viewport() && e->type() == QEvent::Resize) centrePage();
    return ui::TForm::eventFilter(watched, e);
}
