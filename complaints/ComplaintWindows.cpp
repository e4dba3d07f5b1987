/*
 * Installs the handler that opens a client's complaint list; the request's Child is dereferenced,
 * so it must be set.
 */
#include "complaints/ComplaintWindows.h"

#include "clients/ClientOpeners.h"
#include "core/XBQuery.h"
#include "complaints/SelectClientTruckForm.h"

void RegisterComplaintWindows() {
    OpenClientComplaints.Install([](const TClientLinkedRequest& r) {
        ShowClientTrucks(r.Clients, r.Regions, r.PrintFields, r.Button, *r.Child);
    });
}
