#include "records/CodeTree.h"

#include "controls/XBTreeView.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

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
        if (seen.contains(n.code)) continue;
        seen.insert(n.code);
        QString name = indent;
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
    return {TableName, CodeColumn, NameColumn, RootCaption, windowCaption, nodeMessage, MarkLevels, false};
}

bool IsPlainTreeCode(const QString& code) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    return plain.match(code).hasMatch();
}

void SetCodeTreeLevelSources(TXBTreeView& tree, const TCodeTreeKind& kind, QTreeWidgetItem* node) {
    SetCodeTreeChildSources(tree, kind.TableName, kind.CodeColumn, kind.NameColumn, kind.MarkLevels, node);
}

QString OutlinePad(int digits, int i) {
    if (digits == 2) return i < 10 ? QStringLiteral(" ") : QString();
    if (digits == 3) return i < 10 ? QStringLiteral("  ") : i < 100 ? QStringLiteral(" ") : QString();
    return {};
}

QList<TOutlineRow> CodeTreeOutline(const TCodeTreeKind& kind, const QString& code, bool numbered) {
    // One statement reads the tree; the outline is walked in memory.
    const std::unique_ptr<TQuery> q =
        OpenSql(db::ServerDatabaseName,
                QStringLiteral("SELECT %1, PRIOR_ID, %2, %4 FROM %3 ORDER BY ORDER_ID, %1")
                    .arg(kind.CodeColumn, kind.NameColumn, kind.TableName, kind.OutlineColumns.join(u',')));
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
    QSet<QString> seen{code};
    if (code.isEmpty() || code == kind.RootCode) {
        appendOutline(children, kind.RootCode, QString(), numbered, seen, out);
        return out;
    }
    if (!found) return out;
    out.append({self.name, self.values});
    appendOutline(children, code, QStringLiteral("  "), numbered, seen, out);
    return out;
}
