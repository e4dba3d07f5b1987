/*
 * Derives the program's folders and its settings path from one base folder, which an environment
 * variable can move. Nothing is cached: each call reads the variable again, and each function but
 * baseDirectoryPath creates the base folder as a side effect.
 */
#include "platform/system/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sys {

QString baseDirectoryPath() {
    QString base = qEnvironmentVariable("VIVUZODU_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share/vivuzodu");
    // Cleaning turns /x/ and /x into one string, so both spellings give the same key in
    // tempDirectory.
    return QDir::cleanPath(base);
}

QString baseDirectory() {
    const QString base = baseDirectoryPath();
    QDir().mkpath(base);
    return base;
}

QString databaseDirectory() {
    const QString dir = baseDirectory() + QStringLiteral("/Data");
    QDir().mkpath(dir);
    return dir;
}

QString tempDirectory() {
    // One private folder per base directory, so a test's temp files never meet another's.
    const QString key = QString::number(qHash(baseDirectory()), 16);
    QString root = QDir::tempPath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        root = QStringLiteral("/tmp"); // TMPDIR names a missing folder
    const QString dir = root + QStringLiteral("/vivuzodu-") + key;
    QDir().mkpath(dir);
    // Set on each call, so a folder that already existed is narrowed to its owner too.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir + QLatin1Char('/');
}

void removeTempFiles() {
    QDir dir(tempDirectory());
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        // isDir follows links, so without the second test a link to a folder would have its target
        // emptied.
        if (e.isDir() && !e.isSymLink())
            QDir(e.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(e.absoluteFilePath());
    }
}

QString settingsFile() {
    return baseDirectory() + QStringLiteral("/vivuzodu.ini");
}

} // namespace sys
