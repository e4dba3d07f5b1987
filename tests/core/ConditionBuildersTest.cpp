#include "core/ConditionBuilders.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(ConditionBuilders, PrefixConditionsByLevel) {
    EXPECT_EQ(RegionPrefixCondition("001002", 2, "A"),
              " SUBSTRING(A.CLIENT_REGION_ID FROM 1 FOR 6) = '001002'");
    EXPECT_EQ(RegionPrefixCondition("001002", 0, "A"), "");
    EXPECT_EQ(RegionSubtreeCondition("001"), " SUBSTRING(CLIENT_REGION_ID FROM 1 FOR 3) = '001'");
    EXPECT_EQ(RegionSubtreeCondition("001002003"), " SUBSTRING(CLIENT_REGION_ID FROM 1 FOR 9) = '001002003'");
    EXPECT_EQ(AdjunctTypeSubtreeCondition("002"), " SUBSTRING(ADJUNCT_TYPE_ID FROM 1 FOR 3) = '002'");
    EXPECT_EQ(EndproductTypePrefixCondition("004001", 2, "B"),
              " SUBSTRING(B.ENDPRODUCT_TYPE_ID FROM 1 FOR 6) = '004001'");
}

class TreeConditions : public ::testing::Test {
protected:
    void SetUp() override {
        t.exec("CREATE TABLE IF NOT EXISTS SYS_COMPANY_TABLE (ORDER_ID INTEGER, PRIOR_ID VARCHAR(16), "
               "COMPANY_ID VARCHAR(16) PRIMARY KEY, COMPANY_NAME VARCHAR(40)) WITHOUT ROWID;"
               "DELETE FROM SYS_COMPANY_TABLE;"
               "INSERT INTO SYS_COMPANY_TABLE (ORDER_ID, PRIOR_ID, COMPANY_ID, COMPANY_NAME) VALUES "
               "(1,'G002','G001','公司'),(1,'G001','101','销售部'),"
               "(1,'101','101001','一组'),(2,'G001','102','服务部');"
               "CREATE TABLE IF NOT EXISTS XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID VARCHAR(16) PRIMARY KEY, "
               "PRIOR_ID VARCHAR(16), CLIENT_REGION_NAME VARCHAR(20)) WITHOUT ROWID;"
               "DELETE FROM XB_CLIENT_REGION_TABLE;"
               "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME) VALUES "
               "('001','G001','北京'),('001002','001','海淀'),"
               "('009','009001','坏'),('009001','009','环');");
    }
    TestDatabase t;
};

TEST_F(TreeConditions, CompanySubtreeDepthFirstAndRunnable) {
    QVariantList params;
    const QString cond = CompanySubtreeCondition("G001", params);
    EXPECT_EQ(cond, " COMPANY_ID = ? OR COMPANY_ID = ? OR COMPANY_ID = ?");
    EXPECT_EQ(params, (QVariantList{"101", "101001", "102"}));
    QVariantList aliased{"x"};
    EXPECT_EQ(CompanySubtreeCondition("101", aliased, "", "A"), "A.COMPANY_ID = ?");
    EXPECT_EQ(aliased, (QVariantList{"x", "101001"}));
    QVariantList none;
    EXPECT_EQ(CompanySubtreeCondition("102", none, "B.X = ?"), "B.X = ?");
    EXPECT_TRUE(none.isEmpty());
    // Runnable with the codes bound to the placeholders in order.
    QString sql = "SELECT COUNT(*) FROM SYS_COMPANY_TABLE WHERE " + cond;
    for (int i = 1; sql.contains('?'); ++i)
        sql.replace(sql.indexOf('?'), 1, QStringLiteral(":P%1").arg(i));
    TQuery q;
    q.SetSQL(sql);
    for (int i = 0; i < params.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1))->SetAsString(params[i].toString());
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 3);
}

TEST_F(TreeConditions, PathNamesTopDownAndSafeOnCycles) {
    QString path = "unchanged";
    RegionPathName("001002", path);
    EXPECT_EQ(path, "北京海淀");
    CompanyPathName("101001", path);
    EXPECT_EQ(path, "销售部一组");
    path = "unchanged";
    RegionPathName("nope", path);
    EXPECT_EQ(path, "unchanged");
    RegionPathName("009001", path); // 009 and 009001 are each other's parents
    EXPECT_EQ(path, "坏环");
}

} // namespace
