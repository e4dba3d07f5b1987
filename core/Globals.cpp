/*
 * Defines the program-wide variables and gives them their starting values in one place,
 * ResetProgramVariables. The definitions carry no values of their own: an object at the end of the
 * file runs the reset during static initialization, and a later call puts the same values back. A
 * variable added here needs a line in the reset too, or a later call leaves its old value
 * standing.
 */
#include "core/Globals.h"

#include "core/Colors.h"

QString UserId;
QString UserName;
bool IsSystemUser;
QString ImeName;
QString CompanyName;
QString Today;
QString NowTime;
QString DatabaseDirectory;
QString BaseDirectory;
QString TempDirectory;
QColor AppBrowseColor;
QColor AppFocusColor;
QColor AppEditColor;
QColor AppLabelColor;
QString AppLanguage;
TSqlType AppSqlType;
QStringList ServerStatusNames;
QStringList ServerStatusTypes;
QStringList ServerStatusColors;
QString InitialServerStatus;
QString StatusBarText;
QString BirthdayFieldName;
QString ServerAwakeField;
QString ServerAwakeStatus;
double ServerAwakeDays;
QString DemandTitle;
QString TruckTitle;
QString DemandProgramName;
QString TruckProgramName;
QString DemandReportProgramName;
QString TruckReportProgramName;
QString PhoneCOM;
QString StartPhoneCOM;
int MainClientHeight;
int MainClientWidth;
int ChildShowMode;
int HelpContextId;
bool JustEnrolled;
std::array<bool, 3> DemandLayoutReset;
std::array<bool, 3> TruckLayoutReset;
std::array<int, 4> MenuEnableCounters;
TFieldCaptions ClientFieldCaption;
TFieldCaptions DemandFieldCaption;
TFieldCaptions TruckFieldCaption;
TFieldCaptions ServerFieldCaption;
TFieldCaptions EmployeeFieldCaption;
TFieldCaptions PhoneFieldCaption;

// The status lists are parallel and are cleared together, so that they stay equal in length.
// Nothing is signalled: code that took a copy of a value before the call keeps its copy.
void ResetProgramVariables() {
    UserId.clear();
    UserName.clear();
    IsSystemUser = false;
    ImeName.clear();
    CompanyName.clear();
    Today.clear();
    NowTime.clear();
    DatabaseDirectory.clear();
    BaseDirectory.clear();
    TempDirectory.clear();
    // A TColor keeps red in its lowest byte, while a number passed straight to QColor has blue
    // there, so the conversion cannot be left out.
    AppBrowseColor = colorFromTColor(0x00F1FAFE);
    AppFocusColor = colorFromTColor(0x00F8F7C7);
    AppEditColor = colorFromTColor(0x00FDFDEE);
    AppLabelColor = colorFromTColor(0x00B7FDBE);
    AppLanguage = QStringLiteral("GB");
    AppSqlType = urStandard;
    ServerStatusNames.clear();
    ServerStatusTypes.clear();
    ServerStatusColors.clear();
    InitialServerStatus.clear();
    StatusBarText = QStringLiteral("禾木vivuzodu 售后服务管理");
    BirthdayFieldName.clear();
    ServerAwakeField.clear();
    ServerAwakeStatus.clear();
    ServerAwakeDays = 0;
    DemandTitle.clear();
    TruckTitle.clear();
    DemandProgramName.clear();
    TruckProgramName.clear();
    DemandReportProgramName.clear();
    TruckReportProgramName.clear();
    PhoneCOM.clear();
    StartPhoneCOM.clear();
    MainClientHeight = 0;
    MainClientWidth = 0;
    ChildShowMode = 90;
    HelpContextId = 0;
    JustEnrolled = false;
    DemandLayoutReset.fill(false);
    TruckLayoutReset.fill(false);
    MenuEnableCounters.fill(0);
    // The list holds pointers because a list of the tables themselves would hold copies, and only
    // the copies would be cleared.
    for (TFieldCaptions* captions : {&ClientFieldCaption, &DemandFieldCaption, &TruckFieldCaption,
                                     &ServerFieldCaption, &EmployeeFieldCaption, &PhoneFieldCaption})
        captions->clear();
}

namespace {
// Sets the initial values when the program starts; Globals.cpp defines every variable above
// this object, so they are constructed before it.
const struct InitialValues {
    // Runs during static initialization, normally before main and so before a QApplication exists.
    // A static object in another source file may be constructed earlier, so its constructor cannot
    // rely on these values.
    InitialValues() { ResetProgramVariables(); }
} initialValues;
} // namespace
