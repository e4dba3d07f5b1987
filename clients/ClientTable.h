#pragma once
// The rules every window that writes XB_CLIENT_TABLE installs on its client query: append and
// edit defaults, uniqueness checks, the editable status and the phone search copy.
#include "core/QueryDescriptors.h"

#include <QString>

class TDataSet;

inline const QString ClientTableName = QStringLiteral("XB_CLIENT_TABLE");
inline const QString ClientUnverifiedStatus = QStringLiteral("未审核");
inline const QString ClientVerifiedStatus = QStringLiteral("已审核");
// The settings switch that numbers new clients by year.
inline const QString ClientNumberingSetting = QStringLiteral("客户编号");

// Append defaults: record identifier (timestamp), creator and creation date (the logged-on user and
// today, as they are when called), with `numberingOn` the client number (year and six-digit
// serial), and the status "未审核".
TInsertDataArray ClientInsertData(bool numberingOn);
// Edit defaults: editor and edit date (the user and today, as they are when called).
TEditDataArray ClientEditData();
// Uniqueness checks in their order: the client number is refused with `numberCaption` + "重复",
// the name asks `nameCaption` + "重复,是否保存", the record identifier is refused with "纪录编号重复".
// The browse window passes the current captions, the pickers "客户编号" and "客户名称".
TCheckDataArray ClientCheckData(const QString& numberCaption, const QString& nameCaption);
// CLIENT_PHONE_NEW of a phone text, written before every post: a blank, the text, a blank (the
// field drops the trailing blank when it stores the text).
QString ClientPhoneSearchText(const QString& phone);
// Writes the copy before every post of `query` (the client's or an order's), after the window's own
// BeforePost handler, which it keeps.
void InstallPhoneSearchCopy(TDataSet& query);
