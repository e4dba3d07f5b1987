// The dispatch management window's statements against those it ran before: every region node of a
// tree with codes of every level (codes ending in the highest digit and letter among them, and
// client codes that no node has) lists the rows, in their order, that the prefix test alone
// listed; a find on client columns only is led by the client table and lists what the plain
// statement listed; a find that names an order column keeps the plain statement.
#include "controls/RadioGroup.h"
#include "controls/SelectItemForm.h"
#include "controls/XBTreeView.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/ServerQuery.h"
#include "dispatchviews/ClientServerForm.h"
#include "dispatchviews/ServerListColumns.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "tests/dispatchviews/DispatchListFixture.h"
#include "tests/support/StatementLog.h"
#include "tests/support/WidgetEvents.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Region nodes: code, parent, name.
const char* const kRegions[][3] = {
    {"001", "G001", "北京"},         {"001001", "001", "海淀"}, {"001001001", "001001", "中关村"},
    {"001001009", "001001", "上地"}, {"001009", "001", "朝阳"}, {"001999", "001", "顺义"},
    {"009", "G001", "上海"},         {"009009", "009", "浦东"}, {"00z", "G001", "天津"},
    {"00z00z", "00z", "河西"},       {"999", "G001", "重庆"},   {"999999", "999", "渝中"},
};
// Client region codes: the nodes' and others beside and below them.
const char* const kClientRegions[] = {"001",    "001001", "001001001", "001001009", "001001005", "001009",
                                      "001999", "0019",   "0010",      "00100",     "009",       "009009",
                                      "009999", "00:",    "00z",       "00z00z",    "00z00{",    "00{",
                                      "01",     "0",      "999",       "999999",    "9999",      "99:"};

class ServerListStatements : public DispatchListTest {
protected:
    ServerListStatements() {
        plainDictionary();
        for (const auto& r : kRegions)
            t.db().Execute(
                "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, "
                "ORDER_ID) VALUES (?, ?, ?, 1)",
                {r[0], r[1], r[2]});
        // Three orders a client, numbered against the clients' order; names repeat across regions.
        int n = 0;
        for (const char* region : kClientRegions) {
            const QString id = QStringLiteral("C%1").arg(n, 3, 10, QLatin1Char('0'));
            client(id, QStringLiteral("K%1").arg(99 - n, 3, 10, QLatin1Char('0')),
                   QStringLiteral("客户%1").arg(n % 5), region);
            for (int k = 0; k < 3; ++k)
                order(QStringLiteral("A%1%2").arg(n, 3, 10, QLatin1Char('0')).arg(k), id,
                      QStringLiteral("P%1").arg((n * 7 + k * 31) % 100, 3, 10, QLatin1Char('0')),
                      k == 1 ? QStringLiteral("未派工") : QStringLiteral("已派工"));
            ++n;
        }
        client("C900", "K900", "客户9", QString()); // no region
        order("A900", "C900", "P900");
    }
    ~ServerListStatements() override {
        if (form) form->close();
        delete form;
    }
    void open() {
        answerFindNext(true);
        form = new TClientServerForm;
        showActive(form);
    }
    TXBTreeView& tree() { return *form->XBTreeView; }
    // The node of `code`, its ancestors expanded (three characters a level).
    QTreeWidgetItem* node(const QString& code) {
        QTreeWidgetItem* item = tree().Root();
        for (int n = 3; n <= code.size() && item; n += 3) {
            tree().expandItem(item);
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < item->childCount(); ++i)
                if (tree().GetTreeNodeID(item->child(i)) == code.left(n)) next = item->child(i);
            item = next;
        }
        return item;
    }
    void select(QTreeWidgetItem* item) {
        tree().scrollToItem(item);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(item).center());
    }
    // SERVER_ID of the rows the plain statement lists under `where`, its values bound as :FINDn, in the
    // window's order.
    QStringList before(const QString& where, const QVariantList& values, const QString& field = "SERVER_ID") {
        TQuery q;
        q.SetSQL(ServerOrderSelectSql + " AND " + where + form->OrderByText);
        for (int i = 0; i < values.size(); ++i)
            q.ParamByName(QStringLiteral("FIND%1").arg(i + 1))->SetValue(values[i]);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName(field)->AsString();
        return out;
    }
    QStringList listed() { return DispatchListTest::listed(form->Query); }
    // The find button, its dialog answered with one condition "<caption>" "<relation>" "<text>".
    void find(const QString& caption, const QString& relation, const QString& text) {
        pushScript([=](ui::TForm* f) {
            if (auto* lines = f->findChild<QListWidget*>("ListBox1"); lines && lines->count() > 0) {
                lines->setCurrentRow(0);
                clickNamed(f, "ClearButton");
            }
            const auto choose = [f](const char* name, const QString& item) {
                auto* box = f->findChild<QComboBox*>(QLatin1String(name));
                const int i = box->findText(item);
                EXPECT_GE(i, 0) << item.toStdString();
                box->setCurrentIndex(i);
                emit box->activated(i);
            };
            choose("ComboBox1", caption);
            choose("ComboBox2", relation);
            f->findChild<QLineEdit*>("TextEdit")->setText(text);
            clickNamed(f, "DownButton");
            clickNamed(f, "SureButton");
            return -1;
        });
        clickButton(form->button_find);
    }
    QPointer<TClientServerForm> form;
};

TEST_F(ServerListStatements, EveryRegionNodeListsTheRowsOfThePrefixTestInTheirOrder) {
    open();
    // The window's order by the client number (a client's orders tie), then its default order.
    for (const QString order : {QString(), ServerListDefaultOrder}) {
        if (!order.isEmpty()) form->OrderByText = order;
        SCOPED_TRACE(form->OrderByText.toStdString());
        for (const auto& r : kRegions) {
            const QString code = r[0];
            SCOPED_TRACE(code.toStdString());
            QTreeWidgetItem* item = node(code);
            ASSERT_NE(item, nullptr);
            select(tree().Root());
            StatementLog log(t.db());
            select(item);
            const QStringList statements = log.matching("FROM XB_CLIENT_SERVER_TABLE A");
            ASSERT_EQ(statements.size(), 1);
            EXPECT_TRUE(statements[0].contains(
                "B.CLIENT_RECORD_ID IN (SELECT B.CLIENT_RECORD_ID FROM XB_CLIENT_TABLE "
                "B WHERE (B.CLIENT_REGION_ID >= "))
                << statements[0].toStdString();
            EXPECT_FALSE(statements[0].contains("'" + code + "'")); // bound
            const QString prefix = QStringLiteral(" SUBSTRING(B.CLIENT_REGION_ID FROM 1  FOR  %1) = :FIND1")
                                       .arg(3 * TXBTreeView::NodeLevel(item));
            const QStringList expected = before(prefix, {code});
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(listed(), expected);
        }
    }
}

// Rows that tie under the chosen order (a client's orders, orders of one sale date or of one
// address) keep the order they had: the clients are visited in their key order.
TEST_F(ServerListStatements, UnderEverySortChoiceTheRowsKeepTheirOrderTiesIncluded) {
    t.exec("DELETE FROM SYS_CLIENT_SERVER_FIELD_TABLE");
    SeedServerFieldTable(); // the default dictionary's four sort choices
    for (int choice = 0; choice < 4; ++choice) {
        SCOPED_TRACE(choice);
        answerFindNext(true);
        pushScript([choice](ui::TForm* f) {
            auto* sort = dynamic_cast<TSelectItemForm*>(f);
            EXPECT_NE(sort, nullptr);
            if (!sort) return int(ui::mrCancel);
            sort->RadioGroup()->SetItemIndex(choice);
            clickButton(sort->Button_ok());
            return -1;
        });
        delete form;
        form = new TClientServerForm;
        showActive(form);
        ASSERT_TRUE(form->OrderByText.startsWith(" ORDER BY ")) << form->OrderByText.toStdString();
        for (const char* code : {"001", "001001", "009", "00z", "999"}) {
            SCOPED_TRACE(code);
            select(node(code));
            EXPECT_EQ(listed(),
                      before(QStringLiteral(" SUBSTRING(B.CLIENT_REGION_ID FROM 1  FOR  %1) = :FIND1")
                                 .arg(qstrlen(code)),
                             {QString(code)}))
                << form->OrderByText.toStdString();
        }
    }
}

TEST_F(ServerListStatements, AFindOnClientColumnsIsLedByTheClientTableAndListsTheSameRows) {
    open();
    for (const char* code : {"", "001", "001001", "00z"}) {
        SCOPED_TRACE(code);
        if (*code) select(node(code));
        StatementLog log(t.db());
        find("客户名称", "相似", "户1");
        const QStringList statements = log.matching("FROM XB_CLIENT_SERVER_TABLE A");
        ASSERT_FALSE(statements.isEmpty());
        EXPECT_TRUE(statements.last().contains("B.CLIENT_RECORD_ID IN (SELECT B.CLIENT_RECORD_ID FROM "
                                               "XB_CLIENT_TABLE B WHERE "))
            << statements.last().toStdString();
        QString where = "(B.CLIENT_NAME Like :FIND1 ESCAPE '\\')";
        QVariantList values{"%户1%"};
        if (*code) {
            where += QStringLiteral(" AND  SUBSTRING(B.CLIENT_REGION_ID FROM 1  FOR  %1) = :FIND2")
                         .arg(qstrlen(code));
            values << code;
        }
        const QStringList expected = before(where, values);
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(listed(), expected);
    }
}

TEST_F(ServerListStatements, AFindOnAnOrderColumnKeepsThePlainStatement) {
    open();
    StatementLog log(t.db());
    find("派工编号", "相似", "P0");
    const QStringList statements = log.matching("FROM XB_CLIENT_SERVER_TABLE A");
    ASSERT_FALSE(statements.isEmpty());
    EXPECT_FALSE(statements.last().contains("IN (SELECT B.CLIENT_RECORD_ID"))
        << statements.last().toStdString();
    EXPECT_EQ(listed(), before("(A.SERVER_ID Like :FIND1 ESCAPE '\\')", {"%P0%"}));
}

} // namespace
