#pragma once
// The windows the client browse window's related-record buttons open; their folders install them.
#include "controls/FindCondition.h"
#include "records/WindowOpener.h"
#include "reports/PrintFields.h"

class QAbstractButton;
class TDataSet;
class TSelectEmployeeForm;
class TXBChild;
class TXBQuery;

struct TClientLinkedRequest {
    TXBQuery* Clients = nullptr;                    // the client list, current row the client
    TDataSet* Regions = nullptr;                    // the region tree's rows
    TXBQuery* ClientFields = nullptr;               // the client field dictionary
    TPrintFieldsArray PrintFields;                  // the client columns offered to the templates
    TRightsData Rights;                             // the client window's own rights
    QAbstractButton* Button = nullptr;              // disabled while the window is open
    TXBChild* Child = nullptr;                      // reads the rights of the window's program
    TSelectEmployeeForm** EmployeePicker = nullptr; // made once, owned by `Owner`
    QWidget* Owner = nullptr;
    QString EmptyText; // said on an empty client list in place of the opener's own text
    // From a call's client list (dispatch orders): the orders "A" listed in place of the client's,
    // values bound, and the caller's number and the time of the call for the header.
    TFindCondition OrderCondition;
    QString CallerPhone;
    QString CallTime;
};

inline TWindowOpener<TClientLinkedRequest> OpenClientOrders;     // 售后派工单资料 (dispatchviews)
inline TWindowOpener<TClientLinkedRequest> OpenClientVisits;     // 回访资料 (visits)
inline TWindowOpener<TClientLinkedRequest> OpenClientComplaints; // 往来资料 (complaints)
inline TWindowOpener<TClientLinkedRequest> OpenClientReminders;  // 事务提醒资料 (visits)
inline TWindowOpener<TClientLinkedRequest> OpenProductParts;     // 产品配件资料 (dispatch)
