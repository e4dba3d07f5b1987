/*
 * Offers a paper and an orientation and builds a page layout from the choice. The constructor
 * presets the controls from the given layout, and each entry of PaperBox carries its size in
 * millimetres as item data. The method pageLayout reads that data back, so the visible text is
 * free to change without affecting the result.
 */
#include "platform/report/PageSetupDialog.h"

#include "platform/report/PrinterState.h"
#include "platform/ui/WindowPlacement.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace prn {

namespace {
// Codes without a case of their own, DMPAPER_USER among them, share the label for a custom size.
QString paperName(int code) {
    switch (code) {
    case DMPAPER_A3:
        return QStringLiteral("A3");
    case DMPAPER_A4:
        return QStringLiteral("A4");
    case DMPAPER_A5:
        return QStringLiteral("A5");
    case DMPAPER_B4:
        return QStringLiteral("B4");
    case DMPAPER_B5:
        return QStringLiteral("B5");
    default:
        return QStringLiteral("自定义");
    }
}

// Rounds for display only: 209.9 by 297.1 mm with the A4 code reads "A4 (210 x 297 毫米)", while the
// item data keeps the exact size.
QString paperText(int code, const QSizeF& mm) {
    return QStringLiteral("%1 (%2 x %3 毫米)")
        .arg(paperName(code), QString::number(qRound(mm.width())), QString::number(qRound(mm.height())));
}
} // namespace

TPageSetupDialog::TPageSetupDialog(const QPageLayout& current, QWidget* owner)
    : QDialog(owner), current(current) {
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(QStringLiteral("页面设置"));
    setFixedSize(280, 140);

    auto* paper = new QLabel(QStringLiteral("纸张:"), this);
    paper->setGeometry(15, 18, 40, 17);
    PaperBox = new QComboBox(this);
    PaperBox->setObjectName(QStringLiteral("PaperBox"));
    PaperBox->setGeometry(60, 15, 205, 22);
    const QSizeF mm = portraitSizeMm(current);
    const int code = paperCodeOf(mm);
    // A page of no known size stays on offer as it is.
    if (code == DMPAPER_USER) PaperBox->addItem(paperText(code, mm), mm);
    for (int known : knownPaperCodes())
        PaperBox->addItem(paperText(known, knownPaperSizeMm(known)), knownPaperSizeMm(known));
    // An added custom entry stands at index 0 and is the preset. Without it the entries follow the
    // order of knownPaperCodes, so a code's index there is also its row; adding entries in front
    // would break this.
    PaperBox->setCurrentIndex(code == DMPAPER_USER ? 0 : int(knownPaperCodes().indexOf(code)));

    auto* orientation = new QLabel(QStringLiteral("方向:"), this);
    orientation->setGeometry(15, 53, 40, 17);
    // Radio buttons of one parent exclude each other, so pageLayout needs to ask only
    // LandscapeButton.
    PortraitButton = new QRadioButton(QStringLiteral("纵向"), this);
    PortraitButton->setObjectName(QStringLiteral("PortraitButton"));
    PortraitButton->setGeometry(60, 50, 70, 22);
    LandscapeButton = new QRadioButton(QStringLiteral("横向"), this);
    LandscapeButton->setObjectName(QStringLiteral("LandscapeButton"));
    LandscapeButton->setGeometry(140, 50, 70, 22);
    (current.orientation() == QPageLayout::Landscape ? LandscapeButton : PortraitButton)->setChecked(true);

    OkButton = new QPushButton(QStringLiteral("确定"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setGeometry(55, 100, 75, 25);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("取消"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(150, 100, 75, 25);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Over the window it is opened from, as the program's other dialogs.
    const QWidget* from = owner ? owner->window() : nullptr;
    ui::CentreFrameOver(this, from && from->isVisible() ? from : nullptr);
}

QPageLayout TPageSetupDialog::pageLayout() const {
    QPageLayout chosen = current;
    // The second argument sets the minimum margins, which would fall to zero if it were left out.
    chosen.setPageSize(QPageSize(PaperBox->currentData().toSizeF(), QPageSize::Millimeter),
                       current.margins());
    // QPageLayout keeps orientation apart from the paper size: 210 x 297 mm with Landscape gives a
    // page 297 mm wide.
    chosen.setOrientation(LandscapeButton->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    return chosen;
}

} // namespace prn
