/*
 * Builds a notice of fixed size from labels at fixed places, of which SetPageNumber later rewrites
 * one and PageNumberText reads it back.
 */
#include "reports/REPmessform.h"

#include "platform/ui/WindowPlacement.h"

#include <QLabel>

namespace {
QLabel* label(QWidget* parent, const QString& text, int x, int y, const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->move(x, y);
    l->adjustSize();
    return l;
}
} // namespace

TREPmessform::TREPmessform(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::NoTitleButtons);
    setObjectName(QStringLiteral("REPmessform"));
    setWindowTitle(QStringLiteral("提示"));
    setFixedSize(237, 91);
    QFont kai(QStringLiteral("楷体_GB2312"));
    kai.setPixelSize(16);
    QFont bold = kai;
    bold.setBold(true);
    QLabel* working = label(this, QStringLiteral("正在处理："), 24, 36, bold);
    QPalette blue = working->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    working->setPalette(blue);
    label(this, QStringLiteral("第"), 120, 36, kai);
    pageLabel = label(this, QString(), 142, 36, kai);
    pageLabel->setObjectName(QStringLiteral("PageNumber"));
    // The label was sized to empty text, so it gets 48 pixels here: from 142 to 190, just short of
    // the next label at 192.
    pageLabel->setFixedWidth(48);
    pageLabel->setAlignment(Qt::AlignCenter);
    label(this, QStringLiteral("页"), 192, 36, kai);
    ui::CentreFrameOver(this, nullptr);
}

void TREPmessform::SetPageNumber(int page) {
    pageLabel->setText(QString::number(page));
    // repaint draws at once, without waiting for the event loop, so the number changes even while
    // the caller stays busy.
    if (isVisible()) pageLabel->repaint();
}

QString TREPmessform::PageNumberText() const {
    return pageLabel->text();
}
