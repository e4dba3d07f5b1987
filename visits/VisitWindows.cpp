/*
 * Installs one handler each for opening a client's visits and reminders, so that code holding a
 * TClientLinkedRequest can open these windows without including their form classes.
 */
#include "visits/VisitWindows.h"

#include "base/XBFormActions.h"
#include "clients/ClientOpeners.h"
#include "core/XBQuery.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "visits/SelectClientAwakeForm.h"
#include "visits/SelectClientDemandForm.h"

#include <QAbstractButton>

void RegisterVisitWindows() {
    OpenClientVisits.Install([](const TClientLinkedRequest& r) {
        OpenLinkedList({r.Clients, QStringLiteral("没有客户记录,不能有") + DemandTitle + QStringLiteral("资料"),
                        DemandProgramName, r.Child, r.Button},
                       [&](const TRightsData& rights) {
                           // The form lives on the stack: showModal blocks until the window
                           // closes, so everything it needs is set beforehand, and it is destroyed
                           // when this lambda returns.
                           TSelectClientDemandForm list;
                           list.Rights = rights;
                           list.ClientPrintFields = r.PrintFields;
                           list.SourceDataSet = r.Clients;
                           list.RegionDataSet = r.Regions;
                           list.CallerButton = r.Button;
                           ForceFocus(&list);
                           list.showModal();
                       });
    });
    OpenClientReminders.Install([](const TClientLinkedRequest& r) {
        // The request must carry a non-null EmployeePicker, as it is dereferenced here; the visits
        // handler does not read it.
        ShowClientReminders(r.Clients, false, *r.EmployeePicker, r.Button, r.Child, r.Owner);
    });
}
