/*
 * Independent helpers for folders and files, text, dates, combo boxes and the enabling of menus
 * and tool bars. Several return their result through a reference parameter, which they overwrite.
 * The file keeps no state of its own: the nesting counters for disabled items belong to the
 * caller, who must pass the same ones to the disabling and the later enabling call.
 */
#include "core/SharedFunctions.h"

#include "core/ControlTag.h"
#include "core/Dates.h"
#include "core/Messages.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Gbk.h"
#include "platform/system/FaultPoints.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <cstdio>
#include <functional>

void GetAliasDirectory(const QString& aliasName, QString& folder) {
    folder = db::AliasPath(aliasName);
}

void GetTempDirectory(QString& folder) {
    folder = QDir::tempPath();
    // The closing slash lets callers append a file name directly.
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
}

bool IsDirectory(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

namespace {
// Copies one file to `target` through a temporary file beside it, renamed over the target.
bool copyFileOver(const QString& source, const QString& target) {
    const QFileInfo place(target);
    const QString temporary =
        place.absolutePath() + QStringLiteral("/.") + place.fileName() + QStringLiteral(".copying");
    // QFile::copy refuses to overwrite, so a file left by an interrupted copy would make this one
    // fail.
    QFile::remove(temporary);
    // The target is not touched until the copy is complete. As the temporary file lies in the
    // target's folder, the rename stays within one file system.
    const bool ok =
        QFile::copy(source, temporary) && !sys::faultAt(QStringLiteral("CopyFolder.rename"), target) &&
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) QFile::remove(temporary);
    return ok;
}
} // namespace

bool CopyFolder(const QString& source, const QString& destination) {
    const QDir from(source);
    // Must be read before mkpath creates the folder; the clean-up at the end depends on it.
    const bool existed = QFileInfo::exists(destination);
    if (!from.exists() || !QDir().mkpath(destination)) return false;
    bool ok = true;
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (ok && it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = destination + QLatin1Char('/') + from.relativeFilePath(path);
        if (info.isDir() && !info.isSymLink())
            ok = QDir().mkpath(target);
        else
            ok = copyFileOver(path, target);
    }
    // After a failure, a folder created by this call is removed with its contents. One that
    // existed before stays, including the files already copied into it.
    if (!ok && !existed) QDir(destination).removeRecursively();
    return ok;
}

namespace {

// A database file of the program ends in ".db" too; it is never a left-over table.
bool isSqliteDatabase(const QString& path) {
    QFile f(path);
    // The signature is 15 characters plus the terminating zero byte, hence the explicit length of
    // 16.
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

} // namespace

void DeleteTempTables(const QString& folder) {
    // An empty path would make QDir stand for the current directory, and the tables there would be
    // deleted.
    if (folder.trimmed().isEmpty()) return;
    const QDir dir(folder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString name = f.fileName().toUpper();
        const QString ext = QLatin1Char('.') + f.suffix().toUpper();
        if (ext != QLatin1String(".DB") && ext != QLatin1String(".MB")) continue;
        if (name == QLatin1String("SYS_BACK_TABLE.DB") || isSqliteDatabase(f.absoluteFilePath())) continue;
        QFile::remove(f.absoluteFilePath());
    }
}

// Pieces are counted from 0, but piece 0 cannot be asked for: with "a;b;c" and ";", 1 gives "b", 2
// gives "c", and 0 or 3 gives an empty text. -1 gives what follows the last delimiter, or the
// whole text when there is none.
void GetDelimitedToken(const QString& text, const QString& delimiter, int n, QString& token) {
    token.clear();
    if (n == -1) {
        const int at = delimiter.isEmpty() ? -1 : text.lastIndexOf(delimiter);
        token = at < 0 ? text : text.mid(at + delimiter.size());
        return;
    }
    if (n < 1 || delimiter.isEmpty()) return;
    const QStringList parts = text.split(delimiter);
    if (n < parts.size()) token = parts[n];
}

namespace {

// Whether the byte at `index` is the first or the second byte of a double-byte character.
enum class ByteKind { Single, Lead, Trail };
ByteKind byteKind(const QByteArray& b, int index) {
    // The walk has to start at the first byte because a second byte can also be 0x81 or more. In
    // the bytes 61 D6 D0, index 2 is passed by the step from 1 to 3, so it is a trail byte. A lead
    // value at the very end has no partner and counts as single.
    int j = 0;
    while (j < index) {
        j += quint8(b[j]) >= 0x81 && j + 1 < b.size() ? 2 : 1;
    }
    if (j > index) return ByteKind::Trail;
    return quint8(b[index]) >= 0x81 && index + 1 < b.size() ? ByteKind::Lead : ByteKind::Single;
}

} // namespace

void WrapTextByBytes(const QString& text, int n, QString& result) {
    result = text;
    if (n < 2) // shorter periods would only ever add breaks
        return;
    QByteArray b = db::toGbk(text);
    // The size is read anew on each pass, and inserted breaks count towards later periods. With n
    // = 4, "abcdefgh" gets its first break at 3 (i = 5) and the next at 8 (i = 10), giving the
    // lines "abc", "def" and "gh".
    for (int i = 1; i <= b.size(); ++i) {
        if (i % (n + 1) != 0) continue;
        // Break before byte i when it starts a double-byte character or follows one; before
        // byte i - 1 otherwise (the old rule), so no character is ever split. A break that would
        // leave an empty line is left out.
        const bool before =
            byteKind(b, i - 1) == ByteKind::Lead || (i >= 2 && byteKind(b, i - 2) == ByteKind::Trail);
        const int at = before ? i - 1 : i - 2;
        if (at <= 0 || (at >= 2 && b.mid(at - 2, 2) == "\r\n")) continue;
        b.insert(at, "\r\n");
    }
    result = db::fromGbk(b);
}

void PadWithZeros(const QString& text, int n, QString& result) {
    // "42" with n = 5 gives "00042", and a longer text loses its front: "12345" with n = 3 gives
    // "345". At most nine zeros are added. qMax is needed because right() returns the whole text
    // for a negative count.
    result = (QStringLiteral("000000000") + text).right(qMax(0, n));
}

void FillComboItemsFromField(QComboBox* combo, TDataSet* dataSet, const QString& fieldName) {
    // The rows are collected before the combo is cleared, so it keeps its old items if reading
    // throws. The dataset is left at its end.
    QStringList items;
    TField* field = dataSet->FieldByName(fieldName);
    dataSet->First();
    while (!dataSet->Eof()) {
        items << field->AsString();
        dataSet->Next();
    }
    combo->clear();
    combo->addItems(items);
}

bool CheckDateText(const QString& dateText, const QString& caption) {
    // An empty text is refused without a message; one of blanks gets past this line and is
    // reported below.
    if (dateText.isEmpty()) return false;
    // The length test demands leading zeros: "2000-9-18" has 9 characters and is refused even if
    // it converts to a date.
    if (!textToDate(dateText.trimmed()).isValid() || dateText.trimmed().size() != 10) {
        ShowInfoMessage(QStringLiteral("错误的") + caption + QStringLiteral(",正确的") + caption +
                        QStringLiteral("格式是:\"2000-09-18\" "));
        return false;
    }
    return true;
}

namespace {

// The items tagged `tag` or ControlTags::AnyModeItem.
void enableItemsByTag(QToolBar* toolBar, QMenuBar* mainMenu, bool enable, int& counter, int tag) {
    if (!mainMenu) return;
    // The counter holds the number of open disabling calls. The first disables the items (0 to 1),
    // a nested one just counts (1 to 2), and the items are enabled again when the last matching
    // call brings it back to 0. Without a menu bar the counter does not move.
    if (enable) --counter;
    if (counter == 0) {
        const auto tagged = [&](const QAction* a) {
            const int t = ControlTag(a);
            return t == tag || t == ControlTags::AnyModeItem;
        };
        // Visits the direct entries of each top menu; entries inside nested submenus are not
        // reached.
        for (QAction* top : mainMenu->actions())
            if (QMenu* menu = top->menu())
                for (QAction* item : menu->actions())
                    if (tagged(item)) item->setEnabled(enable);
        if (toolBar)
            for (QAction* a : toolBar->actions())
                if (tagged(a)) a->setEnabled(enable);
    }
    if (!enable) ++counter;
}

} // namespace

void EnableItemsByTag100(QToolBar* toolBar, QMenuBar* mainMenu, bool enable, int& first, int& second,
                         bool mode) {
    // `mode` selects the counter together with the tag, so a disabling call and its enabling call
    // must pass the same mode.
    enableItemsByTag(toolBar, mainMenu, enable, mode ? second : first,
                     mode ? ControlTags::ListWindowModeItem : ControlTags::ListWindowItem);
}

void EnableItemsByTag10(QToolBar* toolBar, QMenuBar* mainMenu, bool enable, int& first, int& second,
                        bool mode) {
    enableItemsByTag(toolBar, mainMenu, enable, mode ? second : first,
                     mode ? ControlTags::OtherModeItem : ControlTags::OtherItem);
}

void SetToolBarsVisible(QWidget* window, bool visible) {
    if (!window) return;
    // The search covers all levels below the window, so nested bars are found too.
    const QList<QWidget*> parts = window->findChildren<QWidget*>();
    for (QWidget* w : parts)
        if (qobject_cast<QToolBar*>(w) || w->objectName().startsWith(QLatin1String("CoolBar")) ||
            w->objectName() == QLatin1String("MainPanel"))
            w->setVisible(visible);
}
