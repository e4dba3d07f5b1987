// Every window the program has, opened offscreen with the program's fonts: no label's, button's,
// group's or caption's text is wider (or a label's taller) than its control, and a window is wide
// enough for its caption in a window manager's title bar.
#include "tests/frame/FrameFixture.h"
#include "tests/frame/WindowLooks.h"

#include "base/XBBaseForm.h"
#include "base/XBBasePopEditShowForm.h"
#include "calls/ClientPhoneForm.h"
#include "calls/SelectClientPhoneFieldForm.h"
#include "calls/SetClientPhoneFieldForm.h"
#include "calls/SetPhoneForm.h"
#include "calls/ShowClientPhoneForm.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/ClientForm.h"
#include "clients/ClientQuery.h"
#include "clients/ClientRegionForm.h"
#include "clients/EditClientFileForm.h"
#include "clients/EditClientForm.h"
#include "clients/EditClientPictureForm.h"
#include "clients/SelecShowClientForm.h"
#include "clients/SelectClientFieldForm.h"
#include "clients/SelectClientFileForm.h"
#include "clients/SelectClientForm.h"
#include "clients/SelectClientPictureForm.h"
#include "clients/SelectClientRegionForm.h"
#include "clients/SetClientFieldForm.h"
#include "clients/SetClientForm.h"
#include "clients/SetClientRegionForm.h"
#include "clients/ShowClientForm.h"
#include "complaints/ClientTruckForm.h"
#include "complaints/ComplaintFieldDictionary.h"
#include "complaints/EditClientTruckForm.h"
#include "complaints/SelectClientServerTruckForm.h"
#include "complaints/SelectClientTruckFieldForm.h"
#include "complaints/SelectClientTruckFileForm.h"
#include "complaints/SelectClientTruckForm.h"
#include "complaints/SelectShowClientTruckForm.h"
#include "complaints/SetClientTruckFieldForm.h"
#include "complaints/TruckQuery.h"
#include "controls/DateForm.h"
#include "controls/DirOpenForm.h"
#include "controls/FormMemo.h"
#include "controls/RadioGroup.h"
#include "controls/SelectClientPhoneForm.h"
#include "controls/SelectForm.h"
#include "controls/SelectItemForm.h"
#include "controls/SelectItemQueryForm.h"
#include "controls/SelectReportForm.h"
#include "controls/ShowPictureForm.h"
#include "controls/XBFindForm.h"
#include "controls/XBFindSimpleForm.h"
#include "controls/XBNDBGrid.h"
#include "core/Dates.h"
#include "core/ErrorMsgForm.h"
#include "core/Globals.h"
#include "core/ProgressWindow.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/EditClientServerFileForm.h"
#include "dispatch/EditClientServerForm.h"
#include "dispatch/EditServerStatusForm.h"
#include "dispatch/SelectAdjunctLinesForm.h"
#include "dispatch/SelectClientServerFieldForm.h"
#include "dispatch/SelectClientServerFileForm.h"
#include "dispatch/SelectEmployeeEditForm.h"
#include "dispatch/ServerQuery.h"
#include "dispatch/ServerStatuses.h"
#include "dispatch/SetBillIDForm.h"
#include "dispatch/SetClientServerFieldForm.h"
#include "dispatch/SetClientServerForm.h"
#include "dispatch/ShowClientServerForm.h"
#include "dispatchviews/ClientServerForm.h"
#include "dispatchviews/DShowClientServerForm.h"
#include "dispatchviews/SelectClientServerForm.h"
#include "dispatchviews/SelectShowClientServerForm.h"
#include "frame/AboutForm.h"
#include "frame/EnrolForm.h"
#include "frame/HelpForm.h"
#include "frame/LogonForm.h"
#include "frame/MainForm.h"
#include "frame/PasswordChangeForm.h"
#include "frame/SelectImesForm.h"
#include "frame/SetTitleNameForm.h"
#include "frame/ShowForm.h"
#include "frame/Startup.h"
#include "frame/UserForm.h"
#include "maintenance/DataRebuildForm.h"
#include "maintenance/DeleteDataForm.h"
#include "maintenance/SetAutoIDForm.h"
#include "platform/report/PageSetupDialog.h"
#include "platform/ui/MessageBox.h"
#include "records/SelectEditForm.h"
#include "records/SetStatusForm.h"
#include "reports/BorderForm.h"
#include "reports/ColorForm.h"
#include "reports/CreportForm.h"
#include "reports/DiagonalForm.h"
#include "reports/MarginForm.h"
#include "reports/MarginkForm.h"
#include "reports/NewTableForm.h"
#include "reports/PrevForm.h"
#include "reports/PreviewForm.h"
#include "reports/REPmessform.h"
#include "reports/ReportControl.h"
#include "reports/ReportRunTime.h"
#include "reports/SavePrintTableEditForm.h"
#include "reports/SavePrintTableForm.h"
#include "reports/SelectPrintTableForm.h"
#include "reports/SetPrintForm.h"
#include "reports/SetPrintPaperForm.h"
#include "reports/VSplitForm.h"
#include "staff/AdjunctTypeForm.h"
#include "staff/CostPriceForm.h"
#include "staff/DeptForm.h"
#include "staff/EditEmployeeFileForm.h"
#include "staff/EditEmployeePictureForm.h"
#include "staff/EmployeeForm.h"
#include "staff/EndproductTypeForm.h"
#include "staff/SelectAdjunctEditForm.h"
#include "staff/SelectAdjunctTypeForm.h"
#include "staff/SelectDeptForm.h"
#include "staff/SelectEmployeeFieldForm.h"
#include "staff/SelectEmployeeFileForm.h"
#include "staff/SelectEmployeeForm.h"
#include "staff/SelectEmployeePictureForm.h"
#include "staff/SelectEndproductEditForm.h"
#include "staff/SelectEndproductTypeForm.h"
#include "staff/SetEmployeeFieldForm.h"
#include "statistics/AdjunctServerQueryForm.h"
#include "statistics/AdjunctServerSumForm.h"
#include "statistics/ComplaintStatisticsForm.h"
#include "statistics/ShowClientAdjunctForm.h"
#include "statistics/SumClientServerEmployeeForm.h"
#include "statistics/SumClientServerForm.h"
#include "statistics/VisitStatisticsForm.h"
#include "statistics/VisitStatisticsListForm.h"
#include "tests/frame/WindowTitleButtons.h"
#include "tests/support/GridDriving.h"
#include "tests/support/TitleBarHints.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowChecks.h"
#include "tests/support/WindowScripts.h"
#include "visits/ClientAwakeForm.h"
#include "visits/ClientDemandForm.h"
#include "visits/EditClientDemandFileForm.h"
#include "visits/EditClientDemandForm.h"
#include "visits/SelectClientDemandFieldForm.h"
#include "visits/SelectClientDemandFileForm.h"
#include "visits/SelectClientDemandForm.h"
#include "visits/SetAwakeAutoIDForm.h"
#include "visits/SetClientDemandFieldForm.h"
#include "visits/VisitFieldDictionary.h"
#include "visits/VisitQuery.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <memory>

namespace {

// Turns a caption with mnemonic marks into the text the control draws. A doubled ampersand stands
// for one drawn ampersand and a single one just underlines the next letter, so "A&&B &C" becomes
// "A&B C". The measuring code below works on this form, because the raw caption would count
// ampersands that take no room on the screen.
QString shownText(QString text) {
    // The doubled ampersands are parked as the control character \x01 before the single ones are
    // removed. If the single ones went first, both halves of a pair would vanish and "A&&B" would
    // be measured as "AB". A caption must therefore not contain \x01 itself, or it would come out
    // as an ampersand.
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Width in pixels of the longest line of a text that may hold line breaks. Each line is measured
// on its own, since one measurement of the whole string would add the widths of all lines
// together. Lines of 40, 75 and 60 pixels give 75, and an empty text gives 0.
int widest(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

// Names a widget in a failure message by its meta-object's class name and its object name. The
// class name carries a namespace when there is one, and a class that declares no meta-object of
// its own reports that of its nearest base. The object name may be empty, and then just the class
// and a trailing blank are left.
QString where(const QWidget* w) {
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// What does not fit in the window, one line per text.
QStringList textProblems(QWidget* window) {
    // Problems are collected as text instead of being asserted on the spot, so one run lists every
    // cut text of a window, and withoutFixedElsewhere() can later drop lines by their wording. An
    // empty list means that everything fits.
    QStringList out;
    // Adds a line when the text needs more pixels than it has; an exact fit passes. A text that
    // needs 120 where there are 118 ends its line in "120 > 118", while 118 in 118 adds nothing.
    // The same helper serves widths and heights, so a label can be listed twice.
    const auto check = [&](const QWidget* w, const QString& text, int need, int room) {
        if (need > room) out << QStringLiteral("%1 \"%2\": %3 > %4").arg(where(w), text).arg(need).arg(room);
    };
    // The caption counts just for a top-level window that has one, since an embedded widget has no
    // title bar. The need comes from ui::TitleBarWidth() and is set against the window's own
    // width.
    if (window->isWindow() && !window->windowTitle().isEmpty())
        check(window, window->windowTitle(), ui::TitleBarWidth(window->windowTitle()), window->width());
    // findChildren searches the whole tree below the window, so labels nested in panels and group
    // boxes are measured as well.
    for (QLabel* l : window->findChildren<QLabel*>()) {
        // isVisibleTo(window) asks whether the label would show if the window did, so labels
        // hidden on purpose or standing in a hidden panel are left out. Word-wrapped labels break
        // their lines to suit the width, and rich text is laid out by its markup, so the plain
        // line widths used below would be wrong for both.
        if (!l->isVisibleTo(window) || l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text()))
            continue;
        const QString text = shownText(l->text());
        const QFontMetrics fm = l->fontMetrics();
        // The room for text is what remains inside the label's frame and contents margins, less
        // the label's own margin on every side. A frameless label 100 pixels wide with a margin of
        // 2 leaves 96.
        const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        // A text without a line break is one line, so the count of breaks plus one is never 0 and
        // the height formula below never subtracts a line that does not exist.
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        check(l, text, widest(fm, text), r.width());
        // The distance between lines applies between them and not after the last, which needs just
        // the height of the font. With a font height of 14 and a line spacing of 16, three lines
        // need 16 * 2 + 14 = 46 pixels and a single line needs 14.
        check(l, text, fm.lineSpacing() * (lines - 1) + fm.height(), r.height());
    }
    // Push buttons, check boxes, radio buttons and tool buttons are all found through their common
    // base, and the chain of casts below then finds the text area of each kind.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(window) || b->text().isEmpty()) continue;
        const QString text = shownText(b->text());
        const QFontMetrics fm = b->fontMetrics();
        // The style computes a button's text area from this option, so it must describe the real
        // button: initFrom() copies its rectangle, state and font metrics, and the caption and
        // icon are added by hand.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        // An icon beside the text takes its own width plus 4 pixels of gap, so a 16 pixel icon
        // adds 20 to the need. A button without an icon adds nothing.
        int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        QRect contents;
        // The current style is asked for the rectangle it leaves to the contents. For check boxes
        // and radio buttons that leaves out the indicator, and for push buttons the border. A
        // button of another class, or a tool button that shows just its icon, reaches the continue
        // at the end of the chain and is not measured.
        if (qobject_cast<QPushButton*>(b))
            contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        else if (qobject_cast<QCheckBox*>(b))
            contents = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
        else if (qobject_cast<QRadioButton*>(b))
            contents = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
        else if (auto* t = qobject_cast<QToolButton*>(b);
                 t && t->toolButtonStyle() != Qt::ToolButtonIconOnly) {
            // For a tool button the contents are taken as its rectangle less 3 pixels on each
            // side, so a button 60 pixels wide offers 54 to its text.
            contents = b->rect().adjusted(3, 3, -3, -3);
            if (t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) icon = 0; // the icon stands above
        } else
            continue;
        // The caption is measured as one line, and the icon's share is added to the need instead
        // of being taken from the room. A text of 50 pixels beside a 16 pixel icon thus needs 70.
        check(b, text, fm.horizontalAdvance(text) + icon, contents.width());
        // The height is compared with the whole button and not with its contents rectangle, so
        // this finds a font taller than the button, not one that merely touches the border.
        check(b, text, fm.height(), b->height());
    }
    // Group boxes draw their title into the top of the frame, so it is measured against the full
    // width of the box with 16 pixels kept for the frame and the gaps at its ends. A title of 64
    // pixels needs a box of at least 80.
    for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
        if (!g->isVisibleTo(window) || g->title().isEmpty()) continue;
        check(g, g->title(), g->fontMetrics().horizontalAdvance(shownText(g->title())) + 16, g->width());
    }
    return out;
}

// A top-level window that cannot fit a 1366x768 screen (a maximised one takes the screen's size,
// so its smallest size counts).
QStringList fitProblems(QWidget* window) {
    // Child widgets pass without a look at their size, since just a top-level window has to fit
    // the screen by itself.
    QStringList out;
    // expandedTo() takes the larger width and the larger height separately. A minimum size set by
    // hand may be smaller than what the layout asks for in one direction and larger in the other,
    // and both have to be met.
    const QSize smallest = window->minimumSize().expandedTo(window->minimumSizeHint());
    // A window that is not maximised counts with its present size, raised to its smallest where it
    // is below that. A 900x600 window whose smallest size is 1400x500 counts as 1400x600 and is
    // reported for its width.
    const QSize size = window->isMaximized() ? smallest : window->size().expandedTo(smallest);
    // One direction over the limit is enough to report the window; exactly 1366x768 still passes.
    if (window->isWindow() && (size.width() > 1366 || size.height() > 768))
        out << QStringLiteral("%1 is %2x%3").arg(where(window)).arg(size.width()).arg(size.height());
    return out;
}

// Grid and tree titles cut by their sections: every shown section of a shown header is wide
// enough for its title in the header's font, margins included.
QStringList headerProblems(QWidget* window) {
    QStringList out;
    // The common base class of all item views also covers lists and the headers themselves, as
    // QHeaderView derives from it. Those match neither cast below, keep a null header and are
    // skipped.
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        QHeaderView* h = nullptr;
        if (auto* t = qobject_cast<QTableView*>(v)) h = t->horizontalHeader();
        if (auto* t = qobject_cast<QTreeView*>(v)) h = t->header();
        // A header without a model has no titles to measure. The header's own visibility is tested
        // besides the view's, because a shown grid may hide its header.
        if (!h || !v->isVisibleTo(window) || !h->isVisibleTo(window) || !h->model()) continue;
        // A grid without an object name would be hard to find from the message, so its parent is
        // named instead. Without a parent the grid names itself.
        const QWidget* named = v->objectName().isEmpty() && v->parentWidget() ? v->parentWidget() : v;
        // cutTitles() does the measuring of the sections, and each title it returns becomes one
        // line of the report under the name of the grid or tree.
        for (const QString& cut : cutTitles(*h))
            out << QStringLiteral("%1 title %2").arg(where(named), cut);
    }
    return out;
}

// The sizes windows keep, neither more nor less. An empty size: the main window's client area
// less 10 by 35 pixels, which the list windows fill.
const QHash<QString, QSize>& fixedSizes() {
    // Sizes keyed by the class name the meta-object gives. The table is built at the first call
    // and kept, so the returned reference stays valid and iterators from separate calls can be
    // compared. An entry written {} is a default QSize, whose isEmpty() is true, and checkShown()
    // reads that as the size to be derived from the main window. A class that is missing here has
    // no fixed size to keep.
    static const QHash<QString, QSize> sizes = {
        {"TSelectEmployeeForm", {700, 450}},
        {"TEditEmployeeForm", {807, 250}},
        {"TSetEmployeeFieldForm", {809, 230}},
        {"TSelectEmployeeFieldForm", {369, 149}},
        {"TSelectAdjunctEditForm", {753, 460}},
        {"TSelectEndproductEditForm", {753, 460}},
        {"TSetClientForm", {383, 193}},
        {"TSetAwakeAutoIDForm", {311, 139}},
        {"TSetClientDemandFieldForm", {809, 227}},
        {"TSetClientPhoneFieldForm", {809, 288}},
        {"TSelectDeptForm", {506, 466}},
        {"TSetBillIDForm", {265, 149}},
        {"TSelectClientServerDemandForm", {900, 520}},
        {"TSelectClientServerTruckForm", {900, 520}},
        {"TSelectClientServerForm", {930, 520}},
        {"TSelectShowClientServerForm", {930, 520}},
        {"TStatisticsOrderListForm", {930, 520}},
        {"TSelectClientDemandForm", {900, 520}},
        {"TSelectShowClientDemandForm", {900, 520}},
        {"TSelectClientTruckForm", {892, 486}},
        {"TSelectShowClientTruckForm", {892, 486}},
        {"TSelectClientAwakeForm", {680, 420}},
        {"TSelectClientServerAwakeForm", {680, 420}},
        {"TShowClientServerEmployeeDetailForm", {900, 550}},
        {"TSelectClientFileForm", {790, 450}},
        {"TSelectClientPictureForm", {790, 450}},
        {"TSelectClientServerFileForm", {790, 450}},
        {"TSelectClientTruckFileForm", {790, 450}},
        {"TSelectClientDemandFileForm", {790, 450}},
        {"TSelectEmployeeFileForm", {790, 450}},
        {"TSelectEmployeePictureForm", {790, 450}},
        {"TClientForm", {}},
        {"TEmployeeForm", {}},
        {"TClientServerForm", {}},
        {"TClientDemandForm", {}},
        {"TClientDemandQueryForm", {}},
        {"TClientAwakeForm", {}},
        {"TClientTruckForm", {}},
        {"TClientPhoneForm", {}},
        {"TSumClientServerForm", {}},
        {"TAdjunctServerSumForm", {}},
        {"TSumClientServerEmployeeForm", {}},
    };
    return sizes;
}

// The height of a list window's header panel (Panel3), where it is not its base's.
const QHash<QString, int>& headerHeights() {
    // Just the windows whose panel height differs from the one their base gives belong here;
    // headerHeightProblems() passes any other class without looking for a panel.
    static const QHash<QString, int> heights = {
        {"TSelectClientServerDemandForm", 28},
        {"TSelectClientServerTruckForm", 28},
        {"TSelectClientTruckForm", 28},
        {"TSelectShowClientTruckForm", 28},
    };
    return heights;
}

// Compares the height of Panel3 with the table above for the classes listed there. A listed window
// without that panel is reported too, so renaming or removing the panel fails the test instead of
// quietly ending the check.
QStringList headerHeightProblems(QWidget* window) {
    const auto height = headerHeights().constFind(QString::fromLatin1(window->metaObject()->className()));
    if (height == headerHeights().cend()) return {};
    const auto* header = window->findChild<QWidget*>(QStringLiteral("Panel3"));
    if (!header) return {QStringLiteral("no header panel Panel3")};
    if (header->height() == *height) return {};
    return {QStringLiteral("header panel Panel3 is %1 high, not %2").arg(header->height()).arg(*height)};
}

// Header and condition lines of a fixed width, and whether each stands centred in its panel.
struct TLineWidth {
    // The class name of the window, compared with its meta-object's class name.
    const char* window;
    // The object name of the line inside that window. The search covers all levels, so the line
    // may stand in a nested panel.
    const char* widget;
    // The exact width in pixels; one pixel more or less is reported.
    int width;
    // When false just the width is checked and the position is free, as for Label24 of
    // TEditEmployeeForm.
    bool centred;
};
// Walks the whole table for each window and picks the rows of its class, so a window may have more
// than one row. A class without a row gives an empty list.
QStringList lineWidthProblems(QWidget* window) {
    static const QList<TLineWidth> lines = {
        {"TEmployeeForm", "XB3DLabel1", 782, true},
        {"TSumClientServerEmployeeForm", "XB3DLabel1", 750, true},
        {"TEditEmployeeForm", "Label24", 777, false},
        {"TSelectEmployeeFileForm", "HeaderLabel", 769, true},
        {"TSelectEmployeePictureForm", "HeaderLabel", 769, true},
        {"TSelectClientDemandFileForm", "HeaderLabel", 769, true},
        {"TSelectClientTruckFileForm", "HeaderLabel", 769, true},
        {"TEditClientDemandFileForm", "HeaderLabel", 793, true},
        {"TSelectClientServerForm", "Label24", 912, true},
        {"TSelectShowClientServerForm", "Label24", 912, true},
        {"TSelectClientDemandForm", "Label24", 892, true},
        {"TSelectShowClientDemandForm", "Label24", 892, true},
        {"TShowClientAdjunctForm", "XB3DLabel1", 920, true},
        // The clients' and an order's: their strip's width less 10.
        {"TSelectClientFileForm", "HeaderLabel", 780, true},
        {"TSelectClientServerFileForm", "HeaderLabel", 780, true},
    };
    QStringList out;
    const QString cls = QString::fromLatin1(window->metaObject()->className());
    for (const TLineWidth& l : lines) {
        if (cls != QLatin1String(l.window)) continue;
        auto* w = window->findChild<QWidget*>(QLatin1String(l.widget));
        // A line that cannot be found is a problem in itself, and the continue keeps the null
        // pointer from the width and position checks below.
        if (!w) {
            out << QStringLiteral("no line %1").arg(QLatin1String(l.widget));
            continue;
        }
        if (w->width() != l.width)
            out << QStringLiteral("%1 is %2 wide, not %3")
                       .arg(QLatin1String(l.widget))
                       .arg(w->width())
                       .arg(l.width);
        // Both gaps are measured in the coordinates of the line's direct parent. A line of 782 in
        // a parent of 800 standing at x = 9 has gaps of 9 and 800 - 9 - 782 = 9.
        const int left = w->x(), right = w->parentWidget()->width() - w->x() - w->width();
        // A difference of one pixel is allowed because an odd remainder cannot be halved: 769 in
        // 790 leaves 21, which splits into 10 and 11. Gaps of 9 and 12 would be reported.
        if (l.centred && std::abs(left - right) > 1)
            out << QStringLiteral("%1 stands at %2 of %3, not centred")
                       .arg(QLatin1String(l.widget))
                       .arg(left)
                       .arg(w->parentWidget()->width());
    }
    return out;
}

// The buttons a window shows and those it keeps hidden, by their captions.
struct TButtonList {
    // Captions are kept as buttonListProblems() compares them, without mnemonic marks and without
    // blanks. A button named in neither list is not checked, so a window may list just the buttons
    // that matter.
    QStringList shown, hidden;
};
// The expected buttons by window class. To change a window's buttons on purpose, change its entry
// here as well; a class without an entry is not checked for its buttons.
const QHash<QString, TButtonList>& buttonLists() {
    // The six record keys appear as a group in many windows, shown in some and hidden in others,
    // so they are written once and joined to the rest of each list. Changing a caption here
    // changes the expectation for every entry that uses the group.
    static const QStringList records = {"新增[F5]", "编辑[F6]", "删除[F7]",
                                        "保存[F8]", "取消[F9]", "查找[F10]"};
    static const QStringList steps = {"首条", "前条", "下条", "末条"};
    // The table is built by a lambda that runs once, since part of it comes from loops and cannot
    // be written as a plain initialiser. The lambda needs no capture for the groups above because
    // they are static.
    static const QHash<QString, TButtonList> lists = [] {
        QHash<QString, TButtonList> l = {
            {"TSelectClientForm",
             {records + QStringList{"确定[F3]", "关闭[F12]", "图片资料", "电子文档", "售后资料", "审核"},
              {"打印[F11]"}}},
            {"TSelecShowClientForm",
             {{"图片资料", "电子文档", "售后资料", "关闭[F12]"},
              records + QStringList{"打印[F11]", "确定[F3]", "审核"}}},
            {"TSelectShowClientTruckForm",
             {steps + QStringList{"电子文档", "关闭[F12]", "打印[F11]"},
              records + QStringList{"审核", "设置"}}},
            {"TSelectShowClientServerForm",
             {steps + QStringList{"打印[F11]", "电子文档", "关闭[F12]"},
              records + QStringList{"审核", "设置"}}},
            {"TSelectClientServerForm",
             {steps + QStringList{"新增[F5]", "编辑[F6]", "删除[F7]", "保存[F8]", "取消[F9]", "打印[F11]",
                                  "设置", "电子文档", "审核", "关闭[F12]", "服务人员费用", "售后配件更换",
                                  "售后投诉资料", "售后回访资料", "事务提醒资料"},
              {"派工资料", "查找[F10]"}}},
            {"TShowClientAdjunctForm",
             {steps + QStringList{"派工单资料", "相关客户资料", "关闭[F12]"},
              records + QStringList{"打印[F11]", "确定[F3]"}}},
            {"TSelectClientDemandForm",
             {steps + QStringList{"新增[F5]", "编辑[F6]", "删除[F7]", "打印", "设置", "电子文档", "审核",
                                  "关闭[F12]"},
              {"保存[F8]", "取消[F9]", "查找[F10]", "确定[F3]"}}},
            {"TSelectShowClientDemandForm",
             {steps + QStringList{"打印[F11]", "电子文档", "关闭[F12]"},
              records + QStringList{"审核", "设置", "确定[F3]"}}},
            {"TEditClientDemandForm",
             {steps + QStringList{"增加[F5]", "编辑[F6]", "删除[F7]", "保存[F8]", "取消[F9]", "关闭[F12]",
                                  "审核", "客户资料"},
              {"打印[F11]"}}},
            {"TShowClientForm", {steps + QStringList{"关闭[F12]"}, {"客户区域", "审核[F3]", "审核"}}},
            {"TDShowClientServerForm",
             {steps + QStringList{"关闭[F12]"},
              {"增加[F5]", "编辑[F6]", "删除[F7]", "保存[F8]", "取消[F9]", "审核[F3]", "打印[F11]"}}},
            {"TEmployeeForm",
             {{"增加F5", "编辑F6", "删除F7", "查找F10", "头一条", "前一条", "下一条", "末一条", "设置",
               "移动", "打印F11", "关闭F12"},
              {"保存F8", "取消F9"}}},
            {"TClientAwakeForm",
             {{"增加F5", "编辑F6", "删除F7", "保存F8", "取消F9", "查找F10", "头一条", "前一条", "下一条",
               "末一条", "设置", "审核", "打印F11", "关闭F12"},
              {}}},
            {"TEditClientPhoneForm",
             {{"增加[F5]", "编辑[F6]", "删除[F7]", "保存[F8]", "取消[F9]", "审核", "首条", "前条", "下条",
               "末条", "关闭[F12]"},
              {"打印[F11]", "审核[F3]"}}},
            {"TClientTruckForm", {{"审核"}, {}}},
            {"TClientDemandForm", {{"设置", "审核"}, {"确认"}}},
            {"TClientPhoneForm", {{"审核"}, {}}},
        };
        // The document and picture lists and their record windows. The lists of a visit's and of
        // an order's documents have no save and cancel buttons.
        static const QStringList documentList = {"新增[F5]", "编辑[F6]", "删除[F7]", "关闭[F12]"};
        // Each pair gives a list window and the caption of its browse button, the one thing in
        // which these five entries differ. The captions hold Chinese text and so are decoded as
        // UTF-8, while the class names are plain ASCII. insert() replaces an entry that has the
        // same key, so a class named here must not also stand in the table above.
        for (const auto& [list, open] : {std::pair{"TSelectClientFileForm", "浏览电子文档"},
                                         std::pair{"TSelectClientPictureForm", "浏览图片"},
                                         std::pair{"TSelectClientTruckFileForm", "浏览电子文档"},
                                         std::pair{"TSelectEmployeeFileForm", "浏览电子文档"},
                                         std::pair{"TSelectEmployeePictureForm", "浏览图片"}})
            l.insert(QString::fromLatin1(list),
                     {documentList + QStringList{QString::fromUtf8(open), "保存[F8]", "取消[F9]"},
                      {"打印[F11]", "确定[F3]"}});
        for (const char* list : {"TSelectClientServerFileForm", "TSelectClientDemandFileForm"})
            l.insert(QString::fromLatin1(list), {documentList + QStringList{"浏览电子文档"},
                                                 {"打印[F11]", "确定[F3]", "保存[F8]", "取消[F9]"}});
        // For the record windows just the close button has to show, and the audit and print
        // buttons have to stay hidden. Their other buttons are not looked at.
        for (const char* record :
             {"TEditClientFileForm", "TEditClientPictureForm", "TEditClientServerFileForm",
              "TEditClientTruckFileForm", "TEditClientDemandFileForm", "TEditEmployeeFileForm",
              "TEditEmployeePictureForm"})
            l.insert(QString::fromLatin1(record), {{"关闭[F12]"}, {"审核[F3]", "打印[F11]"}});
        return l;
    }();
    return lists;
}

// Compares the captions of the buttons a window really shows with its entry in buttonLists(). Both
// directions are needed: a missing button and one that should have stayed hidden are each reported
// by caption.
QStringList buttonListProblems(QWidget* window) {
    QStringList out;
    const auto list = buttonLists().constFind(QString::fromLatin1(window->metaObject()->className()));
    if (list == buttonLists().cend()) return out;
    QStringList visible;
    // Blanks are removed because some captions are spaced out for looks: "关 闭" and "关闭" count as
    // the same button. The names in the table must therefore be written without blanks, or they
    // would never match.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window)) visible << shownText(b->text()).remove(QLatin1Char(' '));
    // One visible button with the caption is enough, so two buttons with the same caption cannot
    // be told apart here.
    for (const QString& caption : list->shown)
        if (!visible.contains(caption)) out << QStringLiteral("no visible button \"%1\"").arg(caption);
    // A caption listed as hidden passes both when its button is hidden and when the window has no
    // such button at all.
    for (const QString& caption : list->hidden)
        if (visible.contains(caption)) out << QStringLiteral("button \"%1\" is not hidden").arg(caption);
    return out;
}

// The OK button of a record window is its audit button, unless the window captions it otherwise.
QStringList recordOkProblems(QWidget* window) {
    // Windows whose OK button has a caption of its own, by class name. An entry is needed just
    // where the caption differs from the default used below.
    static const QHash<QString, QString> own = {{"TShowClientServerEmployeeDetailForm", "相关派工单"}};
    // The cast to the common base makes the check apply to every window derived from it without a
    // list of classes. It gives null for other windows, which have nothing to check here.
    auto* record = qobject_cast<TXBBasePopEditShowForm*>(window);
    if (!record) return {};
    const QString expected =
        own.value(QString::fromLatin1(window->metaObject()->className()), QStringLiteral("审核[F3]"));
    // The caption is compared as it stands, with its blanks and mnemonic marks, unlike the button
    // lists above, so "审核 [F3]" would be reported.
    if (record->button_Ok->text() == expected) return {};
    return {QStringLiteral("button_Ok is \"%1\", not \"%2\"").arg(record->button_Ok->text(), expected)};
}

// A grid that keeps a layout names the connection of its layout table.
QStringList gridLayoutProblems(QWidget* window) {
    // A grid with an empty LayoutFormName keeps no layout, so its connection name does not matter.
    // For the others the name must match exactly, and the report gives the grid and the name it
    // has.
    QStringList out;
    for (const TXBNDBGrid* grid : window->findChildren<TXBNDBGrid*>())
        if (!grid->LayoutFormName.isEmpty() && grid->LayoutDatabaseName != QLatin1String("XBServerDataBase"))
            out << QStringLiteral("grid %1 keeps its layout on \"%2\"")
                       .arg(grid->objectName(), grid->LayoutDatabaseName);
    return out;
}

// Faults being fixed on other branches: the window class and a piece of the problem's text.
// Remove an entry once its fix is merged.
const QList<std::pair<QString, QString>>& fixedElsewhere() {
    // Each entry pairs a class name with part of a problem's text. An entry such as
    // TSelectClientTruckForm with "Panel3" would drop the lines of that window which mention
    // Panel3 and keep its other problems. The list is empty now, so every problem counts.
    static const QList<std::pair<QString, QString>> known = [] {
        QList<std::pair<QString, QString>> out = {};
        return out;
    }();
    return known;
}

// Takes the problems by value and returns what is left after the entries for this window's class
// have removed theirs. The text is matched by contains(), so a short piece may drop more lines
// than intended, and an empty piece would drop all of the window's lines.
QStringList withoutFixedElsewhere(const QWidget* w, QStringList problems) {
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    for (const auto& [window, fault] : fixedElsewhere())
        if (window == cls) problems.removeIf([&](const QString& p) { return p.contains(fault); });
    return problems;
}

// The window classes each test opens (its own and those its windows open on the way).
const QStringList& firstTestWindows() {
    // The list has three uses: the first test checks that each name was really opened, the looks
    // check is asked about the same names, and the last test counts them as covered. A class
    // opened by the first test has to be added here, as a name in the code of the test alone does
    // not satisfy the last one.
    static const QStringList names = {
        "TAboutForm",
        "TAdjunctTypeForm",
        "TBorderForm",
        "TClientAwakeForm",
        "TClientDemandForm",
        "TClientForm",
        "TClientRegionForm",
        "TColorForm",
        "TCostPriceForm",
        "TCreportForm",
        "TDateForm",
        "TDeptForm",
        "TDiagonalForm",
        "TDirOpenForm",
        "TEditClientDemandFileForm",
        "TEditClientDemandForm",
        "TEditClientFileForm",
        "TEditClientForm",
        "TEditClientPictureForm",
        "TEditEmployeeFileForm",
        "TEditEmployeeForm",
        "TEditEmployeePictureForm",
        "TEditRoomAwakeForm",
        "TEmployeeForm",
        "TEndproductTypeForm",
        "TEnrolForm",
        "TErrorMsgForm",
        "TFormMemo",
        "THelpForm",
        "TLogonForm",
        "TMainForm",
        "TMarginForm",
        "TMarginkForm",
        "TPageSetupDialog",
        "TPasswordChangeForm",
        "TPrevForm",
        "TPreviewForm",
        "TREPmessform",
        "TSavePrintTableEditForm",
        "TSavePrintTableForm",
        "TSelecShowClientForm",
        "TSelectAdjunctEditForm",
        "TSelectAdjunctTypeForm",
        "TSelectClientDemandFieldForm",
        "TSelectClientDemandFileForm",
        "TSelectClientDemandForm",
        "TSelectClientFieldForm",
        "TSelectClientFileForm",
        "TSelectClientForm",
        "TSelectClientPhoneForm",
        "TSelectClientPictureForm",
        "TSelectClientRegionForm",
        "TSelectDeptForm",
        "TSelectEditForm",
        "TSelectEmployeeFieldForm",
        "TSelectEmployeeFileForm",
        "TSelectEmployeeForm",
        "TSelectEmployeePictureForm",
        "TSelectEndproductEditForm",
        "TSelectEndproductTypeForm",
        "TSelectForm",
        "TSelectImesForm",
        "TSelectItemForm",
        "TSelectItemQueryForm",
        "TSelectPrintTableForm",
        "TSelectReportForm",
        "TSetAutoIDForm",
        "TSetAwakeAutoIDForm",
        "TSetClientDemandFieldForm",
        "TSetClientFieldForm",
        "TSetClientForm",
        "TSetClientPhoneFieldForm",
        "TSetClientRegionForm",
        "TSetClientServerFieldForm",
        "TSetClientTruckFieldForm",
        "TSetEmployeeFieldForm",
        "TSetPrintForm",
        "TSetPrintPaperForm",
        "TSetStatusForm",
        "TSetTitleNameForm",
        "TShowClientForm",
        "TShowForm",
        "TShowPictureForm",
        "TThreadForm",
        "TUserForm",
        "TVSplitForm",
        "TXBFindForm",
        "TXBFindSimpleForm",
        "TfrmNewTable",
    };
    return names;
}
const QStringList& secondTestWindows() {
    // Works as the list above does, for the second test. Some of these classes are never created
    // by the test itself, such as TEditClientPhoneForm, and appear just because a key or button of
    // a list window opens them. If such a button stops working, the missing name here is what
    // shows it.
    static const QStringList names = {
        "TAdjunctServerQueryForm",
        "TAdjunctServerSumForm",
        "TClientDemandQueryForm",
        "TClientPhoneForm",
        "TClientServerForm",
        "TClientTruckForm",
        "TClientTruckQueryForm",
        "TDShowClientServerForm",
        "TDataRebuildForm",
        "TDeleteDataForm",
        "TEditClientPhoneForm",
        "TEditClientServerFileForm",
        "TEditClientServerForm",
        "TEditClientTruckFileForm",
        "TEditClientTruckForm",
        "TEditServerStatusForm",
        "TSelectClientAwakeForm",
        "TSelectClientPhoneFieldForm",
        "TSelectClientServerAwakeForm",
        "TSelectClientServerDemandForm",
        "TSelectClientServerFieldForm",
        "TSelectClientServerFileForm",
        "TSelectClientServerForm",
        "TSelectClientServerTruckForm",
        "TSelectClientTruckFieldForm",
        "TSelectClientTruckFileForm",
        "TSelectClientTruckForm",
        "TSelectEmployeeEditForm",
        "TSelectEndproductAdjunctForm",
        "TSelectServerAdjunctForm",
        "TSelectShowClientDemandForm",
        "TSelectShowClientServerForm",
        "TSelectShowClientTruckForm",
        "TSetBillIDForm",
        "TSetClientServerForm",
        "TSetPhoneForm",
        "TShowClientAdjunctForm",
        "TShowClientPhoneForm",
        "TShowClientServerEmployeeDetailForm",
        "TShowClientServerForm",
        "TStatisticsOrderListForm",
        "TSumClientServerEmployeeForm",
        "TSumClientServerForm",
        "TYearForm",
    };
    return names;
}
// Window classes no one opens as they are, with the reason.
const QHash<QString, QString>& windowBases() {
    // Just the keys are used, by the last test, to excuse a class from being opened. The text
    // beside each tells the reader why. A class that someone does open belongs in one of the two
    // lists above, because an entry here exempts it from the requirement to be opened.
    static const QHash<QString, QString> bases = {
        {"TXBBaseForm", "the base of the program's windows"},
        {"TXBAppForm", "the base of the list windows"},
        {"TXBDForm", "the base of the list windows with a query"},
        {"TXBAppPopForm", "the base of the pick windows"},
        {"TXBPopRecordForm", "the base of the record windows"},
        {"TXBBasePopForm", "the base of the table editors"},
        {"TXBBasePopEditShowForm", "the base of the record edit and show windows"},
        {"TTreeListForm", "the base of the lists beside a tree"},
        {"TCodeTreeForm", "the base of the code tree editors"},
        {"TCodeTreePickForm", "the base of the code tree pickers"},
        {"TCatalogForm", "the base of the part and product catalogues"},
        {"TClientPickForm", "the base of the two client pickers"},
        {"TClientRecordForm", "the base of the client edit and show windows"},
        {"TContactStatisticsForm", "the base of the visit and complaint statistics"},
        {"TXBAnalyzeForm", "the base of the statistics windows"},
        {"TEditAttachmentForm", "the base of the document records; each list makes its own"},
        {"TSelectAttachmentForm", "the base of the document and picture lists"},
        {"TSelectFieldForm", "the base of the field pickers; each set-up window makes its own"},
        {"TSetFieldForm", "the base of the field set-up windows"},
        {"TFindFormBase", "the base of the two find windows"},
        {"TMorvikForm", "the base of the two margins windows; its own constructor refuses"},
        {"TSelectAdjunctLinesForm", "the base of the two parts-lines windows"},
        {"TServerOrderListForm", "the base of the order lists of one client"},
        {"TTruckListForm", "the base of the complaint lists of one client"},
    };
    return bases;
}

// Sets up a database and a main window, then offers helpers that open one window at a time and
// pass it to checkShown(). The queries that windows edit are built at their first use and shared
// by the windows of one test. Each test gets a new fixture, so the counter, the names seen and the
// rows start afresh.
class WindowTexts : public FrameTest {
protected:
    // The user, the company, the region and the client are in the database before the main window
    // is created. The script fallback comes last, after the main window is shown, so it applies to
    // windows opened by the test itself.
    void SetUp() override {
        addUser("U1", "张三", "");
        // As after the first-run set-up: the company names the roots of the staff trees.
        seed("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME) VALUES ('G001', 'G002', "
             "'禾木科技');"
             "INSERT INTO SYS_ID_TABLE VALUES ('不自动数据备份', '是');"
             "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
             "VALUES ('001','G001','北京',1);"
             "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, "
             "STATUS) "
             "VALUES ('250101000001','C1','甲','001','未审核')");
        // Grants the browse right for programs 1 to 6 with 1 and then 3 as the second argument,
        // twelve grants in all.
        for (int program = 1; program <= 6; ++program) {
            grantBrowse("U1", 1, program);
            grantBrowse("U1", 3, program);
        }
        createMainWindow();
        // The list windows take the main window's client area: as on a 1366x768 screen.
        MainClientWidth = 1375;
        MainClientHeight = 718;
        UserId = "U1";
        UserName = "张三";
        IsSystemUser = true;
        // Runs before any test calls clients(), which opens the client field dictionary.
        SeedClientFieldTable();
        MainForm->show();
        // Every modal window met on the way is checked too, then closed.
        ui::setModalScriptFallback([this](ui::TForm* f) {
            checkShown(f);
            return int(ui::mrCancel);
        });
    }
    // The fallback holds a pointer to this fixture, which is destroyed after TearDown. Left in
    // place it would call into a dead object when a later test opened a modal window.
    void TearDown() override { ui::setModalScriptFallback({}); }

    // The one place where a window is judged; every helper below, the modal fallback and the
    // scripts all end here. It may run while another window is still being driven, when a click
    // opens a modal window. Widgets that are not windows are accepted too, though checks for
    // top-level windows then skip them.
    void checkShown(QWidget* w) {
        // A window is shown before it is measured, because layouts, fonts and visibility settle
        // when it is shown. One that is already visible is measured as it stands, with the state
        // its opener or an earlier step gave it.
        if (!w->isVisible()) showActive(w);
        // Each check returns its own list and the lists are joined, so one failure message shows
        // everything that is wrong with the window.
        QStringList problems = textProblems(w) + fitProblems(w) + headerProblems(w) + placementProblems(w) +
                               deadButtons(w) + buttonListProblems(w) + recordOkProblems(w) +
                               gridLayoutProblems(w) + headerHeightProblems(w) + lineWidthProblems(w) +
                               lookProblems(w);
        const auto size = fixedSizes().constFind(QString::fromLatin1(w->metaObject()->className()));
        // An empty table size means the area inside the main window: with the 1375 by 718 set in
        // SetUp this is 1365 by 683, which stays within the 1366x768 that fitProblems() allows.
        // Changing those two numbers changes the size expected of every list window.
        if (size != fixedSizes().cend())
            problems +=
                sizeProblems(w, size->isEmpty() ? QSize(MainClientWidth - 10, MainClientHeight - 35) : *size);
        // A record window has a single border: the user cannot resize it.
        else if (qobject_cast<TXBBasePopEditShowForm*>(w))
            problems += sizeProblems(w, w->size());
        // The title-bar buttons its flags ask a window manager for (read under one in WindowStacking).
        if (w->isWindow()) problems += TitleButtonProblems(w, OfferedButtonsOf(w->windowFlags()));
        // The filter has to come after the last check has added its lines, or problems added later
        // could not be excused by an entry.
        problems = withoutFixedElsewhere(w, problems);
        // EXPECT lets the test go on after a bad window, so one run reports the problems of all
        // windows. The message starts with the class and object name and then has one problem to a
        // line.
        EXPECT_TRUE(problems.isEmpty()) << where(w).toStdString() << ":\n"
                                        << problems.join(QLatin1Char('\n')).toStdString();
        // Counts checks and not classes: a window opened twice counts twice.
        ++checked;
        // The name is recorded even when the window has problems, so a message that a window was
        // not opened means just that. Names may repeat, which does not matter, as the list is just
        // searched.
        seen << QString::fromLatin1(w->metaObject()->className());
    }
    // Opens a window in the order its callers use: set it up, show it, check it, hide it. The
    // preparation comes before showing because a window may read its data sets when it opens. The
    // helper owns the window and destroys it on return, so anything lent to it must live longer
    // than the call; the fixture's members do.
    template <class Window, class Prepare> void check(std::unique_ptr<Window> w, Prepare prepare) {
        prepare(*w);
        showActive(w.get());
        checkShown(w.get());
        w->hide();
    }
    // For windows that can be shown as constructed; the preparation is an empty function.
    template <class Window> void check(std::unique_ptr<Window> w) {
        check(std::move(w), [](Window&) {});
    }
    // A window shown as it is, then driven: the windows its buttons open modally are checked.
    template <class Window, class Drive> void checkThen(std::unique_ptr<Window> w, Drive drive) {
        // The window is checked before it is driven, in the state a user first sees. Clicks may
        // enable, hide or rename buttons, which would disturb the button list check.
        showActive(w.get());
        checkShown(w.get());
        // Runs while the window is still visible. Modal windows opened here are answered by a
        // script if one was pushed, or else by the fallback of SetUp, so the clicks return.
        drive(*w);
        w->hide();
    }
    // Windows that need no setting up.
    template <class... Windows> void checkEach() { (check(std::make_unique<Windows>()), ...); }
    // A list window that opens with its find: over all data, then driven.
    template <class Window, class Drive> void checkList(std::unique_ptr<Window> w, Drive drive) {
        // The script is pushed before the list is shown because the find window opens while the
        // list is opening. It checks the find window and then presses its all-data button, where
        // the fallback would have cancelled the search.
        pushScript([this](ui::TForm* f) {
            checkShown(f);
            clickNamed(f, "AllDataButton");
            return -1;
        });
        showActive(w.get());
        checkShown(w.get());
        // By now the find window has been answered, so the clicks reach the list itself with its
        // data loaded.
        drive(*w);
        w->hide();
    }
    // The client query a record window edits, set up as its callers do.
    TXBQuery& clients() {
        // The query is built at the first call and the same one is returned afterwards, so windows
        // opened in turn share its rows and its current record. The field dictionary is opened
        // here as well, so it holds no rows until something has called this function.
        if (!clientQuery) {
            clientQuery = std::make_unique<TXBQuery>();
            // Ties the query to the rules member, whose Checks are later handed to the client edit
            // window. Both must be those of the fixture so that the window and the query work with
            // the same object.
            SetupClientQuery(*clientQuery, rules, QStringLiteral("客户编号"), QStringLiteral("客户名称"));
            XBSetupQueryDefaults(clientQuery.get(), true);
            clientQuery->XBQueryOpen();
            dictionary.SetSQL(FieldDictionarySelectSql(ClientFieldDictionary));
            dictionary.Open();
        }
        return *clientQuery;
    }

    // An order and a complaint of the client, in the queries their lists set up.
    TXBQuery& orders() {
        // The first call loads the server's date and statuses, adds one order for the seeded
        // client and opens the lookup tables before the order query. Later calls return the query
        // at once, which also keeps the order from being inserted twice.
        if (!orderQuery) {
            LoadServerDateTime();
            LoadServerStatuses();
            // The order points to client 250101000001 of SetUp. The same number also serves as its
            // own record number, which does no harm because the two are keys of different tables.
            seed("INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID, "
                 "SERVER_DATE, SERVER_TIME, STATUS, CREATE_NAME, CREATE_DATE) VALUES ('250101000001', "
                 "'250101000001', 'P1', '2025-03-01', '09:30', '已派工', '张三', '2025-03-01')");
            regionRows.SetSQL(QStringLiteral("SELECT  *  FROM  XB_CLIENT_REGION_TABLE"));
            regionRows.Open();
            productTypes.SetSQL(QStringLiteral(
                "SELECT ENDPRODUCT_TYPE_ID,ENDPRODUCT_TYPE_NAME FROM BOM_ENDPRODUCT_TYPE_TABLE"));
            productTypes.Open();
            // The field table is filled before the dictionary over it is opened in the lines
            // below, so that the dictionary has rows to give.
            SeedServerFieldTable();
            serverDictionary.SetSQL(FieldDictionarySelectSql(ServerFieldDictionary));
            serverDictionary.Open();
            orderQuery = std::make_unique<TXBQuery>();
            // The declaration receives the region and product type queries by address, which is
            // why both were opened first and why they are members and not locals. Fields, rules
            // and defaults are all in place before the query is opened at the end.
            DeclareServerQueryFields(*orderQuery, &regionRows, &productTypes);
            SetupServerQuery(*orderQuery, serverRules);
            XBSetupQueryDefaults(orderQuery.get(), true);
            // The blank before ORDER BY is needed because the text is joined straight to the end
            // of the shared select statement.
            orderQuery->SetSQL(ServerOrderSelectSql + QStringLiteral(" ORDER BY A.SERVER_RECORD_ID"));
            orderQuery->XBQueryOpen();
        }
        return *orderQuery;
    }
    TXBQuery& complaints() {
        if (!truckQuery) {
            // Called for what it prepares: the region rows that the complaint query's fields refer
            // to are opened in orders(), as are the server date and statuses. Without it the
            // region lookup would be a query that has not been opened.
            orders();
            seed(
                "INSERT INTO XB_CLIENT_TRUCK_TABLE (TRUCK_RECORD_ID, CLIENT_RECORD_ID, TRUCK_ID, TRUCK_DATE, "
                "TRUCK_TIME, STATUS, CREATE_NAME, CREATE_DATE) VALUES ('250101000001', '250101000001', "
                "'T1', '2025-03-01', '09:30', '未审核', '张三', '2025-03-01')");
            // As for the orders, the field table is filled first, then its dictionary is opened,
            // then the query is declared, set up and opened over the one complaint seeded above.
            SeedTruckFieldTable();
            truckDictionary.SetSQL(FieldDictionarySelectSql(TruckFieldDictionary));
            truckDictionary.Open();
            truckQuery = std::make_unique<TXBQuery>();
            DeclareTruckQueryFields(*truckQuery, &regionRows, QStringLiteral(" "));
            SetupTruckQuery(*truckQuery, truckRules, QString());
            XBSetupQueryDefaults(truckQuery.get(), true);
            truckQuery->SetSQL(TruckBrowseSelectSql + QStringLiteral(" ORDER BY A.TRUCK_RECORD_ID"));
            truckQuery->XBQueryOpen();
        }
        return *truckQuery;
    }
    // All six rights together, so that no button is missing from a window merely because its user
    // may not use it. It is static because it needs nothing of the fixture.
    static TRightsData allRights() {
        TRightsData r;
        r.AddRight = r.EditRight = r.DeleteRight = r.BrowseRight = r.PrintRight = r.VerifyRight = true;
        return r;
    }

    // Raised by each call of checkShown(), nested ones included.
    int checked = 0;
    QStringList seen; // the classes of the windows checked
    // Null until orders() and complaints() build them. Windows receive plain pointers to these
    // queries and do not own them.
    std::unique_ptr<TXBQuery> orderQuery, truckQuery;
    // Filled by SetupServerQuery() in orders() and then lent to the order edit window, which takes
    // its checks and its AutoServerId from here.
    TServerQueryRules serverRules;
    TTruckQueryRules truckRules;
    TQuery regionRows, productTypes, serverDictionary, truckDictionary;
    // A window in its own right, kept by the fixture because the staff fee window borrows it as
    // its picker. The region picker below is lent out in the same way.
    TSelectEmployeeForm employeePicker;
    std::unique_ptr<TXBQuery> clientQuery;
    TClientQueryRules rules;
    TQuery dictionary;
    TSelectClientRegionForm regions;
};

// Opens the general, client, staff, visit, report and printing windows one after another. Each is
// closed and destroyed before the next is made, so a failure can be read from its own message
// without regard to the windows before it, apart from the rows and queries they share.
TEST_F(WindowTexts, NoTextIsWiderThanItsControlInAnyWindow) {
    checkShown(MainForm);
    check(std::make_unique<TAboutForm>());
    check(std::make_unique<TLogonForm>());
    check(std::make_unique<TEnrolForm>());
    check(std::make_unique<TShowForm>());
    check(std::make_unique<TPasswordChangeForm>(MainForm));
    check(std::make_unique<TSetTitleNameForm>());
    check(std::make_unique<TSelectImesForm>());
    check(std::make_unique<TUserForm>(MainForm));
    check(std::make_unique<TClientForm>(MainForm));
    check(std::make_unique<TClientRegionForm>(MainForm));
    check(std::make_unique<TEditClientForm>(),
          std::function<void(TEditClientForm&)>([this](TEditClientForm& w) {
              // clients() comes first on purpose: its first call also opens the dictionary whose
              // address is handed over two lines further down.
              w.EditDataSet = &clients();
              w.Rights.AddRight = w.Rights.EditRight = true;
              w.FieldDictionary = &dictionary;
              w.ClientChecks = &rules.Checks;
              w.RegionPicker = &regions;
          }));
    check(std::make_unique<TShowClientForm>(),
          std::function<void(TShowClientForm&)>([this](TShowClientForm& w) {
              w.EditDataSet = &clients();
              w.FieldDictionary = &dictionary;
          }));
    check(
        std::make_unique<TSelectClientForm>(),
        std::function<void(TSelectClientForm&)>([this](TSelectClientForm& w) { w.RegionPicker = &regions; }));
    check(std::make_unique<TSelecShowClientForm>());
    check(std::make_unique<TSelectClientFieldForm>());
    check(std::make_unique<TSetClientFieldForm>());
    check(std::make_unique<TSetClientServerFieldForm>());
    check(std::make_unique<TSetClientTruckFieldForm>());
    check(std::make_unique<TSetClientDemandFieldForm>());
    check(std::make_unique<TSetClientPhoneFieldForm>());
    check(std::make_unique<TSetClientForm>());
    check(std::make_unique<TSetClientRegionForm>());
    check(std::make_unique<TSelectClientRegionForm>());
    check(std::make_unique<TSelectClientFileForm>(),
          std::function<void(TSelectClientFileForm&)>(
              [this](TSelectClientFileForm& w) { w.MasterQuery = &clients(); }));
    check(std::make_unique<TSelectClientPictureForm>(),
          std::function<void(TSelectClientPictureForm&)>(
              [this](TSelectClientPictureForm& w) { w.MasterQuery = &clients(); }));
    check(std::make_unique<TEditClientFileForm>());
    check(std::make_unique<TEditClientPictureForm>());
    check(std::make_unique<TDateForm>());
    check(std::make_unique<TDirOpenForm>());
    check(std::make_unique<TSelectClientPhoneForm>());
    check(std::make_unique<TSelectForm>());
    // The choices are set before the window is shown, since the radio buttons are made from them
    // and their captions are part of what is measured.
    check(std::make_unique<TSelectItemForm>(), std::function<void(TSelectItemForm&)>([](TSelectItemForm& w) {
              w.RadioGroup()->SetItems({QStringLiteral("按客户编号排序"), QStringLiteral("按客户名称排序")});
          }));
    check(std::make_unique<TSelectItemQueryForm>(),
          std::function<void(TSelectItemQueryForm&)>([](TSelectItemQueryForm& w) {
              w.RadioGroup()->SetItems(
                  {QStringLiteral("显示保存文档资料"), QStringLiteral("显示保存图片资料")});
          }));
    check(std::make_unique<TSelectReportForm>());
    check(std::make_unique<TShowPictureForm>());
    check(std::make_unique<TXBFindForm>());
    check(std::make_unique<TXBFindSimpleForm>());
    check(std::make_unique<TErrorMsgForm>());
    check(std::make_unique<TSetStatusForm>());
    check(std::make_unique<TSelectEditForm>(), std::function<void(TSelectEditForm&)>([](TSelectEditForm& w) {
              // This editor serves many small tables and takes its column, caption and table from
              // its opener, so an example of all three is given before it is shown.
              w.SetupSelectEditTable(QStringLiteral("TEXT_FIELD1"), QStringLiteral("保修期限"),
                                     QStringLiteral("XB_CLIENT_TEXT_FIELD1_TABLE"));
          }));
    check(std::make_unique<TSetAutoIDForm>());
    check(std::make_unique<TREPmessform>());
    check(std::make_unique<TPrevForm>());
    check(std::make_unique<TDeptForm>(MainForm));
    // The two clicks open further windows of the staff list, which the modal fallback checks and
    // cancels.
    checkThen(std::make_unique<TEmployeeForm>(MainForm), [](TEmployeeForm& w) {
        clickButton(w.button_add);
        clickButton(w.Button_Other);
    });
    checkThen(std::make_unique<TClientAwakeForm>(MainForm), [](TClientAwakeForm& w) {
        clickButton(w.button_add);
        clickButton(w.Button_Other);
    });
    check(std::make_unique<TEndproductTypeForm>(MainForm));
    check(std::make_unique<TAdjunctTypeForm>(MainForm));
    check(std::make_unique<TCostPriceForm>());
    check(std::make_unique<TSelectAdjunctEditForm>());
    check(std::make_unique<TSelectEndproductEditForm>());
    check(std::make_unique<TSelectAdjunctTypeForm>());
    check(std::make_unique<TSelectEndproductTypeForm>());
    check(std::make_unique<TSelectDeptForm>(), std::function<void(TSelectDeptForm&)>([](TSelectDeptForm& w) {
              // The root must be the company seeded in SetUp, as the seeded rows of the staff
              // trees hang below G001.
              w.RootCompanyId = QStringLiteral("G001");
              w.RootCompanyName = CompanyName;
          }));
    check(std::make_unique<TSelectEmployeeForm>());
    check(std::make_unique<TFormMemo>());
    // Declared in the test's own scope because the preview window keeps using it while it is open,
    // and the window is destroyed at the end of the next statement.
    TReportRunTime runTime;
    check(std::make_unique<TPreviewForm>(&runTime));
    check(std::make_unique<TClientDemandForm>(MainForm));
    // Two audited visits of the client: a grid row and an even row to read the colours of.
    seed("INSERT INTO XB_CLIENT_DEMAND_TABLE (DEMAND_RECORD_ID, CLIENT_RECORD_ID, DEMAND_ID, STATUS) VALUES "
         "('250101000011','250101000001','V11','已审核'),('250101000012','250101000001','V12','已审核')");
    check(std::make_unique<TSelectClientDemandForm>(),
          std::function<void(TSelectClientDemandForm&)>(
              [this](TSelectClientDemandForm& w) { w.SourceDataSet = &clients(); }));
    check(std::make_unique<TSelectClientDemandFileForm>());
    {
        // The rules, the visits and their dictionary are locals of this block. The window that
        // borrows them is destroyed inside check(), before the block ends, so its pointers never
        // outlive them.
        TDemandQueryRules visitRules;
        TXBQuery visits;
        DeclareDemandQueryFields(visits, nullptr, QStringLiteral(" "));
        SetupDemandQuery(visits, visitRules, TDemandList::Browse, QStringLiteral("客户回访编号重复"));
        visits.SetSQL(DemandBrowseSelectSql);
        visits.XBQueryOpen();
        TQuery visitDictionary;
        visitDictionary.SetDatabaseName(db::ServerDatabaseName);
        visitDictionary.SetSQL(FieldDictionarySelectSql(DemandFieldDictionary));
        // Comes before the dictionary is opened, so that the rows it adds are there to be read.
        SeedDemandFieldTable();
        visitDictionary.Open();
        check(std::make_unique<TEditClientDemandForm>(),
              std::function<void(TEditClientDemandForm&)>([&](TEditClientDemandForm& w) {
                  w.EditDataSet = &visits;
                  w.FieldDataSet = &visitDictionary;
                  w.UniqueChecks = &visitRules.Checks;
              }));
    }
    TXBThread progress;
    progress.SetCaption(QStringLiteral("正在读取数据，请稍候....."));
    // The progress window exists just while the progress display runs, so the check has to stand
    // between the start and the stop.
    progress.XBThreadStart();
    checkShown(progress.Window());
    seen << QStringLiteral("TThreadForm"); // a plain widget class of its own
    progress.XBThreadStop();
    // The report designer's and printing windows.
    // The designer's dialogs through its commands, over a cell of a new table.
    checkThen(std::make_unique<TCreportForm>(), [this](TCreportForm& d) {
        // Answers the new-table dialog with OK. The fallback would cancel it and leave the report
        // without the table that the rest of this step works on.
        pushScript([this](ui::TForm* f) {
            checkShown(f);
            return int(ui::mrOk);
        });
        d.Command(QStringLiteral("NewTable"))->trigger();
        // Guards the access to the first line just below. Inside a lambda a failed ASSERT leaves
        // just the lambda, so the designer is still hidden and the windows after it are still
        // checked.
        ASSERT_FALSE(d.ReportControl1->Template().Lines.empty());
        // The commands below act on a selected cell, so one is chosen before they are triggered.
        d.ReportControl1->Select(d.ReportControl1->Template().Lines[0]->Cells[0].get());
        // Each of these opens a dialog that is checked and then cancelled by the fallback, so the
        // table stays as it was for the next command.
        for (const char* command : {"Borders", "Diagonals", "CellColors", "VSplitCell", "PageSettings"})
            d.Command(QLatin1String(command))->trigger();
        // Asked here and not just at the end, because TMarginkForm is also opened on its own
        // further down. The final list could not tell whether the designer's page settings command
        // had opened it.
        for (const char* dialog :
             {"TfrmNewTable", "TBorderForm", "TDiagonalForm", "TColorForm", "TVSplitForm", "TMarginkForm"})
            EXPECT_TRUE(seen.contains(QLatin1String(dialog))) << dialog;
    });
    // checkEach opens the named classes from left to right, each made, checked and destroyed
    // before the next. It suits windows that can be shown without any data from their opener.
    checkEach<TSavePrintTableForm, TSavePrintTableEditForm, TSetPrintForm, TSetPrintPaperForm>();
    check(std::make_unique<TSelectPrintTableForm>(),
          [](TSelectPrintTableForm& w) { w.GPRINT_INDEX = QStringLiteral("客户资料"); });
    // Its "Setup" opens the page set-up (no system printer in the tests), a dialog with its own loop.
    checkThen(std::unique_ptr<TMarginForm>(TMorvikForm::CreateGuarded<TMarginForm>(nullptr)),
              [this](TMarginForm& w) {
                  // The watcher has to be in place before the click, because the click does not
                  // return until the dialog closes. The first function checks the dialog when it
                  // appears and the second rejects it, which ends its loop and lets the click come
                  // back.
                  QPointer<QTimer> poll = onShownWindow<prn::TPageSetupDialog>(
                      [this](prn::TPageSetupDialog* d) {
                          checkShown(d);
                          seen << QStringLiteral("TPageSetupDialog"); // named inside its namespace
                      },
                      [](prn::TPageSetupDialog* d) { d->reject(); });
                  clickButton(w.SetupButton);
                  // Stops the watch in case the dialog never appeared. The QPointer turns null if
                  // the timer has already been deleted, and deleting null does nothing.
                  delete poll;
              });
    check(std::unique_ptr<TMarginkForm>(TMorvikForm::CreateGuarded<TMarginkForm>(nullptr)));
    checkEach<THelpForm, TSetAwakeAutoIDForm, TSelectClientDemandFieldForm, TSelectEmployeeFieldForm,
              TSetEmployeeFieldForm, TEditClientDemandFileForm, TEditEmployeeFileForm,
              TEditEmployeePictureForm>();
    check(std::make_unique<TSelectEmployeeFileForm>(), [](TSelectEmployeeFileForm& w) {
        // The list needs the record number of its owner and the name for its header line before it
        // opens, as its opener would give them.
        w.OwnerRecordID = QStringLiteral("250101000001");
        w.HeaderText = QStringLiteral("王师傅");
    });
    check(std::make_unique<TSelectEmployeePictureForm>(), [](TSelectEmployeePictureForm& w) {
        w.OwnerRecordID = QStringLiteral("250101000001");
        w.HeaderText = QStringLiteral("王师傅");
    });
    // The message boxes, with the two captions every box has.
    for (const QString& caption : {QStringLiteral("提示信息"), QStringLiteral("错误信息")}) {
        // The box has the main window as its parent but is owned by the unique_ptr, which destroys
        // it at the end of each turn, long before the main window goes.
        std::unique_ptr<QMessageBox> box = ui::makeMessageBox(
            MainForm, {caption, QStringLiteral("确定"), ui::MsgIcon::Warning, ui::MsgButtons::Ok});
        // Shown with show() and not run as a modal box, so the test goes on at once and can
        // measure it without a script to close it.
        box->show();
        checkShown(box.get());
    }
    // A coarse floor that fails if the helpers stop reaching checkShown(); the loop below names
    // the single classes.
    EXPECT_GT(checked, 40);
    for (const QString& window : firstTestWindows())
        EXPECT_TRUE(seen.contains(window)) << window.toStdString() << " was not opened";
    // The names that uncheckedLooks() returns must be none. Comparing with an empty list, and not
    // just testing for emptiness, prints the names when the test fails.
    EXPECT_EQ(uncheckedLooks(firstTestWindows()), QStringList());
}

// The windows of the order, complaint, call, statistics and maintenance folders, as their
// openers set them up; the windows they open modally are checked on the way.
TEST_F(WindowTexts, TheOrderComplaintCallAndStatisticsWindowsFitAndShowTheirTexts) {
    // Called first for its rows: it adds the order through orders() and then the complaint, and
    // the rows seeded next belong to that order and client.
    complaints();
    // Gives each kind of window something to show: a staff fee line whose total 15 is the sum of
    // 10 and 5, a part, a part type and a visit. The later visits V2 and V3 and complaints T2 and
    // T3 also carry the order's number, while V1 and the complaint T1 name just the client.
    seed("INSERT INTO XB_SERVER_EMPLOYEE_TABLE (SERVER_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME, "
         "SERVER_EMPLOYEE_MONEY, SERVER_EVECTION_MONEY, EMPLOYEE_TOTAL_MONEY, STATUS) VALUES "
         "('250101000001','E1','王师傅',10,5,15,'已派工');"
         "INSERT INTO XB_SERVER_ADJUNCT_TABLE (SERVER_RECORD_ID, ADJUNCT_ORDER, ADJUNCT_TYPE_ID, "
         "ADJUNCT_NAME, ADJUNCT_NUMBER, ADJUNCT_SELL_MONEY) VALUES ('250101000001',1,'250101000001',"
         "'滤网',2,20);"
         "INSERT INTO XB_ADJUNCT_TYPE_TABLE (ADJUNCT_TYPE_ID, PRIOR_ID, ADJUNCT_TYPE_NAME, ORDER_ID) VALUES "
         "('250101000001','G001','滤芯',1);"
         "INSERT INTO XB_CLIENT_DEMAND_TABLE (DEMAND_RECORD_ID, CLIENT_RECORD_ID, DEMAND_ID, STATUS) "
         "VALUES ('250101000001','250101000001','V1','未审核');"
         // Audited visits and complaints of the order: grid rows and even rows to read the colours of.
         "INSERT INTO XB_CLIENT_DEMAND_TABLE (DEMAND_RECORD_ID, CLIENT_RECORD_ID, SERVER_RECORD_ID, "
         "DEMAND_ID, "
         "STATUS) VALUES ('250101000002','250101000001','250101000001','V2','已审核'),"
         "('250101000003','250101000001','250101000001','V3','已审核');"
         "INSERT INTO XB_CLIENT_TRUCK_TABLE (TRUCK_RECORD_ID, CLIENT_RECORD_ID, SERVER_RECORD_ID, TRUCK_ID, "
         "TRUCK_DATE, STATUS) VALUES "
         "('250101000002','250101000001','250101000001','T2','2025-03-02','已审核'),"
         "('250101000003','250101000001','250101000001','T3','2025-03-03','已审核')");
    // Presses a button by its object name. The names in the calls below are those of the window
    // classes, so renaming a button there means changing it here too.
    const auto bar = [](QWidget& w, const char* name) {
        clickButton(w.findChild<QAbstractButton*>(QLatin1String(name)));
    };
    checkList(std::make_unique<TClientServerForm>(MainForm), [&](TClientServerForm& w) {
        // Each button is pressed in turn, and a modal window behind it is checked and cancelled
        // before the next press.
        for (const char* b : {"SpeedButton4", "SpeedButton1", "SpeedButton3", "SpeedButton6", "SpeedButton7",
                              "SpeedButton5", "SpeedButton8"})
            bar(w, b);
    });
    checkList(std::make_unique<TClientTruckForm>(MainForm), [&](TClientTruckForm& w) {
        for (const char* b : {"SpeedButton1", "SpeedButton4", "SpeedButton6"})
            bar(w, b);
    });
    checkList(std::make_unique<TClientPhoneForm>(MainForm), [&](TClientPhoneForm& w) {
        // The key goes to the window itself, which tests the path of the keyboard shortcut as well
        // as the window it opens.
        pressKey(&w, Qt::Key_F5);
        for (const char* b : {"SpeedButton1", "SpeedButton2"})
            bar(w, b);
    });
    checkList(std::make_unique<TSumClientServerForm>(MainForm),
              [&](TSumClientServerForm& w) { bar(w, "SpeedButton4"); });
    checkList(std::make_unique<TSumClientServerEmployeeForm>(MainForm),
              [&](TSumClientServerEmployeeForm& w) { bar(w, "SpeedButton2"); });
    checkList(std::make_unique<TAdjunctServerSumForm>(MainForm),
              [&](TAdjunctServerSumForm& w) { bar(w, "SpeedButton4"); });
    checkList(std::make_unique<TAdjunctServerQueryForm>(MainForm), [&](TAdjunctServerQueryForm& w) {
        bar(w, "SpeedButton3");
        bar(w, "SpeedButton4");
    });
    checkList(std::make_unique<TClientTruckQueryForm>(MainForm), [&](TClientTruckQueryForm& w) {
        bar(w, "SpeedButton1");
        bar(w, "SpeedButton4");
    });
    checkList(std::make_unique<TClientDemandQueryForm>(MainForm), [&](TClientDemandQueryForm& w) {
        bar(w, "SpeedButton1");
        bar(w, "SpeedButton4");
    });
    // The next line takes a reference from this pointer, so the test has to stop here if the main
    // window has no such link.
    ASSERT_NE(MainForm->CallerDisplayLink(), nullptr);
    check(std::make_unique<TSetPhoneForm>(*MainForm->CallerDisplayLink()));
    check(std::make_unique<TDeleteDataForm>(MainForm));
    checkEach<TDataRebuildForm, TYearForm, TEditClientServerFileForm, TEditServerStatusForm,
              TSelectClientServerFieldForm, TSetBillIDForm, TSetClientServerForm, TSelectClientTruckFieldForm,
              TEditClientTruckFileForm, TSelectClientPhoneFieldForm, TShowClientPhoneForm>();
    check(std::make_unique<TSelectClientServerFileForm>(),
          [this](TSelectClientServerFileForm& w) { w.MasterQuery = &orders(); });
    check(std::make_unique<TSelectClientTruckFileForm>(),
          [this](TSelectClientTruckFileForm& w) { w.MasterQuery = &complaints(); });
    check(std::make_unique<TEditClientServerForm>(), [this](TEditClientServerForm& w) {
        // The order window works on the same query that orders() set up, with the dictionaries,
        // region rows and checks of the fixture around it. The checks have to come from
        // serverRules, the object the query was set up with.
        w.EditDataSet = &orders();
        w.Rights = allRights();
        w.ServerFieldQuery = &serverDictionary;
        w.ClientFieldQuery = &dictionary;
        w.RegionQuery = &regionRows;
        w.CheckData = &serverRules.Checks;
        w.RegionPicker = &regions;
        w.AutoServerId = serverRules.AutoServerId;
    });
    check(std::make_unique<TShowClientServerForm>(), [this](TShowClientServerForm& w) {
        w.EditDataSet = &orders();
        w.Rights = allRights();
        w.ServerFieldQuery = &serverDictionary;
    });
    check(std::make_unique<TDShowClientServerForm>(), [this](TDShowClientServerForm& w) {
        // This window calls its order data OrderDataSet and its regions RegionDataSet, unlike the
        // two before it, but gets the same objects and no rights.
        w.OrderDataSet = &orders();
        w.ServerFieldQuery = &serverDictionary;
        w.RegionDataSet = &regionRows;
    });
    // The parts lines and the staff fees of the order.
    check(std::make_unique<TSelectServerAdjunctForm>(), [this](TSelectServerAdjunctForm& w) {
        // The opening call comes last: rights, calling data set and the master of the line query
        // are in place when the lines are loaded. Here the master is the order, whose one seeded
        // part gives the grid a row.
        w.Rights = allRights();
        w.CallerDataSet = &orders();
        w.Query->QyMaster = &orders();
        w.OpenAdjuncts();
    });
    check(std::make_unique<TSelectEndproductAdjunctForm>(), [this](TSelectEndproductAdjunctForm& w) {
        // The same steps as for the order's parts, but with the client query as the caller and as
        // the master of the lines.
        w.Rights = allRights();
        w.CallerDataSet = &clients();
        w.Query->QyMaster = &clients();
        w.OpenAdjuncts();
    });
    check(std::make_unique<TSelectEmployeeEditForm>(), [this](TSelectEmployeeEditForm& w) {
        // The picker belongs to the fixture and is lent to the window, so it outlives it.
        w.EmployeePicker = &employeePicker;
        w.Rights = allRights();
        w.OrderDataSet = &orders();
    });
    check(std::make_unique<TSelectClientServerForm>(), [this](TSelectClientServerForm& w) {
        w.Rights = allRights();
        w.SourceDataSet = &clients();
    });
    check(std::make_unique<TSelectShowClientServerForm>(), [this](TSelectShowClientServerForm& w) {
        w.Rights = allRights();
        w.SourceDataSet = &clients();
    });
    check(std::make_unique<TEditClientTruckForm>(), [this](TEditClientTruckForm& w) {
        // complaints() was called at the start of the test, so the region rows and the complaint
        // dictionary handed over below are already open.
        w.EditDataSet = &complaints();
        w.Rights = allRights();
        w.FieldQuery = &truckDictionary;
        w.CheckData = &truckRules.Checks;
        w.RegionPicker = &regions;
        w.ClientFieldQuery = &dictionary;
        w.RegionQuery = &regionRows;
    });
    check(std::make_unique<TSelectClientTruckForm>(), [this](TSelectClientTruckForm& w) {
        w.Rights = allRights();
        w.ClientQuery = &clients();
        w.RegionDataSet = &regionRows;
    });
    // Its opener gives it no rights.
    check(std::make_unique<TSelectShowClientTruckForm>(), [this](TSelectShowClientTruckForm& w) {
        w.ClientQuery = &clients();
        w.RegionDataSet = &regionRows;
    });
    // Also the windows behind the lists' keys and buttons.
    for (const QString& window : secondTestWindows())
        EXPECT_TRUE(seen.contains(window)) << window.toStdString() << " was not opened";
    // Asked of the second list of names, after the loop above has made sure that each of those
    // windows was opened.
    EXPECT_EQ(uncheckedLooks(secondTestWindows()), QStringList());
}

// Every window class declared in the program's sources is opened by one of the tests above, or
// is a base that no one opens as it is: a new window cannot escape the checks.
TEST(EveryWindow, EveryWindowClassOfTheProgramIsOpenedByTheWindowTests) {
    // Reads the class names from the source folder, whose path the build passes in as a macro, so
    // this test opens no window and needs no fixture.
    const QStringList declared = windowClassesIn(QStringLiteral(PROGRAM_SOURCE_DIR));
    // If the folder were wrong or the scan found nothing, the loop over the declared classes would
    // have nothing to check. A class that has to be there proves that the scan worked, and the
    // message shows the folder used.
    ASSERT_TRUE(declared.contains(QStringLiteral("TMainForm"))) << PROGRAM_SOURCE_DIR;
    // A set, because a class may stand in more than one list and the order does not matter here.
    QSet<QString> listed(firstTestWindows().cbegin(), firstTestWindows().cend());
    listed.unite(QSet<QString>(secondTestWindows().cbegin(), secondTestWindows().cend()));
    for (auto b = windowBases().cbegin(); b != windowBases().cend(); ++b)
        listed.insert(b.key());
    // A class added to the program fails here until it is put into one of the test lists, whose
    // test then insists that it is really opened, or among the bases with a reason.
    for (const QString& window : declared)
        EXPECT_TRUE(listed.contains(window))
            << window.toStdString() << " is a window class that the window tests do not open";
    // The opposite direction finds names left behind after a class was renamed or removed, which
    // would otherwise stay in the lists unnoticed.
    for (const QString& window : listed)
        EXPECT_TRUE(declared.contains(window)) << window.toStdString() << " is listed but not declared";
}

} // namespace
