#include "reports/PrevForm.h"

#include "core/Messages.h"
#include "platform/report/PrintJob.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TPrevForm* PrevForm = nullptr;

TPrevForm::TPrevForm(QWidget* owner) : ui::TForm(owner) {
    setObjectName(QStringLiteral("PrevForm"));
    setWindowTitle(QStringLiteral("打印预览"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    Button_Print = new QToolButton(this);
    Button_Print->setObjectName(QStringLiteral("Button_Print"));
    Button_Print->setText(QStringLiteral("打印"));
    Button_Print->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
    Button_Print->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Button_Print->setAutoRaise(true);
    bar->addWidget(Button_Print);
    Button_Excel = new QToolButton(this);
    Button_Excel->setObjectName(QStringLiteral("Button_Excel"));
    Button_Excel->setText(QStringLiteral("Excel"));
    Button_Excel->setToolTip(QStringLiteral("输出到Excel"));
    Button_Excel->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogListView));
    Button_Excel->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Button_Excel->setAutoRaise(true);
    Button_Excel->hide();
    bar->addWidget(Button_Excel);
    bar->addStretch();
    layout->addLayout(bar);
    OwnQRPre = new TReportPreview(this);
    OwnQRPre->setObjectName(QStringLiteral("OwnQRPre"));
    layout->addWidget(OwnQRPre, 1);

    XBExcel = new TXBExcel(this);
    connect(Button_Print, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { Button_PrintClick(); }); });
    connect(Button_Excel, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { Button_ExcelClick(); }); });

    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1024, 768);
    resize(qMin(screen.width(), 760), screen.height() * 9 / 10);
    move(screen.center() - rect().center());
    PrevForm = this;
}

TPrevForm::~TPrevForm() {
    if (PrevForm == this) PrevForm = nullptr;
}

void TPrevForm::Button_ExcelClick() {
    XBExcel->SetID(AllowExcel);
    XBExcel->XBExcelExport(ExportFields, {}, {});
}

void TPrevForm::Button_PrintClick() {
    prn::TPrintJob job(windowTitle());
    if (!job.ToPdf()) {
        QPrintDialog dialog(&job.Printer(), this);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    OwnQRPre->Print(job.Printer());
    if (!job.Finish()) ShowInfoMessage(QStringLiteral("报表已保存为 ") + job.PdfPath());
}

void ShowInPrevForm(const TListReportPreview& preview, QWidget*) {
    TListReport report = preview.Report;
    auto* window = new TPrevForm;
    if (!preview.ExportFields.isEmpty()) {
        window->AllowExcel = preview.ExportRowNumbers;
        window->Button_Excel->show();
        window->XBExcel->SetDataSet(report.DataSet);
        window->XBExcel->SetReportName(preview.ExportTitle);
        window->ExportFields = preview.ExportFields;
    }
    // Laying the pages out counts them for the foot.
    window->OwnQRPre->SetPages(report.Prepare(), report.Layout, report.TitleFont, report.BodyFont);
    window->show();
}
