#pragma once
// The program-wide variables: who is logged on, today's date, module titles, order statuses,
// column captions, colours. Written at start-up, at logon and by the set-up windows; read
// everywhere. Main thread only.
#include "core/QueryDescriptors.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

extern QString UserId;
extern QString UserName;
extern bool IsSystemUser;
extern QString ImeName;
extern QString CompanyName;
extern QString Today;   // "YYYY-MM-DD"
extern QString NowTime; // "HH:MM"
extern QString DatabaseDirectory;
extern QString BaseDirectory;
extern QString TempDirectory;
extern QColor AppBrowseColor;
extern QColor AppFocusColor;
extern QColor AppEditColor;
extern QColor AppLabelColor;
extern QString AppLanguage;
extern TSqlType AppSqlType;
// Order statuses in STATUS_ORDER, with their types and colour texts ("$00FFF7FF"), parallel lists.
extern QStringList ServerStatusNames;
extern QStringList ServerStatusTypes;
extern QStringList ServerStatusColors;
extern QString InitialServerStatus;
extern QString StatusBarText;
extern QString BirthdayFieldName;
extern QString ServerAwakeField;
extern QString ServerAwakeStatus;
extern double ServerAwakeDays;
extern QString DemandTitle;
extern QString TruckTitle;
extern QString DemandProgramName;
extern QString TruckProgramName;
extern QString DemandReportProgramName;
extern QString TruckReportProgramName;
extern QString PhoneCOM;
extern QString StartPhoneCOM;
extern int MainClientHeight;
extern int MainClientWidth;
extern int ChildShowMode;
extern int HelpContextId;
extern bool JustEnrolled;
extern std::array<bool, 3> DemandLayoutReset;
extern std::array<bool, 3> TruckLayoutReset;
extern std::array<int, 4> MenuEnableCounters;

// Current captions of each entity's configurable columns, by column name; a key never written
// reads as the empty text.
using TFieldCaptions = QHash<QString, QString>;
extern TFieldCaptions ClientFieldCaption;
extern TFieldCaptions DemandFieldCaption;
extern TFieldCaptions TruckFieldCaption;
extern TFieldCaptions ServerFieldCaption;
extern TFieldCaptions EmployeeFieldCaption;
extern TFieldCaptions PhoneFieldCaption;

// Gives every variable its initial value again (the values it has when the program starts).
void ResetProgramVariables();
