/*
 * Turns the description of one code tree into the pieces an editor and a printout need. The first
 * functions build column descriptors, uniqueness checks and append defaults for a row query;
 * others prepare the tree control's statements and recognise a node whose children are not loaded.
 * The outline reads the whole table with one statement, groups the rows by parent code and walks
 * them recursively from the requested node, so the number of statements does not grow with depth.
 */
#include "records/CodeTree.h"

#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {
const QString kOrderColumn = QStringLiteral("ORDER_ID");
const QString kParentColumn = QStringLiteral("PRIOR_ID");

// The last flag marks a column as required; the note and the stamps may stay empty.
TFieldsData stamp(const char* column, const char* caption, const char* type) {
    return FieldsDataOf(QLatin1String(column), QString::fromUtf8(caption), QLatin1String(type), {}, true,
                        false);
}
} // namespace

TFieldsDataArray CodeTreeRowFields(const TCodeTreeKind& kind) {
    TFieldsDataArray fields = {
        FieldsDataOf(kOrderColumn, kind.OrderCaption, QStringLiteral("C"), {}, true, true),
        FieldsDataOf(kind.CodeColumn, QStringLiteral("记录编号"), QStringLiteral("C"), {}, true,
                     kind.CodeRequired),
        FieldsDataOf(kind.NameColumn, kind.NameCaption, QStringLiteral("C"), {}, true, true)};
    fields.insert(fields.end(), kind.ExtraFields.begin(), kind.ExtraFields.end());
    for (const TFieldsData& f : {stamp("NOTE", "备注", "C"), stamp("CREATE_NAME", "建档人员", "C"),
                                 stamp("CREATE_DATE", "建档日期", "D"), stamp("EDIT_NAME", "修改人员", "C"),
                                 stamp("EDIT_DATE", "修改日期", "D")})
        fields.push_back(f);
    return fields;
}

TCheckDataArray CodeTreeRowChecks(const TCodeTreeKind& kind) {
    const QString select = QStringLiteral("SELECT %1 FROM ") + kind.TableName + QStringLiteral(" WHERE ");
    // Parent and order number are compared together, so the same number may occur under different
    // parents. The editor gives this check its focus control by position, so it must stay first in
    // the result.
    TCheckData siblings;
    siblings.Fields[0] = {kParentColumn, kParentColumn, {}, {}, QStringLiteral("C")};
    siblings.Fields[1] = {kOrderColumn, kOrderColumn, {}, {}, QStringLiteral("N")};
    siblings.KeyField = kOrderColumn;
    siblings.SelectSql = select.arg(kOrderColumn);
    siblings.MustBeNew = true;
    siblings.Message = QStringLiteral("序号重复");
    TCheckData code;
    code.Fields[0] = {kind.CodeColumn, kind.CodeColumn, {}, {}, QStringLiteral("C")};
    code.KeyField = kind.CodeColumn;
    code.SelectSql = select.arg(kind.CodeColumn);
    code.MustBeNew = true;
    code.Message = QStringLiteral("纪录编号重复");
    return {siblings, code};
}

// A positional code counts on from the largest among the parent's children (prefix: its code),
// a timestamp code is the time of the append; the order number counts on among the children.
// The code is one of the tree's own, written into the condition.
TInsertDataArray CodeTreeInsertDefaults(const TCodeTreeKind& kind, const QString& parentCode) {
    // A parent code with other characters than letters and digits is replaced by an empty one,
    // because the text goes into the statement unbound.
    const QString condition = QStringLiteral("  PRIOR_ID = '") +
                              (IsPlainTreeCode(parentCode) ? parentCode : QString()) + QLatin1Char('\'');
    TInsertData code, order;
    code.FieldName = kind.CodeColumn;
    if (kind.Codes == TCodeTreeCodes::Timestamp) {
        code.Kind = QStringLiteral("T");
        code.Width = 12;
    } else {
        // Three digits follow the prefix: under parent 002 with 002004 as its largest child the
        // next code is 002005. Directly under the root the prefix is empty, so the codes there are
        // the three digits alone.
        code.Kind = QStringLiteral("C");
        code.Width = 3;
        code.Prefix = parentCode == kind.RootCode ? QString() : parentCode;
        code.Condition = condition;
    }
    order.FieldName = kOrderColumn;
    order.Kind = QStringLiteral("C");
    order.Condition = condition;
    // The order matters to callers: the editor keeps entries 1 and 2, creator and creation date,
    // by index.
    return {code, FixedInsertData(QStringLiteral("CREATE_NAME"), UserName),
            FixedInsertData(QStringLiteral("CREATE_DATE"), Today), order};
}

bool CodeTreeChildrenUnloaded(const TXBTreeView& tree, QTreeWidgetItem* node) {
    // A real node called temp has an identifier and so is not taken for the mark.
    return node->childCount() == 1 && node->child(0)->text(0) == QLatin1String("temp") &&
           tree.GetTreeNodeID(node->child(0)).isEmpty();
}

namespace {
struct Node {
    QString code, name;
    QStringList values;
};

// A damaged table (a node below itself) is walked once: `seen` holds the nodes already listed.
void appendOutline(const QHash<QString, QList<Node>>& children, const QString& parent, const QString& indent,
                   bool numbered, QSet<QString>& seen, QList<TOutlineRow>& out) {
    const QList<Node> siblings = children.value(parent);
    const int digits = int(QString::number(siblings.size()).size());
    for (int i = 0; i < siblings.size(); ++i) {
        const Node& n = siblings[i];
        // A skipped row still uses up its number, since the number is the position in the list.
        if (seen.contains(n.code)) continue;
        seen.insert(n.code);
        QString name = indent;
        // Of 12 siblings the first is written as 1. with one blank after it and the twelfth as 12.
        // with none.
        if (numbered) name += QString::number(i + 1) + QLatin1Char('.') + OutlinePad(digits, i + 1);
        out.append({name + n.name, n.values});
        appendOutline(children, n.code, indent + QStringLiteral("  "), numbered, seen, out);
    }
}
} // namespace

QList<TCodeTreeBox> TCodeTreeKind::NodePanelBoxes() const {
    if (!NodeBoxes.isEmpty()) return NodeBoxes;
    return {{QStringLiteral("ORDER_ID"), QStringLiteral("序号"), 0, 80},
            {NameColumn, NameBoxCaption},
            {QStringLiteral("NOTE"), QStringLiteral("备注")}};
}

TCodeTreeSource TCodeTreeKind::PickSource(const QString& windowCaption, const QString& nodeMessage) const {
    return {TableName,   CodeColumn, NameColumn, RootCaption, windowCaption,
            nodeMessage, MarkLevels, false,      true};
}

bool IsPlainTreeCode(const QString& code) {
    // The plus sign makes an empty code fail the test.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    return plain.match(code).hasMatch();
}

void SetCodeTreeLevelSources(TXBTreeView& tree, const TCodeTreeKind& kind, QTreeWidgetItem* node) {
    SetCodeTreeChildSources(tree, kind.TableName, kind.CodeColumn, kind.NameColumn, kind.MarkLevels, node);
}

QString OutlinePad(int digits, int i) {
    if (digits == 2) return i < 10 ? QStringLiteral(" ") : QString();
    // With three digits 7 gets two blanks, 42 gets one and 150 none.
    if (digits == 3) return i < 10 ? QStringLiteral("  ") : i < 100 ? QStringLiteral(" ") : QString();
    return {};
}

QList<TOutlineRow> CodeTreeOutline(const TCodeTreeKind& kind, const QString& code, bool numbered) {
    // One statement reads the tree; the outline is walked in memory.
    const std::unique_ptr<TQuery> q =
        OpenSql(db::ServerDatabaseName,
                QStringLiteral("SELECT %1, PRIOR_ID, %2, %4 FROM %3 ORDER BY ORDER_ID, %1")
                    .arg(kind.CodeColumn, kind.NameColumn, kind.TableName, kind.OutlineColumns.join(u',')));
    // Rows arrive by ORDER_ID, then code, so each list is already in printing order.
    QHash<QString, QList<Node>> children;
    Node self;
    bool found = false;
    for (q->First(); !q->Eof(); q->Next()) {
        Node n{q->Fields(0)->AsString(), q->Fields(2)->AsString(), {}};
        for (int i = 0; i < kind.OutlineColumns.size(); ++i)
            n.values << q->Fields(3 + i)->AsString();
        if (n.code == code) {
            self = n;
            found = true;
        }
        children[q->Fields(1)->AsString()].append(n);
    }
    QList<TOutlineRow> out;
    // Starting with the requested code stops a loop in the table from listing it again below
    // itself.
    QSet<QString> seen{code};
    if (code.isEmpty() || code == kind.RootCode) {
        appendOutline(children, kind.RootCode, QString(), numbered, seen, out);
        return out;
    }
    // A code without a row gives an empty outline.
    if (!found) return out;
    // The node's own row carries no number even when numbering is on.
    out.append({self.name, self.values});
    appendOutline(children, code, QStringLiteral("  "), numbered, seen, out);
    return out;
}
