/*
 * Runs the checks that come before a related-records window opens, stopping at the first that
 * fails, and keeps the button disabled while the opening function runs.
 */
#include "records/WindowOpener.h"

#include "base/XBChild.h"
#include "base/XBFormActions.h"
#include "core/Globals.h"
#include "core/Messages.h"

#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

void ShowWindowNotAvailable() {
    ShowInfoMessage(QStringLiteral("该窗口在本程序中不可用"));
}

void OpenLinkedList(const TLinkedListSteps& steps, const std::function<void(const TRightsData&)>& open) {
    if (!XBHasRecords(steps.Rows)) {
        if (!steps.EmptyText.isEmpty()) ShowInfoMessage(steps.EmptyText);
        return;
    }
    TRightsData rights;
    if (steps.Child) steps.Child->XBChildLoadRights(QStringLiteral("售后服务管理"), steps.Program, rights, UserId);
    if (!rights.BrowseRight) {
        ShowInfoMessage(QStringLiteral("您没有在程序\"") + steps.Program + QStringLiteral("\"中的权限"));
        return;
    }
    // The button may be destroyed while open runs, so it is held weakly; the guard enables it
    // again on return and also when open throws.
    QPointer<QWidget> button = steps.Button;
    if (button) button->setEnabled(false);
    const auto enable = qScopeGuard([button] {
        if (button) button->setEnabled(true);
    });
    open(rights);
}
