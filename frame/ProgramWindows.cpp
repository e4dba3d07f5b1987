/*
 * Calls the registration functions of the dispatch, visit, complaint and dispatch-view folders, in
 * that order.
 */
#include "frame/ProgramWindows.h"

#include "complaints/ComplaintWindows.h"
#include "dispatch/DispatchWindows.h"
#include "dispatchviews/DispatchViewWindows.h"
#include "visits/VisitWindows.h"

void RegisterProgramWindows() {
    RegisterDispatchWindows();
    RegisterVisitWindows();
    RegisterComplaintWindows();
    RegisterDispatchViewWindows();
}
