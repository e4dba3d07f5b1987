#pragma once
// The documents of orders.
#include "records/AttachmentKind.h"

const TAttachmentKind& ServerDocumentKind();
