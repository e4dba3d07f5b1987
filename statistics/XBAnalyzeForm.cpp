/*
 * Carries the shared course of the statistics windows: choose a region or code in the tree, choose
 * a condition in the find dialog, then let the descendant compute. Tree selections arrive in
 * treeChange and finds in button_findClick; both update the shared state (currentNode,
 * currentCode, FindCondition) before calling the virtual RunStatistic. While `opening` is set,
 * treeChange records the selection without computing, which lets FormShow load the tree and ask
 * for the condition first. Descendants combine conditions with Joined and RegionCondition and run
 * their statement through OpenStatistic. The remaining helpers supply find pickers, printing,
 * audit columns and row colours.
 */
#include "statistics/XBAnalyzeForm.h"

#include "base/FormWiring.h"
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/ValueListPickers.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Colors.h"
#include "core/ConditionBuilders.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "records/CodeTree.h"
#include "records/FieldDictionary.h"
#include "records/ListGrid.h"
#include "reports/SelectPrintTableForm.h"
#include "staff/NamePickers.h"
#include "staff/SelectAdjunctEditForm.h"
#include "staff/SelectEmployeeForm.h"
#include "staff/SelectEndproductEditForm.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QToolButton>

namespace {
// Serves as the RootID of each hooked tree and as the code that stands for no restriction by node.
const QString kRoot = QStringLiteral("G001");
} // namespace

void AppendOrderAuditFieldsData(TFieldsDataArray& fields, TAuditFieldsOrder order) {
    const QString C = QStringLiteral("C"), D = QStringLiteral("D"), T = QStringLiteral("T");
    const struct {
        const char* name;
        const char* caption;
        bool date;
    } stamps[] = {{"VERIFY_NAME", "审核人员", false}, {"VERIFY_DATE", "审核日期", true},
                  {"CREATE_NAME", "建档人员", false}, {"CREATE_DATE", "建档日期", true},
                  {"EDIT_NAME", "修改人员", false},   {"EDIT_DATE", "修改日期", true}};
    // The numbers index `stamps`: 0, 2, 4 are the three names and 1, 3, 5 their dates. Both arrays
    // need the same length, since the conditional in the loop must yield an array whose bounds the
    // range-for knows.
    static constexpr int paired[] = {0, 1, 2, 3, 4, 5}, namesFirst[] = {0, 2, 4, 1, 3, 5};
    for (int i : order == TAuditFieldsOrder::NamesFirst ? namesFirst : paired) {
        // Dates use D as both data type and find type; names are C with find type T.
        TFieldsData f = FieldsDataOf(QLatin1String(stamps[i].name), QString::fromUtf8(stamps[i].caption),
                                     stamps[i].date ? D : C, stamps[i].date ? D : T);
        f.Alias = QStringLiteral("A");
        fields.push_back(f);
    }
}

TFieldsData OrderDictionaryFieldsData(TDataSet* dictionary, const QString& alias) {
    TFieldsData f = FieldsDataOfDictionaryRow(dictionary, FieldDictionaryText(dictionary, "FIELD_NAME"),
                                              TFieldTypeReading::Exact);
    // A footer set in the dictionary is not wanted here, so only the rest of the row's description
    // is kept.
    f.FooterValue.clear();
    f.Alias = alias;
    return f;
}

void PaintUnauditedRows(TXBNDBGrid& grid) {
    // The status is read by the painted row's number through CellText, so drawing does not move
    // the dataset's cursor. A dataset without a STATUS field is drawn unchanged.
    grid.OnApplyCellAttr = [](TXBNDBGrid* g, TField*, QPainter& canvas, const TGridDrawState& state) {
        const QColor pink(255, 210, 255);
        TDataSet* ds = g->DataSet();
        const TField* status = ds ? ds->FindField(QStringLiteral("STATUS")) : nullptr;
        if (!status || ds->CellText(state.Row, status) != QStringLiteral("未审核")) return;
        // A selected row keeps its selection background, and only the pen turns pink to mark it.
        if (state.Selected) {
            canvas.setPen(pink);
            return;
        }
        canvas.setBrush(pink);
        canvas.setPen(QApplication::palette().color(QPalette::WindowText));
    };
}

TXBAnalyzeForm::TXBAnalyzeForm(QWidget* owner, const TAnalyzeSettings& s)
    : TXBDForm(owner), settings(s), currentCode(kRoot) {
    SetWindowHelpTopic(this, HelpTopics::Statistics);
    // The thresholds keep the fixed size positive: a main area of 1280 by 800 gives 1270 by 765,
    // while one that is not yet measured leaves the size alone. The old limits are lifted before
    // the new size is fixed.
    if (MainClientWidth > 10 && MainClientHeight > 35) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setFixedSize(MainClientWidth - 10, MainClientHeight - 35);
    }
    for (QToolButton* b :
         {button_add, button_edit, button_delete, button_save, button_cancel, button_check, Button_Other})
        b->setVisible(false);
    // The statistics bar's own buttons; both stay hidden and run nothing, as does "其他".
    Button_New = NewToolButton("Button_New", QStringLiteral("新"), QStyle::SP_FileIcon, false, 0);
    button_analyze =
        NewToolButton("button_analyze", QStringLiteral("统计F5"), QStyle::SP_FileDialogInfoView, false, 1);
    Buttons->BindKey(Qt::Key_F5, button_analyze);
    Button_Other->setText(QStringLiteral("其他"));
    for (QToolButton* b : {button_find, button_First, button_Prior, button_next, button_Last, button_print})
        b->setVisible(true);
    // A hidden panel follows the buttons; the print button carries tag 1.
    auto* tail = new QWidget(ToolBar1);
    tail->setObjectName(QStringLiteral("Panel1000"));
    ToolBar1->layout()->addWidget(tail);
    tail->hide();
    button_print->setProperty("Tag", 1);

    // The layout creates the tree, condition line and grid; the members below are shortcuts to the
    // same widgets, which list.Arrange() places.
    list = MakeTreeListLayout(Panel1, DS);
    XBTreeView = list.Tree;
    XB3DLabel1 = list.Condition;
    DBGrid1 = list.Grid;
    XB3DLabel1->SetCaption(QStringLiteral("查找条件："));

    Query->setObjectName(QStringLiteral("Query"));
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->DBNGride = DBGrid1;
    Query->XBDS = DS;
    FindFormDialog = NewListFindDialog(this, settings.FindCaption, settings.FindTable);
    WireFormButtons(Buttons, DS,
                    {{button_find, nullptr, 0, MemberHandler(this, &TXBAnalyzeForm::button_findClick)}});
    // Without a TreeKind the tree stays unhooked, and its selections reach treeChange only if a
    // descendant calls HookCodeTree itself.
    if (settings.TreeKind)
        HookCodeTree(*XBTreeView, *settings.TreeKind, settings.RootCaption,
                     [this](QTreeWidgetItem* node) { treeChange(node); });
}

// Defined here and not in the header because the unique_ptr members need the complete picker
// classes to delete them, and the header only declares those.
TXBAnalyzeForm::~TXBAnalyzeForm() = default;

// No selection counts as level 0, just like the root, so RegionCondition restricts neither.
int TXBAnalyzeForm::CurrentLevel() const {
    return currentNode ? TXBTreeView::NodeLevel(currentNode) : 0;
}

void TXBAnalyzeForm::HookCodeTree(TXBTreeView& tree, const TCodeTreeKind& kind, const QString& rootCaption,
                                  std::function<void(QTreeWidgetItem*)> changed) {
    tree.DataBaseName = db::ServerDatabaseName;
    tree.RootID = kRoot;
    tree.RootName = rootCaption;
    TXBTreeView* t = &tree;
    // The handlers keep pointers to the tree and the kind, not copies. A kind passed in must
    // therefore outlive the tree's use; a temporary would leave the handler dangling.
    const TCodeTreeKind* k = &kind;
    // The sources of a level are set when a node is about to expand, so the tree is read step by
    // step.
    tree.OnExpanding = [t, k](QTreeWidgetItem* node, bool&) { SetCodeTreeLevelSources(*t, *k, node); };
    // The guard keeps an error raised while computing from escaping into Qt's event handling.
    tree.OnChange = [changed](QTreeWidgetItem* node) { ui::guarded([&] { changed(node); }); };
    tree.HookTreeEvents();
    connect(&tree, &QTreeWidget::itemCollapsed, this,
            [t](QTreeWidgetItem* node) { t->SetNodeImage(node, 0); });
}

void TXBAnalyzeForm::LoadRoot(TXBTreeView& tree) {
    // The root always offers its children.
    tree.SetTreeLevelSource(1, QString(), QString(), QStringLiteral("A"), QString(), 0);
    tree.LoadTreeRoot();
    // Selecting the root fires the change handler of a hooked tree. During opening that only
    // records the node and its code.
    if (tree.Root()) tree.setCurrentItem(tree.Root());
}

// The order matters: the tree is loaded and the condition settled while `opening` is still true,
// then the flag falls and the statistic runs. Clearing the flag earlier would let the root's
// selection compute before the user had given a condition.
void TXBAnalyzeForm::FormShow() {
    TXBDForm::FormShow();
    EnableButton(button_analyze, Rights.AddRight);
    DBGrid1->LayoutUserId = UserId;
    LoadRoot(*XBTreeView);
    // Set directly as well, so the starting node does not depend on the tree's change event.
    currentNode = XBTreeView->Root();
    if (FindFormDialog->ExecuteFindDialog()) {
        FindCondition = FindFormDialog->GetFindAllData() ? TFindCondition() : FindFormDialog->FindCondition();
        QString display;
        FindFormDialog->GetFindDisplayText(display);
        ShowFindText(display);
    } else {
        // Cancelling does not skip the computation below; the descendant sets a condition here,
        // and RunStatistic still runs with it.
        OpeningFindCancelled();
    }
    opening = false;
    RunStatistic();
}

void TXBAnalyzeForm::ShowFindText(const QString& display) {
    SetConditionText(QStringLiteral("查找条件：") + display);
}

void TXBAnalyzeForm::SetConditionText(const QString& text) {
    XB3DLabel1->SetCaption(text);
    list.Arrange();
}

void TXBAnalyzeForm::SetConditionWidth(int width) {
    // The width is stored in the layout, so it also holds for each later Arrange, such as the one
    // after a resize.
    list.ConditionWidth = width;
    list.Arrange();
}

void TXBAnalyzeForm::resizeEvent(QResizeEvent* e) {
    TXBDForm::resizeEvent(e);
    list.Arrange();
}

// With no node the old rows are closed rather than left standing under a selection that no longer
// exists.
void TXBAnalyzeForm::treeChange(QTreeWidgetItem* node) {
    currentNode = node;
    if (!node) {
        Query->XBQueryClose();
        currentCode = kRoot;
        return;
    }
    currentCode = node == XBTreeView->Root() ? kRoot : XBTreeView->GetTreeNodeID(node);
    if (!opening) RunStatistic();
}

void TXBAnalyzeForm::button_findClick(QObject*) {
    // A cancelled dialog leaves the condition, sort order and rows untouched.
    if (!FindFormDialog->ExecuteFindDialog()) return;
    FindCondition = FindFormDialog->GetFindAllData() ? TFindCondition() : FindFormDialog->FindCondition();
    QString display;
    FindFormDialog->GetFindDisplayText(display);
    ShowFindText(display);
    if (FindResetsOrder()) OrderByText.clear();
    // Must precede RunStatistic: a descendant that keeps results per node drops them here, or it
    // would show rows computed under the old condition.
    FindChanged();
    RunStatistic();
}

namespace {
// Also accepts a null query, so the four moves can pass NavQuery as it is.
bool hasRows(TXBQuery* q) {
    return q && q->Active() && !q->IsEmpty();
}
} // namespace

void TXBAnalyzeForm::button_FirstClick(QObject*) {
    if (hasRows(NavQuery)) NavQuery->First();
}

void TXBAnalyzeForm::button_LastClick(QObject*) {
    if (hasRows(NavQuery)) NavQuery->Last();
}

void TXBAnalyzeForm::button_PriorClick(QObject* Sender) {
    if (hasRows(NavQuery)) TXBDForm::button_PriorClick(Sender);
}

void TXBAnalyzeForm::button_nextClick(QObject* Sender) {
    if (hasRows(NavQuery)) TXBDForm::button_nextClick(Sender);
}

// For example "(X = :FIND1)" and "(Y = :FIND1)" become "(X = :FIND1) AND (Y = :FIND2)", with a's
// values ahead of b's. The separator is added only when both sides have text.
TFindCondition TXBAnalyzeForm::Joined(const TFindCondition& a, const TFindCondition& b) {
    TFindCondition c = a;
    if (!a.IsEmpty() && !b.IsEmpty()) c.Text += QStringLiteral(" AND ");
    c.Append(b);
    return c;
}

TFindCondition TXBAnalyzeForm::RegionCondition(const QString& alias) const {
    TFindCondition c;
    const int level = CurrentLevel();
    // The number passed on grows by three per level: 3 at level 1, 6 at level 2.
    // ClientCodeCondition returns the text and fills c.Params, and numbering from 1 makes the
    // result fit for Joined.
    if (level > 0 && IsPlainTreeCode(currentCode))
        c.Text = NumberPlaceholders(
            ClientCodeCondition(alias, QStringLiteral("CLIENT_REGION_ID"), currentCode, 3 * level, c.Params),
            1);
    return c;
}

void TXBAnalyzeForm::OpenStatistic(TXBQuery& query, TXBNDBGrid& grid, const QString& sql,
                                   const TFindCondition& where) {
    grid.setUpdatesEnabled(false);
    // The guard returns false when a step fails, so painting is switched on again in either case
    // and the columns are rebuilt only for an open query.
    const bool opened = ui::guarded([&] {
        query.XBQueryClose();
        query.SetSQL(sql);
        BindFindParams(query, where);
        query.XBQueryOpen();
    });
    grid.setUpdatesEnabled(true);
    if (opened && query.Active()) {
        grid.ClearColumnsBuilt();
        grid.BuildGridColumns();
    }
}

void TXBAnalyzeForm::InstallOrderFindPickers() {
    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& fieldName,
                                         QVariantList& params) {
        ui::guarded([&] {
            const QString column = fieldName.toUpper();
            const QString caption = ServerFieldCaption.value(column);
            if (column == QLatin1String("CLIENT_PHONE")) {
                FindInputPhoneCondition(value, id, params, QStringLiteral("B"));
            } else if (column.startsWith(QLatin1String("SERVER_TEXT_FIELD"))) {
                bool number = false;
                // The prefix is 17 characters long, so "SERVER_TEXT_FIELD7" gives 7. A suffix that
                // is not a number, or lies outside 1 to 12, opens no picker.
                const int n = column.mid(17).toInt(&number);
                if (number && n >= 1 && n <= 12) FindPickServerTextField(n, value, id, caption);
            } else if (column == QLatin1String("SERVER_EMPLOYEE_NAME")) {
                // The member is destroyed before the QWidget base deletes its children, so a
                // picker parented to this window is still deleted only once.
                if (!employeePicker) employeePicker = std::make_unique<TSelectEmployeeForm>(this);
                PickEmployeeName(employeePicker.get(), value, id);
            } else if (column == QLatin1String("ENDPRODUCT_NAME")) {
                FindPickEndproductName(value, id, caption);
            } else if (column == QLatin1String("ENDPRODUCT_STANDARD")) {
                FindPickEndproductStandard(value, id, caption);
            }
        });
    };
}

void TXBAnalyzeForm::InstallPartFindPicker() {
    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& fieldName, QVariantList&) {
        ui::guarded([&] {
            const QString column = fieldName.toUpper();
            if (column == QLatin1String("ADJUNCT_NAME")) {
                if (!partPicker) partPicker = std::make_unique<TSelectAdjunctEditForm>(this);
                PickAdjunctName(partPicker.get(), value, id);
            } else if (column == QLatin1String("ENDPRODUCT_NAME")) {
                if (!productPicker) productPicker = std::make_unique<TSelectEndproductEditForm>(this);
                PickEndproductName(productPicker.get(), value, id);
            }
        });
    };
}

void TXBAnalyzeForm::PrintStatistic(const QString& printIndex, const TPrintChoice& given, TXBNDBGrid* grid,
                                    const QString& footerLabel) {
    TPrintChoice choice = given;
    choice.ExportFooter.clear();
    // ExportFooter is rebuilt with one entry per export field, in the same order. Without a grid
    // the loop has nothing to walk and the footer stays empty.
    for (const TExcelFieldName& f : grid ? choice.ExportFields : TExcelFieldArray()) {
        // The footer list is empty only at the first field, so the label lands there. Fields
        // CLIENT_NAME, VISIT_NUMBER and SUM_MONEY give the label, then the two footer texts read
        // from the grid.
        QString footer = choice.ExportFooter.empty() ? footerLabel : QString();
        if (f.FieldName.contains(QLatin1String("_MONEY")) || f.FieldName.contains(QLatin1String("_NUMBER")))
            GetFooterSumText(grid, f.FieldName, footer);
        choice.ExportFooter.push_back({footer, QString()});
    }
    ShowPrintChoice(printIndex, choice, this);
}

void TXBAnalyzeForm::UseStatisticsColours(std::initializer_list<TDBGridEh*> grids) {
    // A TColor holds blue, green, red from high to low byte, so 0x00E2FCF8 is red F8, green FC,
    // blue E2. Reading it as RGB would swap red and blue.
    SetBackgroundColor(list.LeftPanel, colorFromTColor(0x00E2FCF8));
    for (TDBGridEh* g : grids) {
        g->SetColor(colorFromTColor(0x00FF97CB));
        g->SetFixedColor(colorFromTColor(0x00FFC246));
        g->SetFooterColor(Qt::yellow);
    }
}
