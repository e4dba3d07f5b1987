/*
 * Stores machine settings as registry strings and reports failures in messages over the main
 * window. Reads share a helper that first tests whether the key opens, while writes take failure
 * from the write's own result. Choosing the backup folder combines both with questions to the
 * operator.
 */
#include "core/RegistryValues.h"

#include "core/FileDialogs.h"
#include "core/Messages.h"
#include "platform/system/Registry.h"

namespace {
const QString kBackupFolderError = QStringLiteral("数据备份保存位置读取错误");
const QString kOpenError = QStringLiteral("注册表打开错误");

// The value's text; empty after the message when the key cannot be opened.
QString readValue(const QString& valueName) {
    if (sys::registryOpens()) return sys::registryRead(valueName);
    ShowPlainInfoMessageFor(ApplicationMainWindow(), kOpenError);
    return {};
}
} // namespace

bool WriteRegistryString(const QString& valueName, const QString& text) {
    if (sys::registryWrite(valueName, text)) return true;
    ShowPlainInfoMessageFor(ApplicationMainWindow(), kOpenError);
    return false;
}

QString ReadRegistryString(const QString& valueName) {
    return readValue(valueName);
}

QString ReadRegistryNumber(const QString& valueName) {
    const QString text = readValue(valueName);
    bool ok = false;
    // The conversion is a test and its number is dropped: "16777215" comes back as stored, while
    // "12a" and "3000000000", which exceeds the int range, give an empty text.
    text.toInt(&ok);
    return ok ? text : QString();
}

void ClearRegistryValue(const QString& valueName) {
    if (!sys::registryWrite(valueName, QString()))
        ShowInfoMessageFor(ApplicationMainWindow(), kBackupFolderError);
}

QString ChooseBackupFolder(const QString& valueName, bool confirm) {
    if (!sys::registryOpens()) {
        ShowInfoMessageFor(ApplicationMainWindow(), kBackupFolderError);
        return {};
    }
    const QString stored = sys::registryRead(valueName);
    // `stored` stays unchanged when the operator declines the folder, so the chooser can still
    // start there.
    QString folder = stored;
    if (confirm) {
        if (!folder.isEmpty() && !AskConfirm(QStringLiteral("是否备份文件保存到:\r") + folder))
            folder.clear();
    } else if (folder.isEmpty()) {
        ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("必须选择数据备份保存位置"));
    }
    if (folder.isEmpty()) {
        // The chooser starts in the stored folder.
        folder = askFolder(ApplicationMainWindow(), QStringLiteral("选择要存放的目录"), stored);
        // A failed write is announced, but the chosen folder is still returned to the caller.
        if (!folder.isEmpty() && !sys::registryWrite(valueName, folder))
            ShowInfoMessageFor(ApplicationMainWindow(), kBackupFolderError);
    }
    return folder;
}
