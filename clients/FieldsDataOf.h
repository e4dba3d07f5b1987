#pragma once
// One field description as the client windows write theirs (the other members stay empty).
#include "core/QueryDescriptors.h"

inline TFieldsData FieldsDataOf(const QString& name, const QString& caption, const QString& type,
                                const QString& find = {}, bool visible = true, bool required = false,
                                int width = 0) {
    TFieldsData f;
    f.FieldName = name;
    f.DisplayName = caption;
    f.DataType = type;
    f.FindType = find;
    f.Visible = visible;
    f.Required = required;
    f.DisplayWidth = width;
    return f;
}
