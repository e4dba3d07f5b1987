#pragma once
// The documents and the pictures of employees. Their lists are opened for one employee: the
// caller gives the owner's record identifier and the header (name and department path).
#include "records/AttachmentKind.h"

const TAttachmentKind& EmployeeDocumentKind();
const TAttachmentKind& EmployeePictureKind();
