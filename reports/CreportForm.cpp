// The designer: its window, the canvas commands, fonts and fields, zoom, print and preview. The
// template store (open, save, save as, close) is in CreportFormStore.cpp.
#include "reports/CreportForm.h"

#include "controls/FontDialog.h"
#include "core/FileDialogs.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/report/PrinterState.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/BorderForm.h"
#include "reports/ColorForm.h"
#include "reports/DiagonalForm.h"
#include "reports/MarginkForm.h"
#include "reports/NewTableForm.h"
#include "reports/ReportControl.h"
#include "reports/ReportRunTime.h"
#include "reports/VSplitForm.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QString kNoReport = QStringLiteral("[无报表]");
const QString kChooseCell = QStringLiteral("请选择单元格!!!");
const QString kChooseCellFirst = QStringLiteral("请先选择单元格!!!");

// The point size a font dialog shows for a cell font's height in page pixels.
int pointSizeOf(const TLogFont& f) {
    // Multiplies before dividing, in whole numbers, so the result is cut and not rounded. At 96
    // page pixels per inch a height of -16 gives 12 points, and -15 gives 11 (11.25 cut).
    return std::abs(int(f.Height)) * 720 / PagePixelsPerInch / 10;
}
// The cell font's height for a point size (rounded as the old platform's MulDiv).
qint32 heightOfPoints(double points) {
    // No letter is higher than a page can hold.
    return -qint32(
        std::lround(std::clamp(points * PagePixelsPerInch / 72.0, 0.0, double(MaxReportFontPixels))));
}
} // namespace

// State kept out of the header: the actions by name, the widget that carries the canvas inside the
// scroll box, and whether the first show has been handled.
struct TCreportForm::Private {
    std::map<QString, QAction*> commands;
    QWidget* sheet = nullptr;
    bool shown = false;
};

TCreportForm::TCreportForm(QWidget* owner)
    : ui::TForm(owner), d(std::make_unique<Private>()), titleUpdate(std::make_unique<TUpdateSQL>()) {
    setObjectName(QStringLiteral("CreportForm"));
    setWindowTitle(kNoReport);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    auto* bar1 = new QWidget(this);
    bar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* bar2 = new QWidget(this);
    bar2->setObjectName(QStringLiteral("ToolBar2"));
    layout->addWidget(bar1);
    layout->addWidget(bar2);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QVBoxLayout;
    // Builds one field column: caption, list and arrow button, stacked in the left layout. It
    // returns the list and hands the button back through b.
    const auto list = [&](const char* name, const QString& caption, const char* button, const QString& hint,
                          QPushButton** b) {
        fields->addWidget(new QLabel(caption, this));
        auto* box = new QListWidget(this);
        box->setObjectName(QLatin1String(name));
        box->setFixedWidth(150);
        fields->addWidget(box, 1);
        *b = new QPushButton(QStringLiteral("→"), this);
        (*b)->setObjectName(QLatin1String(button));
        (*b)->setToolTip(hint);
        fields->addWidget(*b);
        return box;
    };
    MasterListBox = list("MasterListBox", QStringLiteral("主表数据 字段"), "MasterFieldButton",
                         QStringLiteral("将数据字段增加到报表中"), &MasterFieldButton);
    DetailListBox = list("DetailListBox", QStringLiteral("从表数据 字段"), "DetailFieldButton",
                         QStringLiteral("将从表数据字段增加到报表中"), &DetailFieldButton);
    middle->addLayout(fields);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Made without a parent; setWidget() below gives it to the scroll box, which then owns it.
    d->sheet = new QWidget;
    d->sheet->setAutoFillBackground(true);
    ReportControl1 = new TReportControl(d->sheet);
    ReportControl1->setObjectName(QStringLiteral("ReportControl1"));
    ReportControl1->move(96, 8);
    // A press that brought the page back to its own size: the sheet follows.
    connect(ReportControl1, &TReportControl::zoomReset, this, [this] {
        // The control has already changed its own size here, so the zoom number and the position
        // are brought into line without another SetZoom().
        ViewZoom = 100;
        placeCanvas();
    });
    ScrollBox1->setWidget(d->sheet);
    middle->addWidget(ScrollBox1, 1);
    layout->addLayout(middle, 1);

    connect(MasterFieldButton, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { AddFieldClick(false); }); });
    connect(DetailFieldButton, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { AddFieldClick(true); }); });

    // Must come before the menus, the pop-up menu and the tool bars: they fetch their actions by
    // name through Command(), which gives null until the actions exist.
    buildCommands();
    for (const char* menu : {"文件", "表格", "格式", "查看"})
        menuBar->addMenu(QString::fromUtf8(menu));
    // The menus come back in the order they were added, so the numbers 0 to 3 in the table below
    // stand for 文件, 表格, 格式 and 查看. Reordering the captions means renumbering the table.
    const QList<QMenu*> menus = menuBar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    const struct {
        int menu;
        const char* command;
    } items[] = {{0, "FileOpen"},   {0, "FileSave"},     {0, "FileSaveAs"},  {0, "FileClose"},
                 {0, "NewTable"},   {0, "PageSettings"}, {0, "PrintReport"}, {0, "PreviewReport"},
                 {0, "FileExit"},   {1, "InsertLine"},   {1, "AddLine"},     {1, "DeleteLine"},
                 {1, "InsertCell"}, {1, "AddCell"},      {1, "DeleteCell"},  {1, "CombineCells"},
                 {1, "SplitCell"},  {1, "VSplitCell"},   {2, "Borders"},     {2, "Diagonals"},
                 {2, "CellFont"},   {2, "CellColors"},   {2, "LoadPicture"}, {2, "ClearPicture"},
                 {3, "FitWindow"},  {3, "ZoomIn"},       {3, "ZoomOut"}};
    for (const auto& item : items)
        menus.value(item.menu)->addAction(Command(QLatin1String(item.command)));
    // Holds the same QAction objects as the menu bar and the tool bars, so disabling an action or
    // changing its caption shows in each of them.
    PopupMenu1 = new QMenu(this);
    for (const char* c : {"InsertLine", "AddLine", "DeleteLine", "InsertCell", "AddCell", "DeleteCell",
                          "CombineCells", "SplitCell", "VSplitCell", "Borders", "Diagonals", "CellFont",
                          "CellColors", "LoadPicture", "ClearPicture"})
        PopupMenu1->addAction(Command(QLatin1String(c)));
    // The canvas chooses the cell under the pointer and hands the event on to its sheet.
    d->sheet->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(d->sheet, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(d->sheet->mapToGlobal(at)); });
    buildToolBars(bar1, bar2);

    titles = {};
    Query = new TXBQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    SetupPrintTitleQuery(*Query, *titleUpdate, titles);
    Query->SetSQL(QStringLiteral("SELECT * FROM SYS_PRINT_NAME_TABLE WHERE PRINT_ID = :PRINT_ID"));
    // Run after an insert and again before a post, so a row being edited also gets this window's
    // values. PrintIndex and TemplateKind are read when the event fires, which lets the opener set
    // them after construction.
    const auto stampKind = [this](TDataSet*) {
        Query->FieldByName(QStringLiteral("PRINT_INDEX"))->SetAsString(PrintIndex);
        Query->FieldByName(QStringLiteral("PRINT_TYPE"))->SetAsString(TemplateKind);
    };
    Query->AfterInsert = stampKind;
    Query->BeforePost = stampKind;
    ReportRunTime1 = new TReportRunTime(this);
    ReportRunTime1->setObjectName(QStringLiteral("ReportRunTime1"));

    ReportControl1->SetPageSize(0, 0);

    // Maximised; restored, it stands in the middle of the screen.
    resize(1000, 700);
    ui::CentreFrameOver(this, nullptr);
    setWindowState(Qt::WindowMaximized);
}

// Defined here because the unique_ptr members need the complete types of Private and TUpdateSQL.
// Query is a child object and is deleted later than titleUpdate, so it is closed while the update
// object it was set up with still exists.
TCreportForm::~TCreportForm() {
    Query->XBQueryClose();
}

// Gives null for an unknown name. The menu and tool bar code uses the result unchecked, so the
// names in its tables must match those in buildCommands().
QAction* TCreportForm::Command(const QString& name) const {
    auto it = d->commands.find(name);
    return it == d->commands.end() ? nullptr : it->second;
}

// Makes one action per table row and files it under its name. The menus, the pop-up menu and the
// tool bars pick from this set, so a new command is added here first.
void TCreportForm::buildCommands() {
    const struct {
        const char* name;
        const char* caption;
        QKeySequence key;
        std::function<void()> run;
    } commands[] = {
        {"FileOpen", "打开(&O)", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { FileOpenClick(); }},
        {"FileSave", "保存", QKeySequence(Qt::Key_F2), [this] { SaveTemplate(); }},
        {"FileSaveAs", "另存为(&S)", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { FileSaveAsClick(); }},
        {"FileClose", "关闭(&C)", {}, [this] { FileCloseClick(); }},
        {"NewTable", "新建表格(&N)", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { NewTableClick(); }},
        {"PageSettings", "报表属性设置(&M)", {}, [this] { PageSettingsClick(); }},
        {"InsertLine", "插入行(&I)", {}, [this] { structureCommand(&TReportControl::InsertLine); }},
        {"AddLine",
         "添加行(&A)",
         {},
         [this] {
             // structureCommand() marks the template as changed whatever the operation did, so the
             // check for a cell comes before it.
             if (ReportControl1->LastSelectedCell()) structureCommand(&TReportControl::AddLine);
         }},
        {"DeleteLine", "删除行(&D)", {}, [this] { structureCommand(&TReportControl::DeleteLine); }},
        {"InsertCell", "插入单元格", {}, [this] { structureCommand(&TReportControl::InsertCell); }},
        {"AddCell", "添加单元格", {}, [this] { structureCommand(&TReportControl::AddCell); }},
        {"DeleteCell", "删除单元格", {}, [this] { structureCommand(&TReportControl::DeleteCell); }},
        {"CombineCells", "合并单元格(&C)", {}, [this] { structureCommand(&TReportControl::CombineCells); }},
        {"SplitCell",
         "拆分单元格(&L)",
         {},
         [this] {
             // After the split the selection takes the font shown in the format bar, since
             // ApplyFontSettings() writes the face, size and styles set there.
             structureCommand(&TReportControl::SplitCell);
             ApplyFontSettings();
         }},
        {"VSplitCell",
         "纵向拆分单元格",
         {},
         [this] {
             // Needs a count from the operator, so it cannot go through structureCommand() and
             // marks the change itself. Cancelling leaves both the cell and Saved alone.
             if (!ReportControl1->LastSelectedCell()) return;
             TVSplitForm form(this);
             if (form.showModal() != ui::mrOk) return;
             ReportControl1->VSplitCell(form.VSplitCount->value());
             Saved = false;
         }},
        {"Borders", "边框线", {}, [this] { BordersClick(); }},
        {"Diagonals", "斜线", {}, [this] { DiagonalsClick(); }},
        {"CellFont", "字体...", {}, [this] { CellFontClick(); }},
        {"CellColors", "颜色...", {}, [this] { CellColorsClick(); }},
        {"LoadPicture", "填图片", {}, [this] { LoadPictureClick(); }},
        {"ClearPicture", "清图片", {}, [this] { ClearPictureClick(); }},
        {"PrintReport", "打印", {}, [this] { PrintReport(false); }},
        {"PreviewReport", "打印预览", {}, [this] { PrintReport(true); }},
        {"FitWindow",
         "宿放为窗口大小",
         {},
         [this] {
             // Inline editing is ended before the zoom changes, as ZoomBy() does too.
             // FitToWindow() does not do it itself.
             ReportControl1->EndInlineEdit();
             FitToWindow();
         }},
        {"ZoomIn", "放大", {}, [this] { ZoomBy(10); }},
        {"ZoomOut", "缩小", {}, [this] { ZoomBy(-10); }},
        {"FileExit", "退出(&X)", QKeySequence(Qt::ALT | Qt::Key_F4), [this] { close(); }},
    };
    for (const auto& c : commands) {
        auto* action = new QAction(QString::fromUtf8(c.caption), this);
        action->setObjectName(QLatin1String(c.name));
        // An action with a key is also added to the window itself, so the shortcut does not depend
        // on a menu or tool bar that shows the action.
        if (!c.key.isEmpty()) {
            action->setShortcut(c.key);
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);
        }
        // The function is copied into the slot because the table is a local array that is gone
        // once this method returns.
        connect(action, &QAction::triggered, this, [run = c.run] { ui::guarded(run); });
        d->commands[QLatin1String(c.name)] = action;
    }
}

// Fills bar1 with two rows of command buttons and bar2 with the cell format controls, then
// connects the format controls. It needs the actions from buildCommands(), because each button is
// looked up from its action.
void TCreportForm::buildToolBars(QWidget* bar1, QWidget* bar2) {
    auto* row1 = new QHBoxLayout(bar1);
    row1->setContentsMargins(4, 2, 4, 2);
    const struct {
        const char* command;
        const char* hint;
    } tools[] = {{"FileOpen", "打开report文件"},
                 {"FileSave", "保存"},
                 {"FileClose", "关闭当前文件"},
                 {"NewTable", "新建表格"},
                 {"PageSettings", "打印设置"},
                 {"InsertLine", "插入一行表格"},
                 {"AddLine", "添加一行表格"},
                 {"DeleteLine", "删除一行表格"},
                 {"InsertCell", "插入一个单元格"},
                 {"AddCell", "添加单元格"},
                 {"DeleteCell", "删除单元格"},
                 {"CombineCells", "合"},
                 {"VSplitCell", "拆"},
                 {"Borders", "单元格边框设置"},
                 {"Diagonals", "单元格斜线设置"},
                 {"CellFont", "字体设置"},
                 {"CellColors", "单元格颜色设置"},
                 {"PrintReport", "打印"},
                 {"PreviewReport", "打印预览"},
                 {"FitWindow", "宿放为窗口大小"},
                 {"ZoomIn", "放大"},
                 {"ZoomOut", "缩小"},
                 {"FileExit", "退出"}};
    // The commands in two tool bars, one above the other, so that a screen 1280 pixels wide shows
    // them all (a narrower one puts those that do not fit behind a bar's extension button).
    auto* rows = new QVBoxLayout;
    rows->setSpacing(0);
    row1->addLayout(rows, 1);
    QToolBar* bar = nullptr;
    for (const auto& t : tools) {
        const QLatin1String name(t.command);
        // The first command opens Tools1 and CombineCells opens Tools2, which gives 11 buttons
        // above and 12 below. Moving CombineCells within the table moves the break between the
        // rows.
        if (!bar || name == QLatin1String("CombineCells")) {
            const QString barName = bar ? QStringLiteral("Tools2") : QStringLiteral("Tools1");
            bar = new QToolBar(bar1);
            bar->setObjectName(barName);
            rows->addWidget(bar);
        }
        QAction* command = Command(name);
        bar->addAction(command);
        // The tip goes on the button and not on the action, so the wording in this table belongs
        // to the tool bar while the menus keep the caption.
        auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(command));
        b->setToolTip(QString::fromUtf8(t.hint));
        if (name == QLatin1String("PreviewReport")) SpeedButton4 = b;
    }

    // The cell format: a tool bar too, whose end goes behind its extension button on a narrow
    // screen.
    auto* row2 = new QHBoxLayout(bar2);
    row2->setContentsMargins(4, 2, 4, 2);
    auto* format = new QToolBar(bar2);
    format->setObjectName(QStringLiteral("Tools3"));
    row2->addWidget(format, 1);
    const auto combo = [&](const char* name, int width) {
        auto* c = new QComboBox(bar2);
        c->setObjectName(QLatin1String(name));
        c->setFixedWidth(width);
        format->addWidget(c);
        return c;
    };
    fontbox = combo("fontbox", 160);
    fontbox->addItems(QFontDatabase::families());
    fontsize = combo("fontsize", 55);
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        fontsize->addItem(QString::number(s));
    // Sizes outside the list can be typed, so the text may be anything; fontOfSettings() handles
    // what is not a usable number.
    fontsize->setEditable(true);
    // Picks the second family, the first if there is just one, and none (-1) if the list is empty.
    // 宋体 replaces this choice below when it is installed.
    fontbox->setCurrentIndex(std::min(1, fontbox->count() - 1));
    // Index 1 is 9 points, the same size fontOfSettings() falls back to.
    fontsize->setCurrentIndex(1);
    const int simSun = fontbox->findText(QStringLiteral("宋体"));
    if (simSun >= 0) fontbox->setCurrentIndex(simSun);
    const auto toggle = [&](const char* name, const QString& caption) {
        auto* b = new QToolButton(bar2);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setCheckable(true);
        b->setAutoRaise(true);
        format->addWidget(b);
        return b;
    };
    bold = toggle("bold", QStringLiteral("B"));
    italic = toggle("italic", QStringLiteral("I"));
    underline = toggle("underline", QStringLiteral("U"));
    left1 = toggle("left1", QStringLiteral("左"));
    center1 = toggle("center1", QStringLiteral("中"));
    right1 = toggle("right1", QStringLiteral("右"));
    top1 = toggle("top1", QStringLiteral("上"));
    medium1 = toggle("medium1", QStringLiteral("居中"));
    bottom1 = toggle("bottom1", QStringLiteral("下"));
    // Button groups are exclusive by default, so at most one horizontal and one vertical button is
    // down. No button is checked at the start, a state ApplyAlignment() has to allow for.
    for (const auto& group : {std::array{left1, center1, right1}, std::array{top1, medium1, bottom1}}) {
        auto* g = new QButtonGroup(this);
        for (QToolButton* b : group)
            g->addButton(b);
    }
    format->addWidget(new QLabel(QStringLiteral("数值格式:"), bar2));
    CellDispFormt = combo("CellDispFormt", 90);
    CellDispFormt->addItems({"0", "0.0", "0.00", "0,.00", "0,.000", "0,.0000", QStringLiteral("大写金额")});
    // Starts with nothing chosen; DisplayFormatChosen() does nothing while the index is below 0.
    // Lsum below works the same way with FunctionChosen().
    CellDispFormt->setCurrentIndex(-1);
    format->addWidget(new QLabel(QStringLiteral("变量与函数"), bar2));
    Lsum = combo("Lsum", 100);
    Lsum->addItems({QStringLiteral("单位名称"), QStringLiteral("序号"), "SumPage()", "Sum()", "PageNum",
                    "PageNum/", "PageNum-", "Date", "Time", "DateTime"});
    Lsum->setCurrentIndex(-1);

    // Wraps a method without parameters as a slot. The returned function takes no arguments, so
    // the index from activated and the checked flag from clicked are dropped and one helper serves
    // combo boxes and buttons alike.
    const auto guardedSlot = [this](void (TCreportForm::*f)()) {
        return [this, f] { ui::guarded([this, f] { (this->*f)(); }); };
    };
    // activated and clicked fire when the operator acts, not when code sets an index or a checked
    // state. Setting these controls from code therefore does not restyle the selected cells.
    connect(fontbox, &QComboBox::activated, this, guardedSlot(&TCreportForm::ApplyFontSettings));
    connect(fontsize, &QComboBox::activated, this, guardedSlot(&TCreportForm::ApplyFontSettings));
    for (QToolButton* b : {bold, italic, underline})
        connect(b, &QToolButton::clicked, this, guardedSlot(&TCreportForm::ApplyFontSettings));
    for (QToolButton* b : {left1, center1, right1, top1, medium1, bottom1})
        connect(b, &QToolButton::clicked, this, guardedSlot(&TCreportForm::ApplyAlignment));
    connect(CellDispFormt, &QComboBox::activated, this, guardedSlot(&TCreportForm::DisplayFormatChosen));
    connect(Lsum, &QComboBox::activated, this, guardedSlot(&TCreportForm::FunctionChosen));
}

// Does the part of the setup that depends on the opener's fields, which are still empty in the
// constructor. It runs once, on the first show.
void TCreportForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. Without this test the lists would be filled again and the operator's zoom lost.
    if (e->spontaneous() || d->shown) return;
    d->shown = true;
    // An empty DatabaseName means the server database.
    Query->SetDatabaseName(DatabaseName.isEmpty() ? db::ServerDatabaseName : DatabaseName);
    ReportRunTime1->FieldTable = PrintFields;
    MasterListBox->clear();
    DetailListBox->clear();
    for (const TPrintFields& f : PrintFields) {
        // A field without a caption is left out of both lists but is still in FieldTable, which
        // was given the whole array above. A field may stand in both lists, in one or in neither.
        if (f.Caption.isEmpty()) continue;
        if (f.InMasterList) MasterListBox->addItem(f.Caption);
        if (f.InDetailList) DetailListBox->addItem(f.Caption);
    }
    // Ends up with no, one or two lines, the master first. With a master set named A and an empty
    // detail name it holds just "SetDataSet(A);".
    ReportRunTime1->SetData.clear();
    for (const QString& name : {MasterDataSetName, DetailDataSetName})
        if (!name.isEmpty())
            ReportRunTime1->SetData << QStringLiteral("SetDataSet(") + name + QStringLiteral(");");
    FitToWindow();
}

void TCreportForm::resizeEvent(QResizeEvent* e) {
    ui::TForm::resizeEvent(e);
    // Resizes before the first show, such as the one in the constructor, are skipped because
    // showEvent() does the fitting then. Later ones work out the zoom afresh and so replace a zoom
    // set with ZoomBy().
    if (d->shown) FitToWindow();
}

// Closes at once when nothing changed. Otherwise Yes saves first, No drops the changes, and Cancel
// keeps the window open.
void TCreportForm::closeEvent(QCloseEvent* e) {
    if (!Saved) {
        const ui::MsgResult answer =
            ui::showMessage(this, {QStringLiteral("注意"),
                                   QStringLiteral("保存报表按“是”，不保存报表按“否”，取消本次操作按“取消”"),
                                   ui::MsgIcon::Warning, ui::MsgButtons::YesNoCancel});
        // Starts as false, so the window stays open unless SaveTemplate() came to its end and
        // reported success.
        bool saved = false;
        if (answer == ui::MsgResult::Yes) ui::guarded([&] { saved = SaveTemplate(); });
        // A box that went away without an answer (None) counts as Cancel, so the changes are not
        // lost by dismissing it.
        if (answer == ui::MsgResult::Cancel || answer == ui::MsgResult::None ||
            (answer == ui::MsgResult::Yes && !saved)) {
            e->ignore();
            return;
        }
    }
    // Reached when the window really closes; a refused close returns above and leaves the query as
    // it was.
    Query->XBQueryClose();
    ui::TForm::closeEvent(e);
}

// ---- canvas commands ----

void TCreportForm::structureCommand(void (TReportControl::*operation)()) {
    (ReportControl1->*operation)();
    // Set without asking whether the operation changed anything, so the operator may be asked to
    // save even when the cells stayed the same.
    Saved = false;
}

void TCreportForm::NewTableClick() {
    TfrmNewTable form(this);
    if (form.showModal() == ui::mrOk) ReportControl1->NewTable(form.ColumnCount(), form.LineCount());
    FileBacked = true;
    InStore = false;
}

void TCreportForm::PageSettingsClick() {
    // Any result but 1 leaves the page and Saved untouched.
    if (EditTemplateMargins(this, ReportControl1) != 1) return;
    Saved = false;
    ReportControl1->Template().SavedPageWidth = 0;
    // The pending size is handed over and then set back to 0, so it is not applied a second time
    // by a later visit to the dialog.
    ReportControl1->SetPageSize(ReportControl1->PendingPageWidth, ReportControl1->PendingPageHeight);
    ReportControl1->PendingPageWidth = 0;
    ReportControl1->PendingPageHeight = 0;
    // Keeps the current ViewZoom; the new page size calls for the zoom to be applied and the
    // canvas to be placed again.
    redisplay();
}

// Tells the operator why a command does nothing when no cell was selected. The caption also picks
// the kind of box: "警告" gives a warning under that title, while any other caption gives an
// information box and is not shown.
bool TCreportForm::hasLastCell(const QString& caption, const QString& message) {
    if (ReportControl1->LastSelectedCell()) return true;
    if (caption == QStringLiteral("警告"))
        ShowWarningMessage(caption, message);
    else
        ShowInfoMessage(message);
    return false;
}

void TCreportForm::BordersClick() {
    if (!hasLastCell(QStringLiteral("警告"), kChooseCell)) return;
    const TReportCell* c = ReportControl1->LastSelectedCell();
    TBorderForm form(this);
    form.LeftLine->setChecked(c->LeftBorder);
    form.TopLine->setChecked(c->TopBorder);
    form.RightLine->setChecked(c->RightBorder);
    form.BottomLine->setChecked(c->BottomBorder);
    // The four boxes run left, top, right, bottom, the same order in which SetSelectionBorders()
    // takes the widths below.
    form.SpinEdit1->setValue(c->LeftBorderWidth);
    form.SpinEdit2->setValue(c->TopBorderWidth);
    form.SpinEdit3->setValue(c->RightBorderWidth);
    form.SpinEdit4->setValue(c->BottomBorderWidth);
    if (form.showModal() != ui::mrOk) return;
    // The values come from one cell but go to the whole selection, all eight together, so cells
    // that differed before end up with the same borders.
    ReportControl1->SetSelectionBorders(form.LeftLine->isChecked(), form.TopLine->isChecked(),
                                        form.RightLine->isChecked(), form.BottomLine->isChecked(),
                                        form.SpinEdit1->value(), form.SpinEdit2->value(),
                                        form.SpinEdit3->value(), form.SpinEdit4->value());
    Saved = false;
}

void TCreportForm::DiagonalsClick() {
    // Returns silently without a cell, unlike the border, font and colour commands, which show a
    // message.
    if (!ReportControl1->LastSelectedCell()) return;
    TDiagonalForm form(this);
    if (form.showModal() != ui::mrOk) return;
    ReportControl1->SetSelectionDiagonals(form.Diagonals());
    Saved = false;
}

void TCreportForm::CellFontClick() {
    if (!hasLastCell(QStringLiteral("提示信息"), kChooseCell)) return;
    const TLogFont& last = ReportControl1->LastFont();
    QFont initial(last.FaceName);
    // A point size for QFont must be above 0, but pointSizeOf() cuts fractions and can give 0 for
    // a very small height.
    initial.setPointSize(std::max(1, pointSizeOf(last)));
    const std::optional<QFont> chosen = askFont(this, initial);
    if (!chosen) return;
    TLogFont font;
    font.FaceName = chosen->family();
    // Qt reports -1 points for a font whose size was set in pixels; 9 points are used then. At 96
    // page pixels per inch that is a height of -12.
    font.Height = heightOfPoints(chosen->pointSizeF() > 0 ? chosen->pointSizeF() : 9);
    // 700 and 400 are the usual weights for bold and normal, so any finer weight chosen in the
    // dialog is reduced to one of these two.
    font.Weight = chosen->bold() ? 700 : 400;
    font.Italic = chosen->italic() ? 1 : 0;
    font.Underline = chosen->underline() ? 1 : 0;
    font.StrikeOut = chosen->strikeOut() ? 1 : 0;
    ReportControl1->SetSelectionFont(font);
    Saved = false;
}

void TCreportForm::CellColorsClick() {
    if (!hasLastCell(QStringLiteral("提示信息"), kChooseCell)) return;
    TColorForm form(this);
    if (form.showModal() != ui::mrOk) return;
    // Both colours are written, including one the operator did not touch, which then has the
    // starting value of the form.
    ReportControl1->SetSelectionColors(form.TextColor(), form.FillColor());
    Saved = false;
}

void TCreportForm::LoadPictureClick() {
    if (!hasLastCell(QStringLiteral("提示信息"), kChooseCellFirst)) return;
    const QString file = askOpenFileName(this, QStringLiteral("填图片"),
                                         QStringLiteral("图片 (*.bmp *.jpg *.jpeg *.ico);;所有文件 (*)"));
    // An empty name means the file dialog was cancelled.
    if (file.isEmpty()) return;
    // The picture goes into the cell selected last and not into the rest of the selection;
    // clearing works on that same cell.
    ReportControl1->LoadCellPicture(ReportControl1->LastSelectedCell(), file);
    Saved = false;
}

void TCreportForm::ClearPictureClick() {
    if (!hasLastCell(QStringLiteral("提示信息"), kChooseCellFirst)) return;
    ReportControl1->ClearCellPicture(ReportControl1->LastSelectedCell());
    ReportControl1->update();
    Saved = false;
}

TLogFont TCreportForm::fontOfSettings() const {
    TLogFont font;
    font.FaceName = fontbox->currentText();
    bool ok = false;
    const double size = fontsize->currentText().toDouble(&ok);
    // Text that is no number, or a size below 1, counts as 9 points. Fractions are kept: 10.5 at
    // 96 page pixels per inch gives a height of -14.
    font.Height = heightOfPoints(ok && size >= 1 ? size : 9);
    font.Weight = bold->isChecked() ? 700 : 400;
    font.Italic = italic->isChecked() ? 1 : 0;
    font.Underline = underline->isChecked() ? 1 : 0;
    return font;
}

// Puts the format bar's face, size and styles on the selection as one font, so changing one of
// them also writes the others. FunctionChosen(), AddFieldClick() and the split command rely on it
// too.
void TCreportForm::ApplyFontSettings() {
    if (!ReportControl1->LastSelectedCell()) return;
    ReportControl1->SetSelectionFont(fontOfSettings());
    Saved = false;
}

void TCreportForm::ApplyAlignment() {
    // 0, 1 and 2 stand for left, centre and right, and below for top, middle and bottom; 3 means
    // that no button of the group is down. With just 居中 pressed the result is h = 3 and v = 1.
    const int h = right1->isChecked() ? 2 : center1->isChecked() ? 1 : left1->isChecked() ? 0 : 3;
    const int v = bottom1->isChecked() ? 2 : medium1->isChecked() ? 1 : top1->isChecked() ? 0 : 3;
    if (ReportControl1->Selection().empty()) return;
    ReportControl1->SetSelectionAlign(h, v);
    Saved = false;
}

void TCreportForm::DisplayFormatChosen() {
    // The index is checked because the box starts without a choice and currentText() would then be
    // empty.
    if (!ReportControl1->LastSelectedCell() || CellDispFormt->currentIndex() < 0) return;
    ReportControl1->SetSelectionDisplayFormat(CellDispFormt->currentText());
    Saved = false;
}

void TCreportForm::FunctionChosen() {
    TReportCell* last = ReportControl1->LastSelectedCell();
    // The cell selected last can be outside the present selection, so having one is not enough: it
    // must still be selected before its text is replaced.
    if (!last || !ReportControl1->IsSelected(last) || Lsum->currentIndex() < 0) return;
    // Choosing Sum() puts "<Sum()>" into the selected cells, in place of their text.
    ReportControl1->SetSelectionText(QLatin1Char('<') + Lsum->currentText() + QLatin1Char('>'));
    // Also what marks the template as changed: this method does not set Saved itself. The same
    // holds for AddFieldClick().
    ApplyFontSettings();
}

// Checks in turn that there is a last cell, that a field is chosen and that the cell is still
// selected, with a message for each. The text is changed after all three have passed.
void TCreportForm::AddFieldClick(bool detail) {
    TReportCell* last = ReportControl1->LastSelectedCell();
    if (!last) {
        ShowInfoMessage(kChooseCellFirst);
        return;
    }
    QListWidget* box = detail ? DetailListBox : MasterListBox;
    // An item the operator chose, not merely the one the list stands on.
    if (!box->currentItem() || !box->currentItem()->isSelected()) {
        ShowInfoMessage(QStringLiteral("没有选择数据字段"));
        return;
    }
    if (!ReportControl1->IsSelected(last)) {
        ShowInfoMessage(QStringLiteral("请先选择单元格"));
        return;
    }
    // Taken from the list item's text, so the placeholder names the field by its caption. The
    // brackets around it tell a detail field from a master field.
    const QString caption = box->currentItem()->text();
    const QString text = detail ? QLatin1Char('[') + caption + QLatin1Char(']')
                                : QLatin1Char('{') + caption + QLatin1Char('}');
    last->SetText(text);
    ReportControl1->SetSelectionText(text);
    ApplyFontSettings();
}

// ---- print, preview and zoom ----

void TCreportForm::PrintReport(bool preview) {
    // Checked for the preview as well as for printing, so neither goes on without an installed
    // printer.
    if (!prn::IsPrinterInstalled()) {
        ShowInfoMessage(QStringLiteral("未安装打印机"));
        return;
    }
    // The template comes from canvasStream() and not from the store or the file, so no save is
    // needed first and Saved is left alone. A template that cannot be loaded ends the command
    // here.
    if (!ReportRunTime1->LoadTemplateFromStream(canvasStream())) return;
    ReportRunTime1->SetVarValue(QStringLiteral("单位名称"), ReportCompanyName);
    ReportRunTime1->Title = TemplateTitle;
    if (preview) {
        ReportRunTime1->DefaultDataSet = PrintDataSet;
        ReportRunTime1->Preview(true);
    } else {
        ReportRunTime1->Print(true);
    }
}

// Picks the largest whole percentage, from 10 to 100, at which the page fits both ways. In a
// window of 1000 by 700 the room is 829 by 540; a page 800 wide and 1100 high gives z2 = 100 and
// z1 = 49, so the zoom is 49.
void TCreportForm::FitToWindow() {
    const TReportTemplate& t = ReportControl1->Template();
    const int h = height() - 160, w = width() - 171;
    const int z1 = t.SavedPageHeight > h ? int(double(h) / t.SavedPageHeight * 100) : 100;
    const int z2 = t.SavedPageWidth > w ? int(double(w) / t.SavedPageWidth * 100) : 100;
    // The smaller of the two wins so that neither side sticks out. The floor of 10 also catches a
    // window so small that the room is negative.
    ViewZoom = std::max(10, std::min(z1, z2));
    redisplay();
}

// Changes the zoom by a number of percentage points, with no upper limit here: 49 becomes 59, and
// 15 less 10 stops at 10. The next resize of the window fits the page again.
void TCreportForm::ZoomBy(int step) {
    ReportControl1->EndInlineEdit();
    // The zoom stays at 10 or more.
    ViewZoom = std::max(10, ViewZoom + step);
    redisplay();
}

// Applies ViewZoom to the canvas. The control is hidden meanwhile so that it is not seen at its
// new size in its old place.
void TCreportForm::redisplay() {
    ReportControl1->hide();
    ReportControl1->SetZoom(ViewZoom);
    // Must follow SetZoom(), because the position is worked out from the control's zoomed width
    // and height.
    placeCanvas();
    ReportControl1->show();
}

void TCreportForm::placeCanvas() {
    const int cw = ReportControl1->width(), ch = ReportControl1->height();
    // Never left of the scroll box: a page wider than the box starts at 5, not cut off on the left.
    const int left = width() - cw > 20 ? std::max(5, (ScrollBox1->width() - cw - 20) / 2) : 5;
    // Half of the height left over. With a window 700 high and a canvas 400 high, s is 75 and top
    // is 80; a canvas 600 high gives -25, and top falls back to 5.
    const int s = (height() - 150 - ch) / 2;
    const int top = s < 1 ? 5 : s + 5;
    ReportControl1->move(left, top);
    const QSize view = ScrollBox1->viewport()->size();
    // The sheet is at least as large as the visible area, so its background and its context menu
    // cover all of it. A larger canvas makes it grow, with 10 pixels to spare at the right and
    // bottom, and the scroll box can then scroll.
    d->sheet->resize(std::max(view.width(), left + cw + 10), std::max(view.height(), top + ch + 10));
}
