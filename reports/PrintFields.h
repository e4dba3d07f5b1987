#pragma once
// The fields a printing window offers to report templates: the column, the caption a template
// writes for it, the name its dataset is registered under with the run time ("M" or "D"), and
// whether it may stand between braces (one value) or square brackets (one line per record).
#include <QString>
#include <vector>

struct TPrintFields {
    QString FieldName;
    QString Caption;
    QString DataSetName;
    bool InMasterList = false;
    bool InDetailList = false;
};

using TPrintFieldsArray = std::vector<TPrintFields>;
