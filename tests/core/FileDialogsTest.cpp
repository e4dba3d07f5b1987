// The file dialog the program shows, offscreen over a folder of backups: every text it draws is
// Chinese whatever the machine's locale, and its columns show whole backup names and dates.
#include "core/FileDialogs.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

const QString kBackup = QStringLiteral("禾木售后服务数据备份_2026年12月27日13时50分.zip");
// The program's own archives: the time's dot is no type.
const QString kArchive = QStringLiteral("华东维修中心售后服务单机版2026-12-27 17.54备份文件");

// The 2048 bytes are what the dialog lists as 2.0 kB. The flush must come before setFileTime:
// bytes still buffered would be written on closing and move the modification time to the present.
void touch(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'x'));
    f.flush();
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// The texts of the rows under the folder shown, one line a row, columns joined by "|".
QStringList rows(QTreeView* view) {
    QStringList out;
    const QAbstractItemModel* m = view->model();
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < m->rowCount(root); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(root); ++c)
            cells << m->index(r, c, root).data().toString();
        out << cells.join(QLatin1Char('|'));
    }
    // Sorted as plain text, as the expected rows are, so the comparison does not depend on the
    // order in which the dialog lists its entries.
    out.sort();
    return out;
}

TEST(FileDialogs, TheDialogSpeaksChineseAndShowsWholeNames) {
    QTemporaryDir dir;
    const QDateTime when(QDate(2026, 12, 27), QTime(13, 50));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("旧备份")));
    touch(dir.filePath(kBackup), when);
    touch(dir.filePath(QStringLiteral("说明")), when);
    touch(dir.filePath(kArchive), when);
    touch(dir.filePath(QStringLiteral("记录.2026")), when);
    // Set before a dialog is made, so a word or date format taken from the default locale would
    // show up as English in the checks below.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    for (const FileDialogRequest::Kind kind : {FileDialogRequest::OpenFile, FileDialogRequest::SaveFile}) {
        const std::unique_ptr<QFileDialog> dialog =
            makeFileDialog(nullptr, {kind, QStringLiteral("选择备份文件"), QString(), dir.path() + "/"});
        dialog->show();
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(view);
        // The file dialog's model reads the folder in the background, so the rows arrive some time
        // after show. Five are expected: the folder and four files.
        ASSERT_TRUE(QTest::qWaitFor([&] { return rows(view).size() == 5; }, 5000))
            << rows(view).join('\n').toStdString();
        // The folder's date is whatever mkdir gave it, so it is read from disk, while the files
        // carry the fixed time.
        const QString folderDate =
            QFileInfo(dir.filePath("旧备份")).lastModified().toString("yyyy-MM-dd HH:mm");
        // Of the names with a dot, just the one ending in .zip gets a type of its own; the
        // archive's "17.54…" and "记录.2026" are plain 文件, like "说明", which has no dot. A folder has
        // an empty size.
        QStringList expected{kBackup + "|2.0 kB|ZIP 文件|2026-12-27 13:50", "旧备份||文件夹|" + folderDate,
                             "说明|2.0 kB|文件|2026-12-27 13:50", kArchive + "|2.0 kB|文件|2026-12-27 13:50",
                             "记录.2026|2.0 kB|文件|2026-12-27 13:50"};
        expected.sort();
        EXPECT_EQ(rows(view).join("\n").toStdString(), expected.join("\n").toStdString());
        // Qt's own words: the labels, buttons and column titles.
        QStringList words;
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (l->isVisible()) words << l->text();
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->isVisible()) words << b->text();
        for (int c = 0; c < view->header()->count(); ++c)
            if (!view->header()->isSectionHidden(c))
                words << view->model()->headerData(c, Qt::Horizontal).toString();
        // Two Latin letters in a row count as an untranslated word. A single letter passes, so a
        // shortcut letter within a Chinese caption is no failure.
        const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
        for (const QString& w : words)
            EXPECT_FALSE(latin.match(w).hasMatch()) << w.toStdString();
        // Every column shows its whole texts, the names beside their icons.
        const auto cut = [&] {
            QStringList out;
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < view->model()->rowCount(root); ++r)
                for (int c = 0; c < view->header()->count(); ++c) {
                    const QString text = view->model()->index(r, c, root).data().toString();
                    // The width needed is the text's advance in the view's font, and in column 0
                    // the icon's width as well. A text that needs 300 pixels in a column of 280 is
                    // reported as cut.
                    const int need =
                        view->fontMetrics().horizontalAdvance(text) + (c == 0 ? view->iconSize().width() : 0);
                    if (need > view->columnWidth(c)) out << text;
                }
            return out;
        };
        // Waits again, since column widths may settle later than the rows; on failure the texts
        // still cut are printed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return cut().isEmpty(); }, 5000)) << cut().join('\n').toStdString();
        // Wide columns must not be bought with a dialog wider than 1366 pixels.
        EXPECT_LE(dialog->width(), 1366);
        dialog->close();
    }
    // The default locale belongs to the whole process, so later tests would otherwise run in US
    // English.
    QLocale::setDefault(QLocale::system());
}

} // namespace
