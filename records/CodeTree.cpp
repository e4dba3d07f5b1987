#include "records/CodeTree.h"

#include "controls/XBTreeView.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QRegularExpression>

namespace {
struct Node {
    QString code, name, note;
};

void appendOutline(const QHash<QString, QList<Node>>& children, const QString& parent, const QString& indent,
                   bool numbered, int depth, QList<TOutlineRow>& out) {
    const QList<Node> siblings = children.value(parent);
    // A damaged table (a node below itself) ends at the deepest level a tree can have.
    if (siblings.isEmpty() || depth > CodeTreeMaxLevel) return;
    const int digits = int(QString::number(siblings.size()).size());
    for (int i = 0; i < siblings.size(); ++i) {
        const Node& n = siblings[i];
        QString name = indent;
        if (numbered) name += QString::number(i + 1) + QLatin1Char('.') + OutlinePad(digits, i + 1);
        out.append({name + n.name, n.note});
        appendOutline(children, n.code, indent + QStringLiteral("  "), numbered, depth + 1, out);
    }
}
} // namespace

int CodeTreeLevel(const TCodeTreeKind& kind, const QString& code) {
    return code.isEmpty() || code == kind.RootCode ? 0 : int(code.size() / 3);
}

bool IsPlainTreeCode(const QString& code) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    return plain.match(code).hasMatch();
}

void SetCodeTreeLevelSources(TXBTreeView& tree, const TCodeTreeKind& kind, QTreeWidgetItem* node) {
    const QString children = QStringLiteral("SELECT %1,%2,ORDER_ID FROM %3 WHERE PRIOR_ID = ")
                                 .arg(kind.CodeColumn, kind.NameColumn, kind.TableName);
    tree.SetTreeLevelSource(0, children, QStringLiteral("ORDER BY ORDER_ID"), QStringLiteral("C"), QString(),
                            0);
    if (TXBTreeView::NodeLevel(node) < CodeTreeMaxLevel)
        tree.SetTreeLevelSource(
            1,
            QStringLiteral("SELECT Count(%1) FROM %2 WHERE PRIOR_ID = ").arg(kind.CodeColumn, kind.TableName),
            QString(), QStringLiteral("C"), QString(), 0);
    else
        tree.SetTreeLevelSource(1, QString(), QString(), QString(), QString(), 0);
}

QString OutlinePad(int digits, int i) {
    if (digits == 2) return i < 10 ? QStringLiteral(" ") : QString();
    if (digits == 3) return i < 10 ? QStringLiteral("  ") : i < 100 ? QStringLiteral(" ") : QString();
    return {};
}

QList<TOutlineRow> CodeTreeOutline(const TCodeTreeKind& kind, const QString& code, bool numbered) {
    // One statement reads the tree; the outline is walked in memory.
    const std::unique_ptr<TQuery> q = OpenSql(
        db::ServerDatabaseName, QStringLiteral("SELECT %1, PRIOR_ID, %2, NOTE FROM %3 ORDER BY ORDER_ID, %1")
                                    .arg(kind.CodeColumn, kind.NameColumn, kind.TableName));
    QHash<QString, QList<Node>> children;
    Node self;
    bool found = false;
    for (q->First(); !q->Eof(); q->Next()) {
        Node n{q->Fields(0)->AsString(), q->Fields(2)->AsString(), q->Fields(3)->AsString()};
        if (n.code == code) {
            self = n;
            found = true;
        }
        children[q->Fields(1)->AsString()].append(n);
    }
    QList<TOutlineRow> out;
    if (CodeTreeLevel(kind, code) == 0) {
        appendOutline(children, kind.RootCode, QString(), numbered, 1, out);
        return out;
    }
    if (!found) return out;
    out.append({self.name, self.note});
    appendOutline(children, code, QStringLiteral("  "), numbered, CodeTreeLevel(kind, code) + 1, out);
    return out;
}
