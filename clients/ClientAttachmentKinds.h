#pragma once
// The documents and the pictures of clients.
#include "records/AttachmentKind.h"

const TAttachmentKind& ClientDocumentKind();
const TAttachmentKind& ClientPictureKind();
