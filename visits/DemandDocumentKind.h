#pragma once
// The documents of return visits: one more attachment kind, its list and record window, and what
// the visit lists do for their documents button.
#include "records/AttachmentKind.h"

class TXBQuery;
struct TRightsData;

// Its captions and messages follow the return-visit title as it stands when it is asked for.
const TAttachmentKind& DemandDocumentKind();

// The documents button of a visit list: on an empty list "没有<title>记录,不能有<title>电子文档";
// otherwise the documents of the current visit of `visits`, shown modally with `rights` (its add
// right governs adding, editing and deleting), `height` high when given.
void ShowDemandDocuments(TXBQuery* visits, const TRightsData& rights, int height = 0);
