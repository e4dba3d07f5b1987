/*
 * Shows a real message box, measures its text label and caption against the room they got, and
 * returns the width with one line per problem found. The box must be shown before it is measured,
 * because its layout settles then. It is destroyed on return, so the result holds plain values
 * only. An empty problem list means that every measurement fitted.
 */
#include "tests/support/DrawnMessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

DrawnMessageBox DrawMessageBox(const ui::MessageRecord& record) {
    DrawnMessageBox out;
    const auto problem = [&](const QString& what, int need, int room) {
        // An exact fit passes; only a larger need is noted, for example "text width: 420 > 400".
        if (need > room) out.problems << QStringLiteral("%1: %2 > %3").arg(what).arg(need).arg(room);
    };
    const std::unique_ptr<QMessageBox> box = ui::makeMessageBox(nullptr, record);
    // Drawn beside the test's windows, taking neither the activation nor the focus from them.
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->show();
    out.width = box->width();
    // This is the object name Qt itself gives the text label inside a QMessageBox.
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !label->isVisible() || label->text() != record.text) {
        out.problems << QStringLiteral("the box's label does not show the text");
        // Without the right label nothing below could be measured; later findings add up instead
        // of ending the function.
        return out;
    }
    const QRect area = label->contentsRect();
    if (!box->rect().contains(QRect(label->mapTo(box.get(), area.topLeft()), area.size())))
        out.problems << QStringLiteral("the label runs off the box");
    // Every line as the label lays it out, and at the least what the text needs wrapped anywhere.
    if (label->wordWrap()) {
        problem(QStringLiteral("wrapped text height"), label->heightForWidth(label->width()),
                label->height());
        problem(QStringLiteral("a word wider than its line"), label->minimumSizeHint().width(),
                label->width());
    } else {
        problem(QStringLiteral("text width"), label->sizeHint().width(), label->width());
        problem(QStringLiteral("text height"), label->sizeHint().height(), label->height());
    }
    // The height of 100000 leaves the text unlimited room downwards, so only the label's width
    // shapes the result.
    const QRect needed =
        QFontMetrics(label->font())
            .boundingRect(QRect(0, 0, area.width(), 100000),
                          Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextExpandTabs, record.text);
    problem(QStringLiteral("height of the text wrapped"), needed.height(), area.height());
    problem(QStringLiteral("width of the text wrapped"), needed.width(), area.width());
    // On 1920 available pixels the limit is 1280 + 8, so a box of 1289 is reported.
    const int screenWidth = QApplication::primaryScreen()->availableGeometry().width();
    problem(QStringLiteral("box width beyond two thirds of the screen"), box->width(),
            screenWidth * 2 / 3 + 8);
    problem(QStringLiteral("caption in the title bar"), ui::TitleBarWidth(record.caption), box->width());
    return out;
}
