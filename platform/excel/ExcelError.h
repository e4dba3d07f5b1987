#pragma once
// What the workbook layer throws where Excel would refuse a call: a sheet name it does not take,
// a cell outside the sheet, a text too long for a cell, a file it cannot write.
#include "platform/system/Exceptions.h"

namespace xl {

class EExcelError : public Exception {
public:
    using Exception::Exception;
};

} // namespace xl
