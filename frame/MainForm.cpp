#include "frame/MainForm.h"

#include "core/Colors.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Numbers.h"
#include "core/RegistryValues.h"
#include "core/Settings.h"
#include "core/SqlFunctions.h"
#include "frame/DM.h"
#include "frame/Startup.h"
#include "frame/XBChild.h"
#include "frame/XBMain.h"
#include "frame/XBTrayIcon.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Paths.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

std::function<bool(TMainForm*)> TMainForm::OpenPhoneDevice;

namespace {
const QString kDatabase = QStringLiteral("XBServerDataBase");
const QColor kWindowColor = colorFromTColor(0x00C07F00);

void setBackground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
} // namespace

QString BaseDirectoryOf(const QString& databaseDirectory) {
    QString dir = databaseDirectory;
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    const int cut = dir.lastIndexOf(QLatin1Char('/'));
    return cut < 0 ? QString() : dir.left(cut);
}

struct TMainForm::Widgets {
    TXBMain* xbMain = nullptr;
    QMenuBar* menu = nullptr;
    QFrame* panel1 = nullptr;
    QLabel* image1 = nullptr;
    QFrame* coolBar = nullptr;
    QToolBar* toolBar = nullptr;
    QFrame* panel2 = nullptr;
    QStatusBar* statusBar = nullptr;
    QLabel* panels[3] = {};
    QTimer* timer = nullptr;
    XBTrayIcon* trayIcon = nullptr;
    QMenu* popupMenu = nullptr;
};

TMainForm::TMainForm(QWidget* owner) : ui::TForm(owner), w(std::make_unique<Widgets>()) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("禾木vivuzodu"));
    buildControls();
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::buildControls() {
    setBackground(this, kWindowColor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    w->menu = new QMenuBar(this);
    w->menu->setObjectName(QStringLiteral("MainMenu"));
    layout->setMenuBar(w->menu);
    auto topMenu = [this](const QString& name, const QString& caption) {
        QMenu* m = w->menu->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };
    auto item = [](QMenu* m, const QString& name, const QString& caption) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    QMenu* archive = topMenu(QStringLiteral("MenuArchive"), QStringLiteral("售后服务管理"));
    item(archive, QStringLiteral("N14"), QStringLiteral("售后投诉资料管理"));
    item(archive, QStringLiteral("N23"), QStringLiteral("售后回访资料管理"));
    QMenu* reports = topMenu(QStringLiteral("N24"), QStringLiteral("数据统计查询"));
    item(reports, QStringLiteral("N16"), QStringLiteral("售后投诉资料统计报表"));
    item(reports, QStringLiteral("N55"), QStringLiteral("售后回访资料统计报表"));
    topMenu(QStringLiteral("N29"), QStringLiteral("基本数据录入编辑"));
    topMenu(QStringLiteral("SYSMENU"), QStringLiteral("系统管理"));
    topMenu(QStringLiteral("N9"), QStringLiteral("帮助[F1]"));
    // Becomes "打开的窗口" with the first listed window.
    topMenu(QStringLiteral("N3"), QStringLiteral(" "));

    w->panel1 = new QFrame(this);
    w->panel1->setObjectName(QStringLiteral("Panel1"));
    w->panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackground(w->panel1, kWindowColor);
    layout->addWidget(w->panel1, 1);
    auto* grid = new QGridLayout(w->panel1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    w->image1 = new QLabel(w->panel1);
    w->image1->setObjectName(QStringLiteral("Image1"));
    w->image1->setScaledContents(true);
    w->image1->setAlignment(Qt::AlignCenter);
    w->image1->hide();
    grid->addWidget(w->image1, 0, 0, 2, 1);

    w->coolBar = new QFrame(w->panel1);
    w->coolBar->setObjectName(QStringLiteral("CoolBar1"));
    auto* coolLayout = new QHBoxLayout(w->coolBar);
    coolLayout->setContentsMargins(0, 0, 0, 0);
    w->toolBar = new QToolBar(w->coolBar);
    w->toolBar->setObjectName(QStringLiteral("ToolBar1"));
    w->toolBar->setIconSize(QSize(28, 28));
    coolLayout->addWidget(w->toolBar);
    grid->addWidget(w->coolBar, 0, 0, Qt::AlignTop);
    for (const char* name : {"ToolButton1", "ToolButton5"}) {
        QAction* a = w->toolBar->addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
    }

    w->panel2 = new QFrame(w->panel1);
    w->panel2->setObjectName(QStringLiteral("Panel2"));
    auto* desk = new QVBoxLayout(w->panel2);
    for (const char* name : {"Label2", "Label18", "Label27", "Label11"}) {
        auto* l = new QLabel(w->panel2);
        l->setObjectName(QString::fromLatin1(name));
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color: white;"));
        desk->addWidget(l);
    }
    desk->addStretch();
    grid->addWidget(w->panel2, 1, 0);
    grid->setRowStretch(1, 1);

    w->statusBar = new QStatusBar(this);
    w->statusBar->setObjectName(QStringLiteral("XBStatusBar"));
    w->statusBar->setSizeGripEnabled(false);
    const int stretch[3] = {3, 2, 2};
    for (int i = 0; i < 3; ++i) {
        w->panels[i] = new QLabel(w->statusBar);
        w->panels[i]->setAlignment(Qt::AlignCenter);
        w->statusBar->addWidget(w->panels[i], stretch[i]);
    }
    layout->addWidget(w->statusBar);

    w->timer = new QTimer(this);
    w->timer->setObjectName(QStringLiteral("Timer"));
    w->timer->setInterval(1000);

    w->popupMenu = new QMenu(this);
    w->popupMenu->setObjectName(QStringLiteral("PopupMenu"));
    QAction* show = w->popupMenu->addAction(QStringLiteral("显示窗口"));
    show->setObjectName(QStringLiteral("MenuItem1"));
    connect(show, &QAction::triggered, this, [this] { ui::guarded([this] { MenuItem1Click(); }); });
    w->trayIcon = new XBTrayIcon(this);
    w->trayIcon->SetHint(QStringLiteral("禾木vivuzodu"));
    w->trayIcon->SetPopupMenu(w->popupMenu);

    w->xbMain = new TXBMain(this);
    w->xbMain->MainMenu = w->menu;
    w->xbMain->MainMenuIndex = 5;
    w->xbMain->IsHidePanel = false;
    w->xbMain->HideToolBar = false;
    w->xbMain->ImageFile = QStringLiteral("XBQorvel");
}

void TMainForm::FormCreate() {
    // A second copy ends before it touches the database or any file.
    if (!w->xbMain->XBMainStart(ApplicationTitle)) return;

    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 1024, 768);
    setGeometry(-4, -4, screen.width() + 9, screen.height() - 25);
    setWindowState(Qt::WindowMaximized);
    MainClientWidth = width();
    MainClientHeight = height() - w->menu->sizeHint().height();
    TempDirectory = sys::tempDirectory();
    w->xbMain->DataBaseName = kDatabase;

    if (!DM) throw Exception(QStringLiteral("the data module does not exist"));
    TDatabase& db = DM->MainDatabase();
    db.Open();
    DatabaseDirectory = db.Directory();
    BaseDirectory = BaseDirectoryOf(DatabaseDirectory);
    // The program's own temporary files only; the database folder is never swept.
    sys::removeTempFiles();

    CompanyName = SelectString(kDatabase, QStringLiteral("SELECT COMPANY_NAME FROM  SYS_COMPANY_TABLE WHERE "
                                                         "COMPANY_ID = 'G001'"));
    setWindowTitle(CompanyName + QStringLiteral("vivuzodu"));

    auto caption = [](const QString& table, const QString& field, const QString& fallback) {
        const QString text = SelectString(
            kDatabase,
            QStringLiteral("SELECT FIELD_DISPLAY_NAME FROM %1 WHERE FIELD_NAME = '%2'").arg(table, field));
        return text.isEmpty() ? fallback : text;
    };
    const QString employees = QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE");
    const QString clients = QStringLiteral("SYS_CLIENT_FIELD_TABLE");
    EmployeeFieldCaption[QStringLiteral("EMPLOYEE_ID")] =
        caption(employees, QStringLiteral("EMPLOYEE_ID"), QStringLiteral("员工编号"));
    EmployeeFieldCaption[QStringLiteral("EMPLOYEE_NAME")] =
        caption(employees, QStringLiteral("EMPLOYEE_NAME"), QStringLiteral("员工姓名"));
    ClientFieldCaption[QStringLiteral("CLIENT_ID")] =
        caption(clients, QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号"));
    ClientFieldCaption[QStringLiteral("CLIENT_NAME")] =
        caption(clients, QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"));

    readModuleTitles();

    BirthdayFieldName = ReadSettingText(QStringLiteral("客户生日提醒字段"));
    ServerAwakeField = ReadSettingText(QStringLiteral("客户回访提醒"));
    if (ServerAwakeField == QStringLiteral("否")) ServerAwakeField.clear();
    if (!ServerAwakeField.isEmpty()) {
        ServerAwakeDays = MoneyTextToFloat(ReadSettingText(QStringLiteral("客户回访日期")));
        ServerAwakeStatus = ReadSettingText(QStringLiteral("客户回访状态"));
    }

    const QString picture = w->xbMain->XBMainReadImage();
    if (!picture.isEmpty()) {
        w->image1->setPixmap(QPixmap(picture));
        w->image1->show();
    }
    const QString color = ReadRegistryNumber(QStringLiteral("XBQorvelColor"));
    if (!color.isEmpty()) setBackground(w->panel1, colorFromTColor(quint32(color.toLongLong())));

    readServerStatuses();
    startCallerDisplay();
    SetStatusPanelText(0, StatusBarText);
}

void TMainForm::readModuleTitles() {
    TruckTitle = ReadProgramName(1, 3, QStringLiteral("资料管理"));
    if (TruckTitle.isEmpty()) TruckTitle = QStringLiteral("售后投诉");
    TruckProgramName = TruckTitle + QStringLiteral("资料管理");
    TruckReportProgramName = TruckTitle + QStringLiteral("资料统计报表");
    DemandTitle = ReadProgramName(1, 4, QStringLiteral("资料管理"));
    if (DemandTitle.isEmpty()) DemandTitle = QStringLiteral("售后回访");
    DemandProgramName = DemandTitle + QStringLiteral("资料管理");
    DemandReportProgramName = DemandTitle + QStringLiteral("资料统计报表");
    ShowModuleTitles();
}

void TMainForm::ShowModuleTitles() {
    Item(QStringLiteral("N14"))->setText(TruckTitle + QStringLiteral("资料管理"));
    // The tool buttons show their hint until they get pictures.
    Item(QStringLiteral("ToolButton1"))->setText(TruckTitle + QStringLiteral("资料管理"));
    Item(QStringLiteral("ToolButton1"))->setToolTip(TruckTitle + QStringLiteral("资料管理"));
    Item(QStringLiteral("N16"))->setText(TruckTitle + QStringLiteral("资料统计报表"));
    findChild<QLabel*>(QStringLiteral("Label27"))->setText(TruckTitle + QStringLiteral("资料统计报表"));
    findChild<QLabel*>(QStringLiteral("Label2"))->setText(TruckProgramName);

    Item(QStringLiteral("N23"))->setText(DemandTitle + QStringLiteral("资料管理"));
    Item(QStringLiteral("ToolButton5"))->setText(DemandTitle + QStringLiteral("资料管理"));
    Item(QStringLiteral("ToolButton5"))->setToolTip(DemandTitle + QStringLiteral("资料管理"));
    Item(QStringLiteral("N55"))->setText(DemandTitle + QStringLiteral("资料统计报表"));
    findChild<QLabel*>(QStringLiteral("Label11"))->setText(DemandTitle + QStringLiteral("资料统计报表"));
    findChild<QLabel*>(QStringLiteral("Label18"))->setText(DemandProgramName);
}

void TMainForm::readServerStatuses() {
    ServerStatusNames.clear();
    ServerStatusTypes.clear();
    ServerStatusColors.clear();
    PendingCallerNumbers.clear();
    InitialServerStatus.clear();
    auto q = OpenSql(kDatabase,
                     QStringLiteral("SELECT  *  FROM  XB_SERVER_STATUS_TABLE ORDER BY STATUS_ORDER,STATUS"));
    for (q->First(); !q->Eof(); q->Next()) {
        const QString status = q->FieldByName(QStringLiteral("STATUS"))->AsString();
        const QString type = q->FieldByName(QStringLiteral("STATUS_TYPE"))->AsString();
        if (InitialServerStatus.isEmpty() && type == QStringLiteral("初始状态")) InitialServerStatus = status;
        ServerStatusNames << status;
        ServerStatusTypes << type;
        ServerStatusColors << q->FieldByName(QStringLiteral("STATUS_COLOR"))->AsString();
    }
    if (ServerStatusNames.isEmpty()) {
        ServerStatusNames = {QStringLiteral("未派工"), QStringLiteral("已派工"), QStringLiteral("已完工"),
                             QStringLiteral("已回访")};
        ServerStatusTypes = {QStringLiteral("初始状态"), QStringLiteral("中间状态"),
                             QStringLiteral("完成状态"), QStringLiteral("完成状态")};
        ServerStatusColors = {QStringLiteral("$00FFF7FF"), QStringLiteral("$00FAD9D6"), QString(),
                              QStringLiteral("$00FFECFF")};
        InitialServerStatus = QStringLiteral("未派工");
    }
    if (InitialServerStatus.isEmpty()) InitialServerStatus = QStringLiteral("未派工");
}

void TMainForm::startCallerDisplay() {
    PhoneCOM = ReadRegistryValue(QStringLiteral("XBPhoneCOM"));
    ShowCallerDisplayIcon(false);
    SetStatusPanelText(2, QStringLiteral("来电显示关闭"));
    StartPhoneCOM = ReadRegistryValue(QStringLiteral("XBStartPhoneCOM"));
    if (StartPhoneCOM != QStringLiteral("1") || Round(PhoneCOM.toDouble()) != 0) return;
    if (OpenPhoneDevice && OpenPhoneDevice(this)) {
        ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("已启动来电显示,处于等待来电状态"));
        SetStatusPanelText(2, QStringLiteral("来电显示打开"));
        ShowCallerDisplayIcon(true);
    } else {
        SetStatusPanelText(2, QStringLiteral("来电显示关闭"));
        ShowCallerDisplayIcon(false);
    }
}

bool TMainForm::Terminated() const {
    return w->xbMain->Terminated();
}
TXBMain* TMainForm::XBMain() const {
    return w->xbMain;
}
QMenuBar* TMainForm::MainMenu() const {
    return w->menu;
}
QToolBar* TMainForm::ToolBar() const {
    return w->toolBar;
}
QFrame* TMainForm::Panel1() const {
    return w->panel1;
}
QLabel* TMainForm::Image1() const {
    return w->image1;
}
QTimer* TMainForm::Timer() const {
    return w->timer;
}

QString TMainForm::StatusPanelText(int panel) const {
    return panel >= 0 && panel < 3 ? w->panels[panel]->text() : QString();
}

void TMainForm::SetStatusPanelText(int panel, const QString& text) {
    if (panel >= 0 && panel < 3) w->panels[panel]->setText(text);
}

QAction* TMainForm::Item(const QString& name) const {
    return findChild<QAction*>(name);
}

XBTrayIcon* TMainForm::TrayIcon() const {
    return w->trayIcon;
}
QMenu* TMainForm::PopupMenu() const {
    return w->popupMenu;
}

void TMainForm::ShowCallerDisplayIcon(bool open) {
    // Images 7 and 8 of the image list: the caller display open or closed.
    w->trayIcon->SetIcon(style()->standardIcon(open ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted));
}

void TMainForm::HideToTray() {
    if (!XBTrayIcon::NotificationAreaAvailable()) {
        showMinimized();
        return;
    }
    w->trayIcon->SetIconVisible(true);
    hide();
}

void TMainForm::MenuItem1Click() {
    w->trayIcon->SetIconVisible(false);
    ReshowFromTray = true;
    show();
}

void TMainForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // Restoring a minimised window is the window system's showing, not the program's.
    if (e->spontaneous()) return;
    if (ReshowFromTray) {
        ReshowFromTray = false;
        return;
    }
    FormShow();
}

void TMainForm::FormShow() {
    setWindowTitle(CompanyName + QStringLiteral("vivuzodu"));
}

void TMainForm::changeEvent(QEvent* e) {
    ui::TForm::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) HelpContextId = 2;
}

bool TMainForm::CanOpenChildWindow() {
    if (!w->xbMain->MaintenanceOpen) return true;
    ShowInfoMessageFor(ApplicationMainWindow(),
                       QStringLiteral("当数据备份与恢复窗口打开时,不能打开其它的窗口"));
    return false;
}

ui::TForm* TMainForm::OpenChildWindow(const TOpenWindowCommand& command) {
    if (!CanOpenChildWindow()) return nullptr;
    if (w->xbMain->XBMainActivateOpenForm(command.FormName)) {
        TXBChild* open = TXBChild::FindByHandle(w->xbMain->OpenFormHandle(command.FormName));
        open->XBChildShow(ChildShowMode);
        return open->Form();
    }
    if (!w->xbMain->XBMainHasRight(command.GroupName, command.ProgramName, UserId)) {
        ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("您没有在程序\"") + command.ProgramName +
                                                        QStringLiteral("\"中的权限"));
        return nullptr;
    }
    ui::TForm* window = command.Create(this);
    TXBChild* child = TXBChild::Of(window);
    if (!child) throw Exception(QStringLiteral("%1 has no TXBChild").arg(command.FormName));
    child->NotTopShow = true;
    const qintptr handle = child->XBChildShow(ChildShowMode);
    w->xbMain->XBMainRegisterOpenForm(command.FormName, handle, command.Repeat, command.Caption);
    return window;
}
