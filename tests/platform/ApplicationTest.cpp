// What the program sets up before its windows: Qt's dialogs in Chinese and the fonts the windows
// name drawn with the installed face closest to their metrics.
#include "platform/ui/Application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(Application, QtsOwnDialogsSpeakChinese) {
    ui::PrepareApplication();
    QFileDialog dialog(nullptr, QString(), QString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.show();
    QStringList texts;
    for (QPushButton* b : dialog.findChildren<QDialogButtonBox*>().value(0)->findChildren<QPushButton*>())
        texts << b->text();
    dialog.close();
    EXPECT_TRUE(texts.contains("取消")) << texts.join('|').toStdString();
}

// "宋体" at 9 points (12 pixels): Latin letters half as wide as a Chinese character and lines as
// high as the font, as the windows' pixel geometry was drawn for.
TEST(Application, TheSongFontKeepsTheMetricsTheWindowsWereDrawnFor) {
    ui::PrepareApplication();
    const QFont song(QStringLiteral("宋体"), 9);
    EXPECT_EQ(QFontInfo(song).pixelSize(), 12);
    const QFontMetrics m(song);
    EXPECT_EQ(m.horizontalAdvance(QStringLiteral("中")), 12);
    EXPECT_EQ(m.horizontalAdvance(QStringLiteral("0")), 6);
    EXPECT_EQ(m.horizontalAdvance(QStringLiteral("W")), 6);
    EXPECT_LE(m.height(), 12);
    EXPECT_EQ(QApplication::font().family(), song.family());
    EXPECT_EQ(QFontInfo(QApplication::font()).pixelSize(), 12);
}

// A drop-down list's rows are taller than the text, so that no row's characters touch the next
// row's; a plain list keeps the style's rows.
TEST(Application, DropDownRowsHaveRoomAroundTheirText) {
    ui::PrepareApplication();
    QComboBox combo;
    combo.setGeometry(0, 0, 100, 20);
    combo.addItems({QStringLiteral("1字符字段"), QStringLiteral("2日期字段"), QStringLiteral("编号字段")});
    combo.show();
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    const int text = list->fontMetrics().height();
    for (int row = 0; row < combo.count(); ++row)
        EXPECT_GE(list->visualRect(list->model()->index(row, 0)).height(), text + 4) << row;
    EXPECT_GE(list->height(), 3 * (text + 4));
    combo.hidePopup();
}

} // namespace
