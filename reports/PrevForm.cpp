/*
 * Shows a report in a preview window with paging, zoom, printing, margin settings and export.
 * ShowInPrevForm builds the window, applies the stored margins, prepares the export and only then
 * hands over the report. Once the pages are laid out, the preview's PagesReady signal moves to
 * page one and fills the foot. Margins changed in the window go to SYS_PRINT_TABLE and are read
 * back the next time a preview opens under the same report name.
 */
#include "reports/PrevForm.h"

#include "core/Messages.h"
#include "core/Money.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/PrintJob.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "reports/ReportRunTime.h"
#include "reports/SafeFileName.h"
#include "reports/SetPrintForm.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

// The constructor points this at the newest window, and the destructor clears it only if it still
// names the window going away. With two previews open, closing the older one leaves it alone.
TPrevForm* PrevForm = nullptr;

namespace {
const QString kDatabase = db::ServerDatabaseName;

// A stored margin counts when it lies between 0 and 20 (both outside).
bool usableMargin(double mm) {
    return mm > 0 && mm < 20;
}
} // namespace

TPrevForm::TPrevForm(QWidget* owner) : ui::TForm(owner, Qt::Window | Qt::WindowStaysOnTopHint) {
    setTitleButtons(ui::CloseOnly);
    setObjectName(QStringLiteral("PrevForm"));
    setWindowTitle(QStringLiteral("打印预览窗口"));
    // The window deletes itself when closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    // Each call adds its button at the end of the bar, so the order of the calls below is the
    // order on screen.
    const auto tool = [&](const char* name, const QString& caption, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setToolTip(caption);
        b->setIcon(QApplication::style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    sbtn100 = tool("sbtn100", QStringLiteral("按1:1显示"), QStyle::SP_TitleBarNormalButton);
    sbtnAll = tool("sbtnAll", QStringLiteral("整页显示"), QStyle::SP_TitleBarMaxButton);
    sbtnFirst = tool("sbtnFirst", QStringLiteral("第一页"), QStyle::SP_MediaSkipBackward);
    sbtnPre = tool("sbtnPre", QStringLiteral("前一页"), QStyle::SP_MediaSeekBackward);
    sbtnNext = tool("sbtnNext", QStringLiteral("下一页"), QStyle::SP_MediaSeekForward);
    sbtnEnd = tool("sbtnEnd", QStringLiteral("末一页"), QStyle::SP_MediaSkipForward);
    Button_Print = tool("PrintSB", QStringLiteral("F11 打印"), QStyle::SP_DialogSaveButton);
    Button_Set = tool("Button_Set", QStringLiteral("打印设置"), QStyle::SP_FileDialogDetailedView);
    // ApplySavedPrintMargins shows this button once there is a report name to store margins under.
    Button_Set->hide();
    Button_Excel = tool("Button_Excel", QStringLiteral("导到Excel"), QStyle::SP_FileDialogListView);
    // ShowInPrevForm shows this button only when there are fields to export.
    Button_Excel->hide();
    CloseSB = tool("CloseSB", QStringLiteral("F4 关闭"), QStyle::SP_DialogCloseButton);
    bar->addStretch();
    layout->addLayout(bar);
    OwnQRPre = new TReportPreview(this);
    OwnQRPre->setObjectName(QStringLiteral("OwnQRPre"));
    layout->addWidget(OwnQRPre, 1);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    sbarPrint = new QLabel(status);
    sbarPrint->setObjectName(QStringLiteral("sbarPrint"));
    status->addWidget(sbarPrint, 1);
    layout->addWidget(status);

    // The preview's pop-up menu.
    OwnQRPre->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The action is added twice for two reasons: on the preview it fills the pop-up menu, on the
    // window it lets the shortcut work wherever the focus is.
    const auto item = [this](const QString& caption, const QKeySequence& key, std::function<void()> run) {
        auto* a = new QAction(caption, this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [run] { ui::guarded(run); });
        OwnQRPre->addAction(a);
        addAction(a);
    };
    // The printer is chosen when printing: this only repaints.
    item(QStringLiteral("打印机设定"), QKeySequence(Qt::CTRL | Qt::Key_P),
         [this] { OwnQRPre->viewport()->update(); });
    item(QStringLiteral("放大"), QKeySequence(Qt::CTRL | Qt::Key_Up),
         [this] { OwnQRPre->SetZoomPercent(OwnQRPre->ZoomPercent() + 1); });
    item(QStringLiteral("缩小"), QKeySequence(Qt::CTRL | Qt::Key_Down),
         [this] { OwnQRPre->SetZoomPercent(OwnQRPre->ZoomPercent() - 1); });

    XBExcel = new TXBExcel(this);
    const auto on = [this](QToolButton* b, std::function<void()> run) {
        // Exceptions must not pass through Qt's signal delivery, so each click runs inside the
        // guard.
        connect(b, &QToolButton::clicked, this, [run] { ui::guarded(run); });
    };
    on(sbtn100, [this] { OwnQRPre->SetZoomPercent(100); });
    on(sbtnAll, [this] { OwnQRPre->ZoomToFit(); });
    on(sbtnFirst, [this] { GoToPage(1); });
    on(sbtnPre, [this] { GoToPage(OwnQRPre->PageNumber() - 1); });
    on(sbtnNext, [this] { GoToPage(OwnQRPre->PageNumber() + 1); });
    on(sbtnEnd, [this] { GoToPage(OwnQRPre->PageCount()); });
    on(Button_Print, [this] { Button_PrintClick(); });
    on(Button_Set, [this] { Button_SetClick(); });
    on(Button_Excel, [this] { Button_ExcelClick(); });
    connect(CloseSB, &QToolButton::clicked, this, &QWidget::close);
    // The page count is known only when the layout is done, so the foot is filled from this signal
    // and not from ShowReport.
    connect(OwnQRPre, &TReportPreview::PagesReady, this, &TPrevForm::pagesReady);

    // This is the size the window takes when the user leaves the maximised state.
    resize(760, 575);
    setWindowState(windowState() | Qt::WindowMaximized);
    PrevForm = this;
}

TPrevForm::~TPrevForm() {
    if (PrevForm == this) PrevForm = nullptr;
}

// Keeps a copy of the report, because Button_SetClick later reads and changes the layout in it.
void TPrevForm::ShowReport(const TListReport& r) {
    report = r;
    OwnQRPre->ShowReport(report);
}

void TPrevForm::pagesReady() {
    OwnQRPre->SetPageNumber(1);
    sbarPrint->setText(
        QStringLiteral("总共%1页,第%2页").arg(OwnQRPre->PageCount()).arg(OwnQRPre->PageNumber()));
}

// The buttons pass the neighbouring number unchecked: on page 1 the previous button asks for 0.
// The foot therefore reads the number back from the preview and does not print n.
void TPrevForm::GoToPage(int n) {
    OwnQRPre->SetPageNumber(n);
    sbarPrint->setText(
        QStringLiteral("总共%1页, 第%2页").arg(OwnQRPre->PageCount()).arg(OwnQRPre->PageNumber()));
}

// The base class still receives the event afterwards, so the move is an addition to normal
// activation. A maximised window is left where it is.
bool TPrevForm::event(QEvent* e) {
    // Every activation puts the window at the screen's top left corner.
    if (e->type() == QEvent::WindowActivate && !isMaximized())
        if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().topLeft());
    return ui::TForm::event(e);
}

// Works only without modifiers, so Alt+F4 is left to the base class. F11 and F4 respect the
// enabled state of their buttons, while Escape closes regardless.
void TPrevForm::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() == Qt::NoModifier) {
        if (e->key() == Qt::Key_F11 && Button_Print->isEnabled()) {
            Button_Print->click();
            return;
        }
        if ((e->key() == Qt::Key_F4 && CloseSB->isEnabled()) || e->key() == Qt::Key_Escape) {
            close();
            return;
        }
    }
    ui::TForm::keyPressEvent(e);
}

void TPrevForm::Button_ExcelClick() {
    // AllowExcel and ExportFields are filled by ShowInPrevForm, together with the exporter's data
    // set and title.
    XBExcel->SetID(AllowExcel);
    XBExcel->XBExcelExport(ExportFields, {}, {});
}

// The window title names the job and, made fit for a file name, its output. A job that goes to PDF
// needs no printer dialog; otherwise cancelling the dialog returns before anything is printed.
// FinishReportPrint comes after the pages have been sent.
void TPrevForm::Button_PrintClick() {
    prn::TPrintJob job(windowTitle(), SafeFileNamePart(windowTitle()));
    if (!job.ToPdf() && !prn::ShowPrintDialog(this, job.Printer())) return;
    OwnQRPre->Print(job.Printer());
    FinishReportPrint(job);
}

// Lets the user edit the margins and stores them under the report's name. The layout in this
// window's copy changes too, but the pages on show are not laid out again, hence the closing
// message about reopening.
void TPrevForm::Button_SetClick() {
    if (PreviewReportName.isEmpty()) {
        ShowInfoMessage(QStringLiteral("没有报表对象"));
        return;
    }
    const QMarginsF now = report.Layout.margins(QPageLayout::Millimeter);
    const auto dialog = std::make_unique<TSetPrintForm>(this);
    dialog->TopMargin = now.top();
    dialog->BottomMargin = now.bottom();
    dialog->LeftMargin = now.left();
    dialog->RightMargin = now.right();
    dialog->VerticalMarginTotal = VerticalMarginTotal;
    dialog->HorizontalMarginTotal = HorizontalMarginTotal;
    if (dialog->showModal() != ui::mrOk) return;
    const QMarginsF margins(dialog->LeftMargin, dialog->TopMargin, dialog->RightMargin, dialog->BottomMargin);
    report.Layout.setMargins(margins);
    // The margins are read back because QPageLayout refuses values it does not allow and keeps the
    // earlier ones. What gets stored is what the layout accepted.
    const QMarginsF kept = report.Layout.margins(QPageLayout::Millimeter);
    const SqlParams values{{QStringLiteral("PRINT_NAME"), PreviewReportName},
                           {QStringLiteral("TOP_MARGIN"), kept.top()},
                           {QStringLiteral("BUTTOM_MARGIN"), kept.bottom()},
                           {QStringLiteral("LEFT_MARGIN"), kept.left()},
                           {QStringLiteral("RIGHT_MARGIN"), kept.right()}};
    // Starts as false so that an exception in the lookup or in the write ends in the same error
    // message as a write that reports failure.
    bool stored = false;
    ui::guarded([&] {
        // The lookup decides between UPDATE and INSERT, so a name already in the table is changed
        // in place. Both statements use the same parameter names and can share one set of values.
        const bool known =
            !SelectString(
                 kDatabase,
                 QStringLiteral("SELECT PRINT_NAME FROM SYS_PRINT_TABLE WHERE PRINT_NAME = :PRINT_NAME"),
                 {{QStringLiteral("PRINT_NAME"), PreviewReportName}})
                 .isEmpty();
        stored = ExecSql(
            kDatabase,
            known ? QStringLiteral("UPDATE SYS_PRINT_TABLE SET TOP_MARGIN = :TOP_MARGIN, BUTTOM_MARGIN = "
                                   ":BUTTOM_MARGIN, LEFT_MARGIN = :LEFT_MARGIN, RIGHT_MARGIN = :RIGHT_MARGIN "
                                   "WHERE PRINT_NAME = :PRINT_NAME")
                  : QStringLiteral("INSERT INTO SYS_PRINT_TABLE (PRINT_NAME, TOP_MARGIN, BUTTOM_MARGIN, "
                                   "LEFT_MARGIN, RIGHT_MARGIN) VALUES (:PRINT_NAME, :TOP_MARGIN, "
                                   ":BUTTOM_MARGIN, :LEFT_MARGIN, :RIGHT_MARGIN)"),
            values);
    });
    if (!stored) ShowErrorMessage(QStringLiteral("设置参数保存错误"));
    ShowInfoMessage(QStringLiteral("请关闭打印预览窗口后，再重新打开"));
}

// Changes the caller's report, so it must run before ShowReport takes its copy and lays out the
// pages.
void ApplySavedPrintMargins(TPrevForm* preview, TListReport& report, const QString& reportName,
                            int verticalTotal, int horizontalTotal) {
    preview->PreviewReportName = reportName;
    preview->Button_Set->show();
    preview->VerticalMarginTotal = verticalTotal;
    preview->HorizontalMarginTotal = horizontalTotal;
    const QVariant row = SelectRowValues(
        kDatabase,
        QStringLiteral(
            "SELECT TOP_MARGIN, BUTTOM_MARGIN, LEFT_MARGIN, RIGHT_MARGIN FROM SYS_PRINT_TABLE WHERE "
            "PRINT_NAME = :PRINT_NAME"),
        {{QStringLiteral("PRINT_NAME"), reportName}});
    // Without a stored row the report keeps its own margins. The name and the button are already
    // set by now, so the first margins can still be saved from the window.
    if (!row.isValid()) return;
    const QVariantList stored = row.toList();
    QMarginsF m = report.Layout.margins(QPageLayout::Millimeter);
    const auto take = [&stored](int i, qreal current) {
        const double mm = MoneyTextToFloat(stored.value(i).toString());
        return usableMargin(mm) ? mm : current;
    };
    // The query returns top, bottom, left, right, while QMarginsF takes left, top, right, bottom;
    // hence the indices 2, 0, 3, 1. A row of 10, 0, 15, 25 sets top to 10 and left to 15; bottom
    // and right stay as they were, because 0 and 25 are outside the usable range.
    m = QMarginsF(take(2, m.left()), take(0, m.top()), take(3, m.right()), take(1, m.bottom()));
    report.Layout.setMargins(m);
}

void ShowInPrevForm(const TListReportPreview& preview, QWidget* owner) {
    // Works on a copy, so the stored margins do not change the layout in the caller's preview
    // data.
    TListReport report = preview.Report;
    // Given an owner, the window is destroyed along with it; without one it lives until it is
    // closed.
    auto* window = new TPrevForm(preview.ClosesWithOwner ? owner : nullptr);
    if (!preview.MarginsName.isEmpty()) ApplySavedPrintMargins(window, report, preview.MarginsName, 20, 20);
    if (!preview.ExportFields.isEmpty()) {
        window->AllowExcel = preview.ExportRowNumbers;
        window->Button_Excel->show();
        window->XBExcel->SetDataSet(report.DataSet);
        window->XBExcel->SetReportName(preview.ExportTitle);
        window->ExportFields = preview.ExportFields;
    }
    // Laying the pages out counts them for the foot.
    window->ShowReport(report);
    window->show();
}
