/*
 * Drives a find window the way an operator would and runs the condition it yields against a small
 * table. A script is queued before the dialog is executed and runs inside the window, where the
 * helpers find the widgets by object name and send them mouse and key events. Afterwards the
 * condition is bound and queried, and the ids of the matching rows are compared. The table must
 * have been created before that query runs.
 */
#include <gtest/gtest.h>

#include "tests/controls/FindTestSupport.h"

#include "controls/EditButton.h"
#include "controls/XBComboEdit.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

TFieldsData findField(const QString& fieldName, const QString& displayName, const QString& dataType,
                      const QString& findType, const QString& findParam, const QString& alias) {
    TFieldsData f;
    f.FieldName = fieldName;
    f.DisplayName = displayName;
    f.DataType = dataType;
    f.FindType = findType;
    f.FindParam = findParam;
    f.Alias = alias;
    return f;
}

void scriptNextWindow(std::function<void(QWidget*)> script) {
    // The script is moved into the queued function, so it outlives this call and runs when the
    // next window opens.
    ui::pushModalScript([script = std::move(script)](ui::TForm* w) {
        showActive(w);
        script(w);
        // The outcome comes from what the script pressed, not from this number: a window left with
        // F12 still reports mrCancel.
        return -1;
    });
}

void chooseItem(QComboBox* box, const QString& text) {
    chooseComboItem(box, text);
}

void typeInto(QWidget* w, const QString& text) {
    // A failed ASSERT leaves just this helper, and the calling test goes on.
    ASSERT_NE(w, nullptr);
    focusTo(w);
    typeText(w, text);
}

void clickButton(QWidget* window, const char* name) {
    auto* b = child<QPushButton>(window, name);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

QString messageAfter(QWidget* window, const char* button, const MessageAnswers& messages) {
    clickButton(window, button);
    // This is the newest message recorded so far, so a test compares it with the text expected
    // from this very click.
    return messages.last();
}

void clickValueButton(QWidget* window) {
    auto* edit = child<TXBComboEdit>(window, "DateEdit");
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
}

// Each row serves a purpose: 1 and 5 share a date, 3 and 5 hold the LIKE wildcards, and 4 is named
// like a piece of SQL. BUY_TEXT repeats BUY_DATE as text, and the phone numbers stand between
// blanks so that one can be matched whole.
void createFindFixture(TestDatabase& t) {
    t.exec("CREATE TABLE FIND_CLIENT (ID INTEGER PRIMARY KEY, CLIENT_NAME VARCHAR(40) COLLATE GBK, AMOUNT "
           "FLOAT, "
           "BUY_DATE DATE, BUY_TEXT VARCHAR(10) COLLATE GBK, MONTH_TEXT VARCHAR(20) COLLATE GBK, "
           "TYPE_ID VARCHAR(10) COLLATE GBK, PHONE VARCHAR(40) COLLATE GBK, STATUS VARCHAR(10) COLLATE GBK);"
           "INSERT INTO FIND_CLIENT VALUES (1,'张三',100,'2000-08-08','2000-08-08','2000年11月','T01',' 111 "
           "222 ','已审核');"
           "INSERT INTO FIND_CLIENT VALUES (2,'李四',250.5,'2000-11-15','2000-11-15','2001年01月','T02',' "
           "222 ','未审核');"
           "INSERT INTO FIND_CLIENT VALUES (3,'张%五',80,'2001-01-20','2001-01-20','2000年11月','T01',' 333 "
           "','未审核');"
           "INSERT INTO FIND_CLIENT VALUES (4,''' OR 1=1 "
           "--',0,'1999-12-31','1999-12-31','1999年12月','T03',' 111 ','已审核');"
           "INSERT INTO FIND_CLIENT VALUES (5,'王_六',300,'2000-08-08','2000-08-08','2000年08月','T02',' 444 "
           "','已审核');"
           "CREATE TABLE FIND_TYPE (TYPE_ID VARCHAR(10) COLLATE GBK, TYPE_NAME VARCHAR(20) COLLATE GBK);"
           "INSERT INTO FIND_TYPE VALUES ('T01','电视'),('T02','冰箱'),('T03','电视机');");
}

std::vector<int> matchingRows(const TFindCondition& condition) {
    TQuery q;
    // The alias A lets conditions use either A.STATUS or plain STATUS. The text must not be empty,
    // as WHERE would then have nothing to test. The order by id makes the result comparable with a
    // fixed list.
    q.SetSQL(QStringLiteral("SELECT A.ID FROM FIND_CLIENT A WHERE ") + condition.Text +
             QStringLiteral(" ORDER BY A.ID"));
    // The values are bound once the statement with its placeholders is set, and before it is
    // opened.
    BindFindParams(q, condition);
    q.Open();
    std::vector<int> ids;
    for (q.First(); !q.Eof(); q.Next())
        ids.push_back(int(q.Fields(0)->AsInteger()));
    return ids;
}
