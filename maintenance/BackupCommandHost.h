#pragma once
// What the backup and restore commands need of the main window.

class TBackupCommandHost {
public:
    virtual ~TBackupCommandHost() = default;
    // True while the main window lists any business window.
    virtual bool AnyWindowListed() const = 0;
    // Closes and frees the incoming-call window when there is one.
    virtual void CloseIncomingCallWindow() = 0;
    // True when the logged-on user is a system user.
    virtual bool CallerIsSystemUser() const = 0;
    // Shows and closes the progress window of the commands (caption "正在备份数据.....", no bars).
    // Closing a closed window does nothing.
    virtual void StartProgress() = 0;
    virtual void StopProgress() = 0;
};
