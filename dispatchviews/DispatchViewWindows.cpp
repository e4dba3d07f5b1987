/*
 * Installs the handler behind OpenClientOrders, through which lower folders open a client's order
 * list without knowing its window class. Each request is copied into a fresh modal list inside the
 * callback that receives the rights.
 */
#include "dispatchviews/DispatchViewWindows.h"

#include "base/XBFormActions.h"
#include "clients/ClientOpeners.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "dispatchviews/SelectClientServerForm.h"
#include "staff/SelectEmployeeForm.h"

#include <QAbstractButton>

void RegisterDispatchViewWindows() {
    OpenClientOrders.Install([](const TClientLinkedRequest& r) {
        OpenLinkedList(
            {r.Clients,
             r.EmptyText.isEmpty() ? QStringLiteral("没有客户记录,不能有售后服务派工单资料") : r.EmptyText,
             QStringLiteral("售后服务派工管理"), r.Child, r.Button},
            [&](const TRightsData& rights) {
                TSelectClientServerForm list;
                list.Rights = rights;
                list.SourceDataSet = r.Clients;
                list.RegionDataSet = r.Regions;
                list.ClientFieldQuery = r.ClientFields;
                list.CallerCondition = r.OrderCondition;
                list.CallerPhone = r.CallerPhone;
                list.CallTime = r.CallTime;
                // Created at the first opening and stored through the request's pointer, so later
                // openings reuse it. It belongs to r.Owner and not to the list, which is destroyed
                // on return.
                if (!*r.EmployeePicker) *r.EmployeePicker = new TSelectEmployeeForm(r.Owner);
                list.EmployeePicker = *r.EmployeePicker;
                ForceFocus(&list);
                list.showModal();
            });
    });
}
