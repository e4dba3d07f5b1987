#pragma once
// The documents of complaints.
#include "records/AttachmentKind.h"

const TAttachmentKind& TruckDocumentKind();
