#pragma once
// Code trees (client regions, and the department, product-type and part-type trees that follow the
// same editor): what one tree is, the levels of its codes, and the outline its list prints. A
// node's code is its parent's code followed by three digits; the root code has no row.
#include <QList>
#include <QString>

class QTreeWidgetItem;
class TXBTreeView;

// One tree as its editor window shows and writes it.
struct TCodeTreeKind {
    QString TableName;  // "XB_CLIENT_REGION_TABLE"
    QString CodeColumn; // "CLIENT_REGION_ID"
    QString NameColumn; // "CLIENT_REGION_NAME"
    QString RootCode = QStringLiteral("G001");
    QString RootCaption; // "客户区域"

    // The editor window.
    QString FormName;      // "ClientRegionForm"
    QString WindowCaption; // "客户区域资料录入编辑窗口"
    QString ComposeName;   // rights: program group and program
    QString ProgramName;
    int HelpTopic = 7;
    QString NameCaption;       // descriptor caption of the name ("客户区域")
    QString NameBoxCaption;    // label of the name box ("区域名称")
    QString OrderCaption;      // descriptor caption of ORDER_ID ("记录编号")
    QString LevelLimitMessage; // adding under a fourth-level node
    QString ChildrenMessage;   // deleting a node with children
    // Rows elsewhere that keep a node: a count over :CODE (the node's code) and the refusal.
    struct UseGuard {
        QString CountSql;
        QString Message;
    };
    QList<UseGuard> UseGuards;
    bool CanPrint = true;
    QString PrintTitle; // "客户区域列表"
};

inline constexpr int CodeTreeMaxLevel = 4;
// The level of a code: 0 for the root (or an empty code), else its length / 3.
int CodeTreeLevel(const TCodeTreeKind& kind, const QString& code);
// Letters and digits only: a code that may be written into a statement as text.
bool IsPlainTreeCode(const QString& code);

// Sets the tree's two statements before `node` opens: its children in ORDER_ID order, and for the
// root and levels 1 to 3 the count that decides whether each child shows "+"; a fourth-level
// node's children are not counted.
void SetCodeTreeLevelSources(TXBTreeView& tree, const TCodeTreeKind& kind, QTreeWidgetItem* node);

// One row of the printed outline.
struct TOutlineRow {
    QString Name;
    QString Note;
};
// Blanks after an outline number i among siblings whose count has `digits` decimal digits, so
// that the names of siblings start in one column.
QString OutlinePad(int digits, int i);
// The outline under `code`: for the root the whole tree from its first level, unindented; for a
// node its own row first, then its subtree indented by two blanks. Every deeper level adds two
// blanks; with `numbered` each name follows its number among its siblings ("1." and the pad).
// Siblings in ascending ORDER_ID. Failures throw EDatabaseError.
QList<TOutlineRow> CodeTreeOutline(const TCodeTreeKind& kind, const QString& code, bool numbered);
