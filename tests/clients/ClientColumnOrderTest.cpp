// The client lists show their columns in the field dictionary's order, as the operator sees the
// grid's titles from left to right: a dictionary whose FIELD_ORDER differs from the table's
// column order and puts a looked-up column first, through every new list of the window.
#include "clients/ClientForm.h"
#include "controls/XBNDBGrid.h"
#include "tests/clients/ClientFormFixture.h"
#include "tests/support/GridDriving.h"

#include <QHeaderView>
#include <QTableView>

namespace {

class ClientColumnOrderTest : public ClientFormTest {
protected:
    // The region name first, then columns against the table's order; the client number is the
    // only sort key, so no sort question comes.
    void shuffledDictionary() {
        t.exec("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, "
               "FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES "
               "('CLIENT_REGION_NAME','客户区域','String',20,12,'T','否',1),"
               "('TEXT_NOTE','备注','String',160,20,'T','否',2),"
               "('SERVER_NUMBER','服务次数','Integer',0,8,'T','否',3),"
               "('CLIENT_NAME','客户名称','String',50,20,'T','否',4),"
               "('CLIENT_ID','客户编号','String',20,13,'T','是',5),"
               "('DATE_FIELD1','生日','Date',0,10,'D','否',6)");
    }
};

TEST_F(ClientColumnOrderTest, TheBrowseWindowShowsTheDictionarysOrderWithTheRegionNameFirst) {
    shuffledDictionary();
    regions();
    client("250101000001", "C1", "甲", "001", "未审核", {}, 3);
    client("250101000002", "C2", "乙", "002");
    t.exec("UPDATE XB_CLIENT_TABLE SET TEXT_NOTE = '老客户' WHERE CLIENT_ID = 'C1'");
    open();
    const QStringList dictionary{"客户区域", "备注", "服务次数", "客户名称", "客户编号", "生日"};
    const QStringList shown = titlesAsShown(*form->DBGrid1);
    ASSERT_GE(shown.size(), dictionary.size() + 1);
    // The status column, then the dictionary's columns in its order, then the audit and stamps.
    EXPECT_EQ(shown.mid(1, dictionary.size()), dictionary) << shown.join(",").toStdString();
    EXPECT_EQ(rowAsShown(*form->DBGrid1, 0).mid(1, 5), (QStringList{"北京", "老客户", "3", "甲", "C1"}));

    // A region's list and a find open the query again: the order stays.
    select("002");
    EXPECT_EQ(titlesAsShown(*form->DBGrid1), shown);
    EXPECT_EQ(rowAsShown(*form->DBGrid1, 0).mid(1, 5), (QStringList{"上海", "", "0", "乙", "C2"}));
    select("G001");
    EXPECT_EQ(titlesAsShown(*form->DBGrid1), shown);

    // So does a window opened again.
    form->close();
    delete form;
    open();
    EXPECT_EQ(titlesAsShown(*form->DBGrid1), shown);
}

} // namespace
