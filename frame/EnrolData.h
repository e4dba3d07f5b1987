#pragma once
// The rows the first-run set-up writes: the report template titles and, for each of the two
// trades, the first entries of the client and dispatch field dictionaries.
#include "records/FieldDictionary.h"

#include <QList>
#include <QString>

// One title row of SYS_PRINT_NAME_TABLE (PRINT_TYPE "M").
struct TEnrolPrintName {
    QString PrintId;
    QString PrintIndex;
    QString PrintName;
};
// The 25 template titles, in the order they are written.
const QList<TEnrolPrintName>& EnrolPrintNames();

// The trades offered by the set-up, numbered as the choice returns them.
enum TEnrolTrade { GeneralService = 1, ComputerService = 2 };
inline const QString GeneralServiceCaption = QStringLiteral("一般售后服务");
inline const QString ComputerServiceCaption = QStringLiteral("电脑售后服务");

// The 9 client and the 18 dispatch dictionary rows of the trade, in the order they are written.
QList<TFieldDictionaryRow> EnrolClientFieldRows(TEnrolTrade trade);
QList<TFieldDictionaryRow> EnrolServerFieldRows(TEnrolTrade trade);
