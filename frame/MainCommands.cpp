/*
 * Describes the main window's menus, commands, tool buttons and desktop entries as four tables
 * linked by item names such as "N13". Small builder functions fill a row with its usual values,
 * and the make functions then adjust the row just added through back(). Tool buttons and desktop
 * entries name a command's item instead of repeating its window or handler; the button that hides
 * the main window is the exception. Each table is built at the first call of its accessor and then
 * shared by reference.
 */
#include "frame/MainCommands.h"

#include "calls/ClientPhoneForm.h"
#include "clients/ClientForm.h"
#include "clients/ClientRegionForm.h"
#include "complaints/ClientTruckForm.h"
#include "statistics/ComplaintStatisticsForm.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "dispatch/EditServerStatusForm.h"
#include "dispatchviews/ClientServerForm.h"
#include "maintenance/DataRebuildForm.h"
#include "maintenance/DeleteDataForm.h"
#include "frame/HelpForm.h"
#include "frame/MainForm.h"
#include "frame/PasswordChangeForm.h"
#include "frame/SelectImesForm.h"
#include "frame/UserForm.h"
#include "statistics/AdjunctServerQueryForm.h"
#include "statistics/AdjunctServerSumForm.h"
#include "maintenance/SetAutoIDForm.h"
#include "statistics/SumClientServerEmployeeForm.h"
#include "statistics/SumClientServerForm.h"
#include "staff/AdjunctTypeForm.h"
#include "staff/DeptForm.h"
#include "staff/EmployeeForm.h"
#include "staff/EndproductTypeForm.h"
#include "visits/ClientAwakeForm.h"
#include "visits/ClientDemandForm.h"
#include "statistics/VisitStatisticsForm.h"

#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace {
// These texts are stored as the GroupName of the rows and so take part in the check of the browse
// right. Changing one changes which right is asked for, not just a heading.
const QString kServer = QStringLiteral("售后服务管理");
const QString kReports = QStringLiteral("数据统计报表");
const QString kBase = QStringLiteral("基本数据录入编辑");
const QString kSystem = QStringLiteral("系统管理");

// A list window whose program is its caption.
TMainCommand listWindow(const char* item, const char* menu, const char* caption, const char* form,
                        const QString& group, bool bars = false) {
    // Kind and Check keep their defaults, ListWindow and BrowseRight. The form name "ClientForm"
    // gives the class name "TClientForm"; an empty one would leave a bare "T", so rows that pass
    // "" set ClassName themselves. Create stays empty here, and Available() is false until the row
    // is given a factory.
    TMainCommand c;
    c.Item = QString::fromLatin1(item);
    c.Menu = QString::fromLatin1(menu);
    // Captions hold Chinese text and are decoded as UTF-8; item, menu and form names are plain
    // ASCII, for which Latin-1 is enough.
    c.Caption = QString::fromUtf8(caption);
    c.FormName = QString::fromLatin1(form);
    c.ClassName = QLatin1Char('T') + c.FormName;
    c.GroupName = group;
    c.ProgramName = c.Caption;
    c.Bars = bars;
    return c;
}

// Only marks the row. Caption and ProgramName keep the part after the title, and TitledText puts
// the two together.
TMainCommand titled(TMainCommand c, TModuleTitle title) {
    c.Title = title;
    return c;
}

// Starts with no check and with empty group and program names, so a handler that needs a right
// must have all three set after the call, as N5 does below.
TMainCommand action(const char* item, const char* menu, const char* caption, TCommandAction run) {
    TMainCommand c;
    c.Item = QString::fromLatin1(item);
    c.Menu = QString::fromLatin1(menu);
    c.Caption = QString::fromUtf8(caption);
    c.Kind = TCommandKind::Action;
    c.Check = TCommandCheck::None;
    c.Run = std::move(run);
    return c;
}

// The order of the rows is the order in the menus. back() means the row added last, so the
// adjustments must stay directly below their own row; a row inserted between them would take over
// the settings.
QList<TMainCommand> makeCommands() {
    QList<TMainCommand> c;
    // 售后服务管理
    c << listWindow("N13", "MenuArchive", "客户资料录入编辑", "ClientForm", kServer, true);
    // The tool button for this item carries the same tag in makeTools. Windows given the main
    // window's bars keep tagged items disabled while open, so the menu item and its button have to
    // be tagged alike; the same goes for N53.
    c.back().Tag = ControlTags::ListWindowItem;
    c.back().Create = CreateWindowOf<TClientForm>;
    c << listWindow("N53", "MenuArchive", "售后服务派工管理", "ClientServerForm", kServer, true);
    c.back().Create = CreateWindowOf<TClientServerForm>;
    c.back().Tag = ControlTags::ListWindowItem;
    // N14 and N23 have the same caption, "资料管理". The title alone tells them apart, both in the
    // text shown and in the program whose right is checked.
    c << titled(listWindow("N14", "MenuArchive", "资料管理", "ClientTruckForm", kServer),
                TModuleTitle::Truck);
    c.back().Create = CreateWindowOf<TClientTruckForm>;
    c << titled(listWindow("N23", "MenuArchive", "资料管理", "ClientDemandForm", kServer),
                TModuleTitle::Demand);
    c.back().Create = CreateWindowOf<TClientDemandForm>;
    c << listWindow("N45", "MenuArchive", "事务提醒资料管理", "ClientAwakeForm", kServer);
    c.back().Create = CreateWindowOf<TClientAwakeForm>;
    c << listWindow("N44", "MenuArchive", "客户来电记录管理", "ClientPhoneForm", kServer, true);
    c.back().Create = CreateWindowOf<TClientPhoneForm>;
    // 数据统计查询: the rights group is "数据统计报表"
    c << listWindow("N40", "N24", "售后派工数据统计报表", "SumClientServerForm", kReports);
    c.back().Create = CreateWindowOf<TSumClientServerForm>;
    c << listWindow("N41", "N24", "员工派工费用统计报表", "SumClientServerEmployeeForm", kReports);
    c.back().Create = CreateWindowOf<TSumClientServerEmployeeForm>;
    c << listWindow("N64", "N24", "售后配件更换统计报表", "AdjunctServerSumForm", kReports);
    c.back().Create = CreateWindowOf<TAdjunctServerSumForm>;
    c << listWindow("N66", "N24", "售后配件更换明细查询", "AdjunctServerQueryForm", kReports);
    c.back().Create = CreateWindowOf<TAdjunctServerQueryForm>;
    c << titled(listWindow("N16", "N24", "资料统计报表", "ClientTruckQueryForm", kReports),
                TModuleTitle::Truck);
    c.back().Create = CreateWindowOf<TClientTruckQueryForm>;
    c << titled(listWindow("N55", "N24", "资料统计报表", "ClientDemandQueryForm", kReports),
                TModuleTitle::Demand);
    c.back().Create = CreateWindowOf<TClientDemandQueryForm>;
    // 基本数据录入编辑
    c << listWindow("N32", "N29", "产品类别录入编辑", "EndproductTypeForm", kBase);
    c.back().Create = CreateWindowOf<TEndproductTypeForm>;
    c << listWindow("N50", "N29", "配件类别录入编辑", "AdjunctTypeForm", kBase);
    // The row must stay in the table although the menu leaves it out, because the desktop entries
    // on panels 1 and 3 refer to N50.
    c.back().Hidden = true;
    c.back().Create = CreateWindowOf<TAdjunctTypeForm>;
    c << listWindow("N30", "N29", "客户区域录入编辑", "ClientRegionForm", kBase);
    c.back().Create = CreateWindowOf<TClientRegionForm>;
    c << listWindow("N48", "N29", "派工状态录入编辑", "", kBase);
    // A modal window is not listed among the open ones, so the row has no form name, and the class
    // name can't be derived from it.
    c.back().ClassName = QStringLiteral("TEditServerStatusForm");
    c.back().Kind = TCommandKind::ModalWindow;
    c.back().Create = CreateWindowOf<TEditServerStatusForm>;
    c << listWindow("N36", "N29", "公司部门录入编辑", "DeptForm", kBase);
    c.back().Create = CreateWindowOf<TDeptForm>;
    c << listWindow("N38", "N29", "公司员工录入编辑", "EmployeeForm", kBase);
    c.back().Create = CreateWindowOf<TEmployeeForm>;
    // 系统管理
    c << listWindow("USERMENU", "SYSMENU", "用户管理", "UserForm", {});
    // The check is for a system user, not for a right to a program, so group and program stay
    // empty and Refusal supplies the message for others.
    c.back().ProgramName.clear();
    c.back().Check = TCommandCheck::SystemUser;
    c.back().Refusal = QStringLiteral("您没有在程序\"人员管理\"中的权限");
    c.back().Create = CreateWindowOf<TUserForm>;
    c << listWindow("CHANGEPASSWORDMENU", "SYSMENU", "用户口令修改", "PasswordChangeForm", {});
    c.back().ProgramName.clear();
    // No right is asked for, so the command is open to whoever is logged on.
    c.back().Check = TCommandCheck::None;
    c.back().Create = CreateWindowOf<TPasswordChangeForm>;
    c << action("N5", "SYSMENU", "数据备份管理", [](TMainForm& m) { m.N5Click(); });
    // This handler is checked like a list window: group, program and BrowseRight replace the None
    // that action() set.
    c.back().GroupName = kSystem;
    c.back().ProgramName = c.back().Caption;
    c.back().Check = TCommandCheck::BrowseRight;
    c << action("N22", "SYSMENU", "数据恢复管理", [](TMainForm& m) { m.N22Click(); });
    c << listWindow("N7", "SYSMENU", "过时数据删除", "DeleteDataForm", kSystem);
    // Only the kind differs from an ordinary list window; the browse right for this group and
    // program is still checked.
    c.back().Kind = TCommandKind::Maintenance;
    c.back().Create = CreateWindowOf<TDeleteDataForm>;
    c << listWindow("N56", "SYSMENU", "数据修复管理", "", {});
    c.back().ClassName = QStringLiteral("TDataRebuildForm");
    c.back().ProgramName.clear();
    c.back().Kind = TCommandKind::AloneModal;
    c.back().Check = TCommandCheck::SystemUser;
    c.back().Refusal = QStringLiteral("您没有在程序\"数据修复\"中的权限");
    // With windows open and a user who is no system user, the message is about the windows, not
    // the missing right. N28 below has the same kind and check but leaves this false.
    c.back().WindowsFirst = true;
    c.back().Create = CreateWindowOf<TDataRebuildForm>;
    c << action("N10", "SYSMENU", "设置输入法", [](TMainForm& m) { ChooseInputMethod(&m); });
    c << action("N6", "SYSMENU", "改变主窗口图像", [](TMainForm& m) { m.N6Click(); });
    c << action("N11", "SYSMENU", "改变主窗口颜色", [](TMainForm& m) { m.N11Click(); });
    c << listWindow("N28", "SYSMENU", "系统设置修改管理", "", {});
    c.back().ClassName = QStringLiteral("TSetAutoIDForm");
    c.back().ProgramName.clear();
    c.back().Kind = TCommandKind::AloneModal;
    c.back().Check = TCommandCheck::SystemUser;
    c.back().Refusal = QStringLiteral("只有系统管理员才能有设置修改编号方式的权限");
    c.back().Create = CreateWindowOf<TSetAutoIDForm>;
    c << action("N34", "SYSMENU", "客户来电显示设置", [](TMainForm& m) { m.N34Click(); });
    c << action("EXITMENU", "SYSMENU", "退出[T]", [](TMainForm& m) { m.EXITMENUClick(); });
    // The "[T]" in the caption is plain text; the key works through this sequence, Ctrl+T.
    c.back().Shortcut = QKeySequence(Qt::CTRL | Qt::Key_T);
    // "F11" is the item's name, not its key, which is F1. HelpContextId is read when the command
    // runs, so the page fits the topic current at that moment.
    c << action("F11", "N9", "帮助", [](TMainForm&) { ShowHelpTopic(HelpContextId); });
    c.back().Shortcut = QKeySequence(Qt::Key_F1);
    c << action("N2", "N9", "关于", [](TMainForm& m) { m.N2Click(); });
    return c;
}

TToolCommand tool(const char* name, QStyle::StandardPixmap picture, const char* hint, const char* item,
                  int tag = 0) {
    // Title, Spacer and Run keep their defaults; a button with an item name needs nothing more, as
    // it runs that item's command.
    TToolCommand t;
    t.Name = QString::fromLatin1(name);
    t.Picture = picture;
    t.Hint = QString::fromUtf8(hint);
    t.Item = QString::fromLatin1(item);
    t.Tag = tag;
    return t;
}

QList<TToolCommand> makeTools() {
    QList<TToolCommand> t;
    t << tool("ToolButton2", QStyle::SP_FileDialogDetailedView, "客户资料录入编辑", "N13",
              ControlTags::ListWindowItem);
    t << tool("ToolButton7", QStyle::SP_FileDialogContentsView, "售后服务派工管理", "N53",
              ControlTags::ListWindowItem);
    t << tool("ToolButton1", QStyle::SP_MessageBoxWarning, "资料管理", "N14");
    t.back().Title = TModuleTitle::Truck;
    t << tool("ToolButton5", QStyle::SP_DialogYesButton, "资料管理", "N23");
    t.back().Title = TModuleTitle::Demand;
    t << tool("ToolButton6", QStyle::SP_MessageBoxInformation, "事务提醒资料管理", "N45");
    // The spacer has neither item nor handler, and its picture only fills the required argument.
    t << tool("ToolButton8", QStyle::SP_CustomBase, "", "");
    t.back().Spacer = true;
    t << tool("ToolButton9", QStyle::SP_TitleBarMinButton, "隐藏主窗口", "");
    // No menu item hides the main window, so this button brings its own handler.
    t.back().Run = [](TMainForm& m) { m.HideToTray(); };
    t << tool("ToolButton3", QStyle::SP_DialogSaveButton, "数据备份", "N5");
    t << tool("ToolButton4", QStyle::SP_DialogCloseButton, "退出系统", "EXITMENU");
    return t;
}

QList<TDesktopEntry> makeDesktop() {
    // One number gives both object names of an entry: 9 becomes "Label9" and "Image9". It must be
    // unique across the three panels, since TMainDesktop finds its labels by these names. An item
    // may appear more than once, as N13 does on panels 1 and 2. The order of the rows within a
    // panel decides their places in its grid.
    const struct {
        int panel;
        int number; // of the label and its picture
        const char* caption;
        TModuleTitle title;
        const char* item;
    } rows[] = {
        {1, 9, "客户资料录入编辑", TModuleTitle::None, "N13"},
        {1, 1, "售后服务派工管理", TModuleTitle::None, "N53"},
        {1, 2, "资料管理", TModuleTitle::Truck, "N14"},
        {1, 18, "资料管理", TModuleTitle::Demand, "N23"},
        {1, 3, "事务提醒资料管理", TModuleTitle::None, "N45"},
        {1, 4, "客户来电记录管理", TModuleTitle::None, "N44"},
        {1, 5, "产品类别录入编辑", TModuleTitle::None, "N32"},
        {1, 6, "配件类别录入编辑", TModuleTitle::None, "N50"},
        {1, 7, "客户区域录入编辑", TModuleTitle::None, "N30"},
        {2, 10, "售后派工数据统计报表", TModuleTitle::None, "N40"},
        {2, 12, "员工派工费用统计报表", TModuleTitle::None, "N41"},
        {2, 13, "售后配件更换统计报表", TModuleTitle::None, "N64"},
        {2, 14, "售后配件更换明细查询", TModuleTitle::None, "N66"},
        {2, 27, "资料统计报表", TModuleTitle::Truck, "N16"},
        {2, 11, "资料统计报表", TModuleTitle::Demand, "N55"},
        {2, 15, "客户资料录入编辑", TModuleTitle::None, "N13"},
        {2, 16, "售后服务派工管理", TModuleTitle::None, "N53"},
        {2, 17, "事务提醒资料管理", TModuleTitle::None, "N45"},
        {3, 19, "客户区域录入编辑", TModuleTitle::None, "N30"},
        {3, 20, "公司员工录入编辑", TModuleTitle::None, "N38"},
        {3, 21, "配件类别录入编辑", TModuleTitle::None, "N50"},
        {3, 22, "产品类别录入编辑", TModuleTitle::None, "N32"},
        {3, 23, "公司部门录入编辑", TModuleTitle::None, "N36"},
    };
    QList<TDesktopEntry> out;
    for (const auto& r : rows)
        out.append({r.panel, QStringLiteral("Label%1").arg(r.number), QStringLiteral("Image%1").arg(r.number),
                    QString::fromUtf8(r.caption), r.title, QString::fromLatin1(r.item)});
    return out;
}
} // namespace

const QList<TMainMenuGroup>& MainMenuGroups() {
    // The names are what the Menu field of a command refers to, so they must match exactly. No
    // command names the last group, N3, whose caption starts out as a blank.
    static const QList<TMainMenuGroup> groups = {
        {QStringLiteral("MenuArchive"), QStringLiteral("售后服务管理")},
        {QStringLiteral("N24"), QStringLiteral("数据统计查询")},
        {QStringLiteral("N29"), QStringLiteral("基本数据录入编辑")},
        {QStringLiteral("SYSMENU"), QStringLiteral("系统管理")},
        {QStringLiteral("N9"), QStringLiteral("帮助[F1]")},
        {QStringLiteral("N3"), QStringLiteral(" ")},
    };
    return groups;
}

const QList<TMainCommand>& MainCommands() {
    // Built at the first call, which must come after this file's constants such as kServer are set
    // up; a static initialiser in another file can't rely on that.
    static const QList<TMainCommand> commands = makeCommands();
    return commands;
}

const QList<TToolCommand>& ToolCommands() {
    static const QList<TToolCommand> tools = makeTools();
    return tools;
}

const QList<TDesktopEntry>& DesktopEntries() {
    static const QList<TDesktopEntry> entries = makeDesktop();
    return entries;
}

QString TitledText(TModuleTitle title, const QString& text) {
    // Demand with "资料统计报表" gives DemandTitle followed by that text, and None returns the text
    // unchanged. Without a default branch, a compiler can point out a title value added to the
    // enum but not handled here.
    switch (title) {
    case TModuleTitle::Truck:
        return TruckTitle + text;
    case TModuleTitle::Demand:
        return DemandTitle + text;
    case TModuleTitle::None:
        break;
    }
    return text;
}
