#pragma once
// Code trees (client regions, departments, product types and part types): what one tree is as
// its editor shows and writes it, and the outline its list prints. Siblings follow ORDER_ID. A
// positional code is its parent's code followed by three digits; a timestamp code is the time of
// the append, whatever the level. The root code has no row, except where the tree's root is a
// real row (the company above the departments).
#include "controls/CodeTreePickForm.h"
#include "core/QueryDescriptors.h"
#include "core/XBExcel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QTreeWidgetItem;
class TXBTreeView;

enum class TCodeTreeCodes : quint8 {
    Positional, // parent's code + three digits, one more than the largest sibling's
    Timestamp,  // "yymmddhhnnss" of the append
};

// One edit box of the editor's panels: column, label, typed length limit (GBK bytes, 0: the
// field's width) and width; `SameRow` puts it right of the box before it.
struct TCodeTreeBox {
    QString Column;
    QString Caption;
    int MaxLength = 0;
    int Width = 250;
    bool SameRow = false;
};

// One tree as its editor window shows and writes it.
struct TCodeTreeKind {
    QString TableName;  // "XB_CLIENT_REGION_TABLE"
    QString CodeColumn; // "CLIENT_REGION_ID"
    QString NameColumn; // "CLIENT_REGION_NAME"
    QString RootCode = QStringLiteral("G001");
    QString RootCaption; // "客户区域"
    TCodeTreeCodes Codes = TCodeTreeCodes::Positional;
    // Nodes above this level count their children for "+"; 0: every level does.
    int MarkLevels = 4;

    // A real root: the root code's own row, whose parent code is RootParent, is shown and edited
    // in a panel of its own (RootBoxes). Its caption is the program's company name when set.
    bool RealRoot = false;
    QString RootParent;
    QList<TCodeTreeBox> RootBoxes;
    QString RootPanelCaption; // "公司资料"
    // After a save while the root is selected: the root panel's name as now loaded.
    std::function<void(const QString& rootName)> RootNameSaved;

    // The editor window.
    QString FormName;      // "ClientRegionForm"
    QString WindowCaption; // "客户区域资料录入编辑窗口"
    QString ComposeName;   // rights: program group and program
    QString ProgramName;
    int HelpTopic = 7;
    QString NameCaption;    // descriptor caption of the name ("客户区域")
    QString NameBoxCaption; // label of the name box ("区域名称")
    QString OrderCaption;   // descriptor caption of ORDER_ID ("记录编号")
    bool CodeRequired = false;
    // Descriptors of further columns, between the name and NOTE.
    TFieldsDataArray ExtraFields;
    // The node panel; empty: "序号" (ORDER_ID), the name box and "备注" (NOTE).
    QList<TCodeTreeBox> NodeBoxes;
    QString NodePanelCaption;  // "部门资料"
    QString LevelLimitMessage; // adding under a fourth-level node
    QString ChildrenMessage;   // deleting a node with children
    // Rows elsewhere that keep a node: a count over :CODE (the node's code) and the refusal. A
    // guard over a table that does not exist yet keeps nothing.
    struct UseGuard {
        QString Table;
        QString CountSql;
        QString Message;
    };
    QList<UseGuard> UseGuards;
    bool CanPrint = true;
    QString PrintTitle; // "客户区域列表"
    // Columns each outline row carries after the name; the first one is printed beside it.
    QStringList OutlineColumns = {QStringLiteral("NOTE")};
    QString PrintNameCaption;  // "区域名称"
    QString PrintValueCaption; // "备注"
    // The preview's Excel columns (outline columns); empty: the name and the printed value.
    TExcelFieldArray ExportFields;
    // The preview closes with the editor (else it stays until it is closed itself).
    bool PreviewClosesWithWindow = false;

    // The node boxes in use (NodeBoxes or the default three).
    QList<TCodeTreeBox> NodePanelBoxes() const;
    // The tree as a picker shows it, in the middle of the screen.
    TCodeTreeSource PickSource(const QString& windowCaption, const QString& nodeMessage) const;
};

inline constexpr int CodeTreeMaxLevel = 4;
// Letters and digits only: a code that may be written into a statement as text.
bool IsPlainTreeCode(const QString& code);

// How a tree's row query writes one node: the descriptors of its columns; the checks that refuse
// an order number a sibling has ("序号重复") and a code taken ("纪录编号重复"), each renumbering
// its column first; the append defaults of a child of `parentCode` (code, CREATE_NAME,
// CREATE_DATE, ORDER_ID, in this order).
TFieldsDataArray CodeTreeRowFields(const TCodeTreeKind& kind);
TCheckDataArray CodeTreeRowChecks(const TCodeTreeKind& kind);
TInsertDataArray CodeTreeInsertDefaults(const TCodeTreeKind& kind, const QString& parentCode);
// The node's children wait behind the "temp" mark: a child added now shows when it is opened.
bool CodeTreeChildrenUnloaded(const TXBTreeView& tree, QTreeWidgetItem* node);

// Sets the tree's two statements before `node` opens: its children in ORDER_ID order, and the
// count that decides whether each child shows "+" for nodes above the kind's MarkLevels.
void SetCodeTreeLevelSources(TXBTreeView& tree, const TCodeTreeKind& kind, QTreeWidgetItem* node);

// One row of the printed outline: the indented (and numbered) name and the kind's
// OutlineColumns.
struct TOutlineRow {
    QString Name;
    QStringList Values;
};
// Blanks after an outline number i among siblings whose count has `digits` decimal digits, so
// that the names of siblings start in one column.
QString OutlinePad(int digits, int i);
// The outline under `code`: for the root the whole tree from its first level, unindented; for a
// node its own row first, then its subtree indented by two blanks. Every deeper level adds two
// blanks; with `numbered` each name follows its number among its siblings ("1." and the pad).
// Siblings in ascending ORDER_ID. Failures throw EDatabaseError.
QList<TOutlineRow> CodeTreeOutline(const TCodeTreeKind& kind, const QString& code, bool numbered);
