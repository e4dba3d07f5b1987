// The first-run set-up, driven through its window: the rows it writes, the trade choice, the
// input checks, and what the program does after it.
#include "tests/frame/FrameFixture.h"
#include "tests/support/WidgetEvents.h"

#include "clients/ClientForm.h"
#include "clients/ClientRegionForm.h"
#include "controls/RadioGroup.h"
#include "controls/SelectItemForm.h"
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "frame/DM.h"
#include "frame/EnrolForm.h"
#include "frame/MainDesktop.h"
#include "frame/MainForm.h"
#include "frame/Passwords.h"
#include "frame/Startup.h"
#include "frame/UserForm.h"
#include "platform/db/Database.h"
#include "platform/report/ListReport.h"
#include "platform/system/Registry.h"
#include "records/ListReportPreview.h"
#include "reports/PrevForm.h"
#include "reports/PreviewForm.h"
#include "reports/ReportControl.h"
#include "reports/SelectPrintTableForm.h"
#include "reports/ShippedTemplates.h"
#include "reports/TemplateStream.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/PdfText.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

namespace {
// Sends the key to whichever widget holds the focus, so a test must first show an active window
// with a focused input. The focus moves as the form handles keys, which is why the widget is
// looked up anew on each call.
void press(int key) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
}
// Goes to the focused widget as press does, so a wrong tab stop puts the text into the wrong input
// and shows up later as a wrong row or message.
void type(const QString& text) {
    typeText(QApplication::focusWidget(), text);
}

// A complete set of answers that passes the checks. Postcode and fax stay empty because the set-up
// does not insist on them. The identifier is in lower case here and reads back as "ADM1". Password
// and confirmation must be equal for the set-up to go on.
struct Inputs {
    QString company = "禾木科技";
    QString postcode;
    QString fax;
    QString phone = "0571-88886666";
    QString address = "杭州市文一路1号";
    QString userId = "adm1";
    QString userName = "王五";
    QString password = "pw1";
    QString confirm = "pw1";
};

// Types every input in tab order, moving on with Enter, and presses F3.
void fillAndConfirm(const Inputs& in) {
    // The order of this list is the tab order of the form. The empty string stands at the stop
    // between address and user identifier, where the input method box takes no text; leaving it
    // out would shift the later answers by one input.
    for (const QString& text : {in.company, in.postcode, in.fax, in.phone, in.address, QString(), in.userId,
                                in.userName, in.password}) {
        type(text);
        press(Qt::Key_Return);
    }
    // The confirmation is typed outside the loop, without Enter, so that the focus stays on it for
    // the mask check below.
    type(in.confirm);
    auto* confirm = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // A fatal assertion returns from this helper alone. The calling script then carries on with a
    // window that was never confirmed.
    ASSERT_NE(confirm, nullptr);
    // Password echo replaces each character by one sign, so "pw1" must be displayed as "***".
    EXPECT_EQ(confirm->displayText(), QString(in.confirm.size(), u'*'));
    // F3 runs the whole set-up before it returns. The numbering window and the trade choice open
    // inside this key press, so their scripts must already be queued.
    press(Qt::Key_F3);
}

// The trade choice: 1 or 2 chooses that trade, 0 closes the window without OK.
ui::ModalScript chooseTrade(int trade, QStringList* offered = nullptr) {
    // The pointer is captured by value and written when the window opens, so the list it points to
    // must live until the modal call is over. A result of -1 is used where the script has worked
    // the window's own button, a modal result where it has not.
    return [trade, offered](ui::TForm* f) {
        auto* form = static_cast<TSelectItemForm*>(f);
        // The caption comes first and the choices after it, so one comparison covers both.
        if (offered) *offered = QStringList{f->windowTitle()} + form->RadioGroup()->Items();
        if (trade == 0) return int(ui::mrCancel);
        // Trades count from 1 and buttons from 0, so trade 2 clicks Button(1). The click is aimed
        // near the left edge, where the indicator is, because the default centre of a wide radio
        // button can lie beyond its label and miss.
        QTest::mouseClick(form->RadioGroup()->Button(trade - 1), Qt::LeftButton, {}, QPoint(6, 8));
        QTest::mouseClick(form->Button_ok(), Qt::LeftButton);
        return -1;
    };
}

// The numbering window: closed through its button, what it shows kept.
ui::ModalScript closeNumbering(QString* caption = nullptr) {
    // The caption is read before the click, while the window is certain to be there. The script
    // accepts what the window shows and changes nothing in it.
    return [caption](ui::TForm* f) {
        if (caption) *caption = f->windowTitle();
        QTest::mouseClick(f->findChild<QPushButton*>("Button_ok"), Qt::LeftButton);
        return -1;
    };
}
} // namespace

// Reads results back with plain queries and drives the set-up as three queued window scripts. The
// queue is first in, first out: set-up window, numbering window, trade choice.
class EnrolSetUp : public FrameTest {
protected:
    // Table and column are joined into the text because SQL cannot bind identifiers, while the
    // field name is bound. A row that is not there reads as an empty string, which the round
    // without a trade relies on.
    QString field(const QString& table, const QString& name, const QString& column = "FIELD_DISPLAY_NAME") {
        return value("SELECT " + column + " FROM " + table + " WHERE FIELD_NAME = ?", {name}).toString();
    }
    int count(const QString& table) { return value("SELECT COUNT(*) FROM " + table).toInt(); }
    // The set-up window shown modally on the open database, filled with `in`.
    int runSetUp(const Inputs& in, int trade) {
        // The script captures by reference, which holds because showModal() runs it before this
        // method returns. All three scripts are queued before the form is shown, in the order in
        // which the windows open.
        ui::pushModalScript([&](ui::TForm* f) {
            showActive(f);
            fillAndConfirm(in);
            return -1;
        });
        ui::pushModalScript(closeNumbering());
        ui::pushModalScript(chooseTrade(trade));
        TEnrolForm form;
        return form.showModal();
    }
};

// Runs the set-up through StartApplication() on an empty installation, then checks the tables, the
// logged-on state and the main window, and at last starts the program a second time.
TEST_F(EnrolSetUp, WritesTheCompanyAdministratorRightsTemplatesAndDictionariesThenRunsWithoutALogon) {
    QString numberingCaption;
    bool setUpHiddenDuringNumbering = false;
    QStringList offered;
    ui::pushModalScript([](ui::TForm* f) {
        showActive(f);
        Inputs in;
        // The blanks around the name must be gone in the stored row, in CompanyName and in the
        // window title checked further down.
        in.company = " 禾木科技 ";
        fillAndConfirm(in);
        return -1;
    });
    ui::pushModalScript([&](ui::TForm* f) {
        // Read while the numbering window is open: the set-up form must still exist but be out of
        // sight. The usual closing script is then built and called on the spot.
        setUpHiddenDuringNumbering = EnrolForm && !EnrolForm->isVisible();
        return closeNumbering(&numberingCaption)(f);
    });
    ui::pushModalScript(chooseTrade(2, &offered));
    ASSERT_TRUE(StartApplication());
    // Nothing left in the queue proves that all three windows really opened.
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(numberingCaption, "编号方式设置窗口");
    EXPECT_TRUE(setUpHiddenDuringNumbering);
    EXPECT_EQ(offered, (QStringList{"操作选择", "一般售后服务", "电脑售后服务"}));
    EXPECT_EQ(messages.texts(), QStringList{"您的用户名称是：王五\n\r用户编号是：ADM1"});

    // The company as the root of the company tree; postcode and fax left empty.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // The whole row is matched in the WHERE clause, so a single wrong column turns the count from
    // 1 to 0. The inputs left empty must be NULL; an empty string would not match.
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001' AND PRIOR_ID = 'G002' AND "
              "ORDER_ID = 1 AND COMPANY_NAME = '禾木科技' AND COMPANY_POSTCODE IS NULL AND COMPANY_FAX IS "
              "NULL AND COMPANY_PHONE = '0571-88886666' AND COMPANY_ADDRESS = '杭州市文一路1号' AND "
              "CREATE_NAME = '王五' AND CREATE_DATE = ?",
              {today})
            .toInt(),
        1);
    // The administrator, the identifier in upper case, the password hashed.
    EXPECT_EQ(
        value(
            "SELECT COUNT(*) FROM SYS_USER_TABLE WHERE USE_ID = 'ADM1' AND USE_NAME = '王五' AND SYS_USER = "
            "'是' AND STOP_RIGHT = '有效' AND CREATE_NAME = '王五' AND CREATE_DATE = ?",
            {today})
            .toInt(),
        1);
    // The query has no condition because the table holds one user at this point. The hash is
    // tested by verifying the password against it, not by comparing text.
    const QString stored = value("SELECT USE_PASSWORD FROM SYS_USER_TABLE").toString();
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(PasswordMatches(stored, "pw1"));
    // 22 rights rows with every right: the product catalogue (3/7) with the others.
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(COMPOSE_ID || '/' || PROGRAM_ID, ' ') FROM (SELECT * FROM SYS_RIGHT_TABLE "
              "WHERE USE_ID = 'ADM1' AND ADD_RIGHT = '是' AND EDIT_RIGHT = '是' AND DElETE_RIGHT = '是' AND "
              "BROWSE_RIGHT = '是' AND PRINT_RIGHT = '是' AND VERIFY_RIGHT = '是' AND CURRENCY_RIGHT = '是' "
              "ORDER BY COMPOSE_ID, PROGRAM_ID)")
            .toString(),
        "1/1 1/2 1/3 1/4 1/5 1/6 2/1 2/2 2/3 2/4 2/5 2/6 3/1 3/2 3/3 3/4 3/5 3/6 3/7 4/1 4/2 4/3");
    // The list above leaves out rows that lack a right or belong to someone else. It has 6 + 6 + 7
    // + 3 = 22 entries, so a total of 22 shows that there are no such rows.
    EXPECT_EQ(count("SYS_RIGHT_TABLE"), 22);
    // 25 template titles of type "M", the fifteenth with its 11-character identifier.
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_PRINT_NAME_TABLE WHERE PRINT_TYPE = 'M'").toInt(), 25);
    // Together with the count by type above, this shows that no title has another type.
    EXPECT_EQ(count("SYS_PRINT_NAME_TABLE"), 25);
    EXPECT_EQ(value("SELECT PRINT_INDEX || ' ' || PRINT_NAME FROM SYS_PRINT_NAME_TABLE WHERE PRINT_ID = "
                    "'20090000015'")
                  .toString(),
              "SelectClientTruckForm 客户投诉资料报表");
    // Two titles may share one PRINT_INDEX, so that column does not identify a template; PRINT_ID
    // does.
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_PRINT_NAME_TABLE WHERE PRINT_INDEX = 'SelectClientServerForm'")
                  .toInt(),
              2);
    // The numbering window wrote what it showed: the automatic backup on.
    EXPECT_EQ(value("SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = '不自动数据备份'").toString(), "否");
    // The computer trade's dictionaries.
    EXPECT_EQ(count("SYS_CLIENT_FIELD_TABLE"), 9);
    // The two dictionaries are separate tables with their own sizes, 9 client fields and 18
    // dispatch fields. The later tests rely on the same numbers.
    EXPECT_EQ(count("SYS_CLIENT_SERVER_FIELD_TABLE"), 18);
    EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "ENDPRODUCT_NAME"), "电脑型号");
    EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "ENDPRODUCT_STANDARD"), "主机ID");
    EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "TEXT_FIELD1"), "显示器ID");
    EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "TEXT_FIELD1", "FIELD_FIND_TYPE"), "T");
    EXPECT_EQ(field("SYS_CLIENT_SERVER_FIELD_TABLE", "SERVER_TEXT_FIELD11"), "维修过程");
    EXPECT_EQ(field("SYS_CLIENT_SERVER_FIELD_TABLE", "ENDPRODUCT_NAME"), "电脑型号");
    // The column must be NULL, which a comparison with an empty string would not tell apart from
    // "".
    EXPECT_TRUE(value("SELECT FIELD_ORDER_TYPE FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_NAME = 'CLIENT_PHONE'")
                    .isNull());
    // The order number 21 is larger than the 18 rows of the table, so FIELD_ORDER has gaps and
    // cannot be taken as a row's position.
    EXPECT_EQ(value("SELECT FIELD_TYPE || ' ' || FIELD_WIDTH || ' ' || FIELD_ORDER FROM "
                    "SYS_CLIENT_SERVER_FIELD_TABLE "
                    "WHERE FIELD_NAME = 'SERVER_MONEY'")
                  .toString(),
              "Float 0 21");

    // Logged on as the administrator.
    EXPECT_EQ(UserId, "ADM1");
    EXPECT_EQ(UserName, "王五");
    EXPECT_TRUE(IsSystemUser);
    // The set-up leaves the same globals behind as a logon would, and this flag beside them marks
    // a start that came through the set-up.
    EXPECT_TRUE(JustEnrolled);
    EXPECT_EQ(CompanyName, "禾木科技");
    // The input method in use must also be stored in the registry under this name, so that the two
    // agree.
    EXPECT_EQ(sys::registryRead("XBQorvelImes"), ImeName);

    // The main window opens without a logon and offers no backup.
    messages.clear();
    ASSERT_NE(MainForm, nullptr);
    MainForm->show();
    EXPECT_TRUE(messages.texts().isEmpty());
    // The title is the trimmed company name followed directly by the program's own text, with no
    // separator.
    EXPECT_EQ(MainForm->windowTitle(), "禾木科技vivuzodu");
    EXPECT_EQ(MainForm->Desktop()->CurrentPanel(), 1);
    // The first run has to end before StartApplication() can be called again on the same database.
    EndApplication();

    // The next start asks for the logon.
    QString next;
    // One script is enough now: cancelling the logon ends the start, so StartApplication() returns
    // false and no further window opens.
    ui::pushModalScript([&next](ui::TForm* f) {
        next = f->windowTitle();
        return int(ui::mrCancel);
    });
    EXPECT_FALSE(StartApplication());
    EXPECT_EQ(next, "用户登陆窗口");
}

// Repeats the set-up on one database. The company, user, rights and template rows of the earlier
// rounds stay in place, so the closing counts also show that repeating it does not double them.
TEST_F(EnrolSetUp, TheTradeChoiceDecidesTheCaptionsAndAFilledDictionaryIsLeftAlone) {
    createMainWindow();
    // One row per answer to the trade question. The last row stands for a closed window: the
    // dictionaries stay empty and the captions therefore read as "".
    const struct {
        int trade;
        const char* product;  // client ENDPRODUCT_NAME
        const char* standard; // client ENDPRODUCT_STANDARD
        const char* text1;    // client TEXT_FIELD1
        const char* find1;    // its find type
        const char* solution; // dispatch SERVER_TEXT_FIELD11
    } cases[] = {{1, "产品名称", "产品ID", "保修期限", "DT", "解决方案"},
                 {2, "电脑型号", "主机ID", "显示器ID", "T", "维修过程"},
                 {0, "", "", "", "", ""}};
    for (const auto& c : cases) {
        // A dictionary that has rows is not written again, so both must be emptied or the second
        // trade would still show the captions of the first.
        seed("DELETE FROM SYS_CLIENT_FIELD_TABLE; DELETE FROM SYS_CLIENT_SERVER_FIELD_TABLE");
        // Closing the trade choice does not fail the set-up: trade 0 ends with mrOk as well.
        EXPECT_EQ(runSetUp(Inputs(), c.trade), ui::mrOk) << c.trade;
        messages.expect({"您的用户名称是：王五\n\r用户编号是：ADM1"});
        EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "ENDPRODUCT_NAME"), c.product) << c.trade;
        EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "ENDPRODUCT_STANDARD"), c.standard) << c.trade;
        EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "TEXT_FIELD1"), c.text1) << c.trade;
        EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "TEXT_FIELD1", "FIELD_FIND_TYPE"), c.find1) << c.trade;
        EXPECT_EQ(field("SYS_CLIENT_SERVER_FIELD_TABLE", "SERVER_TEXT_FIELD11"), c.solution) << c.trade;
        // Trade 0 writes no rows at all, while either real trade writes the full 9 and 18.
        EXPECT_EQ(count("SYS_CLIENT_FIELD_TABLE"), c.trade ? 9 : 0);
        EXPECT_EQ(count("SYS_CLIENT_SERVER_FIELD_TABLE"), c.trade ? 18 : 0);
    }

    // Again, with another administrator and a client dictionary that has a row: the company row
    // is updated, the rights are the new administrator's, the templates stay 25 and the filled
    // dictionary keeps its row.
    seed(
        "INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME) VALUES ('CLIENT_ID', '产品ID')");
    // Drops the messages of the three rounds above, so that the exact comparison below sees this
    // run alone.
    messages.clear();
    Inputs again;
    again.company = "新公司";
    again.userId = "B2";
    again.userName = "赵六";
    EXPECT_EQ(runSetUp(again, 1), ui::mrOk);
    EXPECT_EQ(messages.texts(), QStringList{"您的用户名称是：赵六\n\r用户编号是：B2"});
    EXPECT_EQ(value("SELECT COMPANY_NAME FROM SYS_COMPANY_TABLE").toString(), "新公司");
    EXPECT_EQ(count("SYS_COMPANY_TABLE"), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'B2'").toInt(), 22);
    // The same total as for the new administrator alone, so the 22 rows of ADM1 from the earlier
    // rounds have been removed and not added to.
    EXPECT_EQ(count("SYS_RIGHT_TABLE"), 22);
    // The users are kept, unlike the rights: ADM1, written once although it was set up three
    // times, and now B2.
    EXPECT_EQ(count("SYS_USER_TABLE"), 2);
    EXPECT_EQ(count("SYS_PRINT_NAME_TABLE"), 25);
    EXPECT_EQ(count("SYS_CLIENT_FIELD_TABLE"), 1);
    EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "CLIENT_ID"), "产品ID");
    // The round without a trade left both dictionaries empty. The dispatch one is filled here
    // although the client one is skipped, so each is judged by its own rows.
    EXPECT_EQ(count("SYS_CLIENT_SERVER_FIELD_TABLE"), 18);
}

// The inputs in the edit colour, the focused one in the focus colour; their limits; the passwords
// shown as "*"; the two upper-case inputs.
TEST_F(EnrolSetUp, TheInputsOpenInTheEditColoursWithTheirLimits) {
    // The form is shown directly and not modally, so no script is needed and F3 is never pressed.
    TEnrolForm form;
    showActive(&form);
    const struct {
        QLineEdit* edit;
        int limit;
    } inputs[] = {{form.CompanyEdit(), 40},  {form.PostcodeEdit(), 6},  {form.FaxEdit(), 20},
                  {form.PhoneEdit(), 40},    {form.AddressEdit(), 40},  {form.UserIdEdit(), 6},
                  {form.UserNameEdit(), 20}, {form.PasswordEdit(), 10}, {form.ConfirmEdit(), 10}};
    // The accessors return plain line edits. The cast reaches the colours and the limit of the
    // class behind them, and the trace names the input when a check fails.
    for (const auto& in : inputs) {
        SCOPED_TRACE(in.edit->objectName().toStdString());
        auto* edit = static_cast<TXBEdit*>(in.edit);
        EXPECT_EQ(edit->MaxLength(), in.limit);
        EXPECT_EQ(edit->ColorOnFocus(), AppFocusColor);
        // Exactly one input can have the focus, so the expected colour is decided per input and
        // not fixed to the first one.
        EXPECT_EQ(edit->Color(), edit == QApplication::focusWidget() ? AppFocusColor : AppEditColor);
    }
    auto* ime = static_cast<TXBComboBox*>(form.ImeBox());
    EXPECT_EQ(ime->Color(), AppEditColor);
    EXPECT_EQ(ime->ColorOnFocus(), AppFocusColor);
    EXPECT_FALSE(ime->isEditable());
    EXPECT_EQ(form.PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.ConfirmEdit()->echoMode(), QLineEdit::Password);
    // Typed in lower case and read back in upper case. The user identifier behaves the same way,
    // which the check of "A1" in the next test covers.
    form.PostcodeEdit()->setFocus();
    type("ab12");
    EXPECT_EQ(form.PostcodeEdit()->text(), "AB12");
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.FaxEdit());
    // Enter has moved the focus from postcode to fax, so both colours must have changed: the input
    // that was left is back to the edit colour.
    EXPECT_EQ(static_cast<TXBEdit*>(form.PostcodeEdit())->Color(), AppEditColor);
    EXPECT_EQ(static_cast<TXBEdit*>(form.FaxEdit())->Color(), AppFocusColor);
}

// Fills one input per round, so that F3 always stops at the next missing one. That proves the
// order of the checks as well as their messages.
TEST_F(EnrolSetUp, InputsAreCheckedInOrderBeforeAnythingIsWritten) {
    ui::pushModalScript([this](ui::TForm* f) {
        auto* enrol = static_cast<TEnrolForm*>(f);
        showActive(f);
        EXPECT_EQ(QApplication::focusWidget(), enrol->CompanyEdit());
        // The table is built inside the script because its controls belong to the form that
        // StartApplication() has just opened. Postcode and fax are absent: the set-up goes past
        // them without a message.
        const struct {
            QLineEdit* edit; // the check's control, filled after its message
            const char* text;
            const char* message;
        } steps[] = {{enrol->CompanyEdit(), "公司", "必须输入单位名称"},
                     {enrol->PhoneEdit(), "12345", "必须输入电话"},
                     {enrol->AddressEdit(), "地址", "必须输入地址"},
                     {enrol->UserIdEdit(), "a1", "必须输入用户编号"},
                     {enrol->UserNameEdit(), "甲", "必须输入用户姓名"},
                     {enrol->PasswordEdit(), "1", "必须输入用户口令"},
                     {enrol->ConfirmEdit(), "2", "必须确认用户口令"}};
        for (const auto& s : steps) {
            press(Qt::Key_F3);
            EXPECT_EQ(messages.last(), QString::fromUtf8(s.message));
            // The focus check is needed for the test itself too, since the blanks and the text
            // below are typed into whatever has the focus.
            EXPECT_EQ(QApplication::focusWidget(), s.edit);
            // Blanks alone count as empty.
            type("  ");
            press(Qt::Key_F3);
            EXPECT_EQ(messages.last(), QString::fromUtf8(s.message));
            // Without this the two blanks would stay in front of the text. Clearing leaves the
            // focus where it is, so typing can go on at once.
            s.edit->clear();
            type(QString::fromUtf8(s.text));
        }
        messages.clear();
        // The inputs are now filled, but the password is "1" and the confirmation "2", so the last
        // check is the one that answers, and it sends the user back to the password.
        press(Qt::Key_F3);
        EXPECT_EQ(messages.texts(), QStringList{"口令确认错误"});
        EXPECT_EQ(QApplication::focusWidget(), enrol->PasswordEdit());
        EXPECT_EQ(enrol->UserIdEdit()->text(), "A1");
        EXPECT_EQ(count("SYS_USER_TABLE"), 0);
        EXPECT_EQ(count("SYS_COMPANY_TABLE"), 0);
        // F4 leaves the set-up without writing, and the start then gives up and returns false.
        press(Qt::Key_F4);
        return -1;
    });
    EXPECT_FALSE(StartApplication());
    EXPECT_EQ(count("SYS_COMPANY_TABLE"), 0);
    EXPECT_EQ(count("SYS_RIGHT_TABLE"), 0);
    EXPECT_EQ(count("SYS_PRINT_NAME_TABLE"), 0);
}

// Sets the two kinds of failure side by side: a missing template table is reported and the set-up
// still ends with mrOk, while a missing dictionary table stops it and shows the window again.
TEST_F(EnrolSetUp, ATemplateFailureIsReportedAndADictionaryFailureBringsTheWindowBack) {
    createMainWindow();
    // On the program's own connection: another connection would create the tables again.
    TDatabase& db = DM->MainDatabase();
    db.Execute("DROP TABLE SYS_PRINT_NAME_TABLE", {});
    // Renamed and not dropped, so that the script can put the table back, with its columns, for
    // the second attempt.
    db.Execute("ALTER TABLE SYS_CLIENT_SERVER_FIELD_TABLE RENAME TO KEEP_TABLE", {});
    // The failed dictionary write reaches the exception handler.
    messages.expectException("no such table: SYS_CLIENT_SERVER_FIELD_TABLE");
    bool shownAgain = false;
    ui::pushModalScript([&](ui::TForm* f) {
        showActive(f);
        fillAndConfirm(Inputs());
        // Read right after F3 returns, when the first attempt has already failed. The flag is
        // checked after showModal(), where it also proves that this script ran.
        shownAgain = f->isVisible();
        EXPECT_TRUE(messages.texts().contains("报表建立过程发生错误"));
        // The dictionary write failed: the window is back for another try.
        db.Execute("ALTER TABLE KEEP_TABLE RENAME TO SYS_CLIENT_SERVER_FIELD_TABLE", {});
        // From here on the list holds the second attempt alone, which is what the exact comparison
        // at the end expects.
        messages.clear();
        showActive(f);
        // Both passwords are set again before the second F3, so that the attempt gets past the
        // password checks whatever the inputs hold.
        static_cast<TEnrolForm*>(f)->PasswordEdit()->setText("pw1");
        static_cast<TEnrolForm*>(f)->ConfirmEdit()->setText("pw1");
        press(Qt::Key_F3);
        return -1;
    });
    // Two pairs, because F3 is pressed twice and each attempt goes through the numbering window
    // and the trade choice again.
    ui::pushModalScript(closeNumbering());
    ui::pushModalScript(chooseTrade(1));
    ui::pushModalScript(closeNumbering());
    ui::pushModalScript(chooseTrade(1));
    TEnrolForm form;
    EXPECT_EQ(form.showModal(), ui::mrOk);
    EXPECT_TRUE(shownAgain);
    // The template table is still missing: the query's own message, then the set-up's.
    EXPECT_EQ(messages.texts(), (QStringList{"您的用户名称是：王五\n\r用户编号是：ADM1",
                                             "数据库操作过程发生错误", "报表建立过程发生错误"}));
    EXPECT_EQ(count("SYS_CLIENT_SERVER_FIELD_TABLE"), 18);
    EXPECT_EQ(count("SYS_CLIENT_FIELD_TABLE"), 9);
    // The administrator was set up in both attempts, and there must still be one row and not two.
    EXPECT_EQ(count("SYS_USER_TABLE"), 1);
}

// The administrator's insert fails: its message, the window stays open, and of the set-up only
// the company row is written (committed, as another connection sees it).
TEST_F(EnrolSetUp, AFailedAdministratorLeavesTheCompanyRowAlone) {
    createMainWindow();
    // The trigger makes SQLite refuse the insert whatever the values are. Its text 'refused' does
    // not reach the user; the set-up shows its own message.
    seed("CREATE TRIGGER NO_USER BEFORE INSERT ON SYS_USER_TABLE BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Only this script is queued: the set-up stops at the administrator, so neither the numbering
    // window nor the trade choice opens.
    ui::pushModalScript([this](ui::TForm* f) {
        showActive(f);
        fillAndConfirm(Inputs());
        EXPECT_EQ(messages.texts(), QStringList{"用户注册错误"});
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(count("SYS_COMPANY_TABLE"), 1);
        press(Qt::Key_F4);
        return -1;
    });
    TEnrolForm form;
    EXPECT_EQ(form.showModal(), ui::mrCancel);
    EXPECT_EQ(value("SELECT COMPANY_NAME FROM SYS_COMPANY_TABLE").toString(), "禾木科技");
    // Counts cannot be negative, so a sum of 0 means that each of the three tables is empty.
    EXPECT_EQ(count("SYS_USER_TABLE") + count("SYS_RIGHT_TABLE") + count("SYS_PRINT_NAME_TABLE"), 0);
}

// For each stop a child process dies in the middle of the set-up, then the parent starts the
// program on the same folder and must end with a complete installation.
TEST_F(EnrolSetUp, ASetUpKilledAtAnyStepIsOfferedAgainAndTheNextStartCompletesIt) {
    // The fast style forks the running test. The threadsafe style would run the program anew, and
    // the child would not share the folder whose state is checked afterwards.
    GTEST_FLAG_SET(death_test_style, "fast"); // the child works on this test's folders
    const QString data = home.path() + "/Data";
    // A start whose set-up is filled in and confirmed, the numbering window closed, a trade chosen;
    // the caption of the window the start showed.
    auto start = [](QString& shown) {
        ui::pushModalScript([&shown](ui::TForm* f) {
            shown = f->windowTitle();
            // Should a start skip the set-up, for example by asking for the logon, that window is
            // cancelled and the start fails. The caption has been stored by then and tells which
            // window it was.
            if (!qobject_cast<TEnrolForm*>(f)) return int(ui::mrCancel);
            showActive(f);
            fillAndConfirm(Inputs());
            return -1;
        });
        ui::pushModalScript(closeNumbering());
        ui::pushModalScript(chooseTrade(2));
        return StartApplication();
    };
    const struct {
        const char* point;
        const char* subject; // empty: its first time
    } stops[] = {{"setup.step", "company"},   {"setup.step", "administrator"}, {"setup.step", "rights"},
                 {"setup.step", "numbering"}, {"setup.step", "print names"},   {"setup.step", "dictionaries"},
                 {"templates.written", ""},   {"setup.step", "templates"}};
    for (const auto& stop : stops) {
        SCOPED_TRACE(std::string(stop.point) + " " + stop.subject);
        // Threads do not survive a fork, and a lock held by one of them would stay locked in the
        // child, so idle ones are ended first.
        EndIdleThreads(); // the last start painted
        // The child must leave with code 9. If the stop is never reached, the set-up runs to its
        // end and the child leaves with 0, which fails the test and so reveals a renamed step.
        EXPECT_EXIT(
            {
                sys::setFaultHook([&stop](const QString& point, const QString& subject) {
                    // _Exit() ends the process without destructors or exit handlers, so no open
                    // transaction or file is closed in an orderly way, much as in a real kill. An
                    // empty subject matches whatever the point reports first.
                    if (point == stop.point && (!*stop.subject || subject == stop.subject)) std::_Exit(9);
                    return false;
                });
                QString shown;
                start(shown);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(9), "");
        // This row decides whether a start offers the set-up. None of the stops, not even the one
        // at the templates, may leave an administrator marked '是'.
        EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_USER_TABLE WHERE SYS_USER = '是'").toInt(), 0);

        messages.clear();
        QString shown;
        // Runs in the parent, where no fault hook was set: the hook lives in the child's copy of
        // the process.
        ASSERT_TRUE(start(shown));
        EXPECT_EQ(shown, "注册窗口");
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        EXPECT_EQ(messages.texts(), QStringList{"您的用户名称是：王五\n\r用户编号是：ADM1"});
        EXPECT_EQ(UserId, "ADM1");
        EndApplication();
        // One line of text for the whole state: company, administrators, rights, titles, client
        // fields, dispatch fields, backup setting. A failure then shows at a glance which part is
        // missing or doubled.
        const QString whole =
            QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                .arg(count("SYS_COMPANY_TABLE"))
                .arg(value("SELECT COUNT(*) FROM SYS_USER_TABLE WHERE SYS_USER = '是'").toInt())
                .arg(value("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'ADM1'").toInt())
                .arg(count("SYS_PRINT_NAME_TABLE"))
                .arg(count("SYS_CLIENT_FIELD_TABLE"))
                .arg(count("SYS_CLIENT_SERVER_FIELD_TABLE"))
                .arg(value("SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = '不自动数据备份'").toString());
        EXPECT_EQ(whole, "1 1 22 25 9 18 否");
        TDatabase db;
        // PRINT_ID is also the file name of the template in the data folder, so a title without
        // its file can be found by name.
        TStatement ids(db, "SELECT PRINT_ID FROM SYS_PRINT_NAME_TABLE");
        QStringList missing;
        while (ids.Step())
            if (!QFile::exists(data + "/" + ids.Column(0).toString())) missing << ids.Column(0).toString();
        EXPECT_EQ(missing, QStringList{});
        // The connection is closed first, because the folder removed next contains the database.
        db.Close();
        ASSERT_TRUE(QDir(data).removeRecursively()); // a new installation for the next step
    }
}

// ---- what a new installation prints ----

namespace {

// Starts each test from an installation set up for trade 1, so the captions expected below are the
// general ones, such as "产品名称" and not "电脑型号".
class NewInstallation : public EnrolSetUp {
protected:
    void SetUp() override {
        createMainWindow();
        // If the set-up fails here, the fatal assertion keeps the test body from running on a
        // half-filled database.
        ASSERT_EQ(runSetUp(Inputs(), 1), ui::mrOk);
        messages.expect({"您的用户名称是：王五\n\r用户编号是：ADM1"});
        messages.clear();
    }
    void TearDown() override {
        // A preview left open by a test is removed here, so that it does not reach the next one.
        if (PrevForm) delete PrevForm;
    }
    // Returns null when the file cannot be opened, so callers have to check before they use the
    // result.
    std::unique_ptr<TReportTemplate> shipped(const QString& id) {
        QFile file(QDir(DatabaseDirectory).filePath(id));
        if (!file.open(QIODevice::ReadOnly)) return nullptr;
        return ReadTemplateStream(file.readAll());
    }
    static QStringList texts(const TReportLine& line) {
        QStringList out;
        for (const auto& cell : line.Cells)
            out << cell->Text;
        return out;
    }
    // The text of the one PDF printed since `opened` began, or a note why there is none.
    static QString printed(const OpenedDocuments& opened) {
        // The note takes the place of the text, so a failed search prints "0 documents" or "2
        // documents" instead of an empty string.
        if (opened.paths.size() != 1) return QString("%1 documents").arg(opened.paths.size());
        return PdfToText(opened.paths[0]).value_or("no text");
    }
};

TEST_F(NewInstallation, EveryTitleOfTheSetUpHasATemplateInTheDatabaseFolder) {
    // The query runs in a lambda called at once, so its statement and connection are gone before
    // the template files are read.
    const QStringList ids = [this] {
        QStringList out;
        TDatabase db;
        TStatement st(db, "SELECT PRINT_ID FROM SYS_PRINT_NAME_TABLE ORDER BY PRINT_ID");
        while (st.Step())
            out << st.Column(0).toString();
        return out;
    }();
    ASSERT_EQ(ids.size(), 25);
    for (const QString& id : ids) {
        const auto t = shipped(id);
        ASSERT_TRUE(t) << id.toStdString();
        // The smallest template has a title, the company, one line of content and the page number;
        // the next two checks rely on these places.
        EXPECT_GE(t->Lines.size(), 4u) << id.toStdString();
        EXPECT_EQ(texts(*t->Lines[1]), QStringList{"<单位名称>"}) << id.toStdString();
        EXPECT_EQ(texts(*t->Lines.back()), QStringList{"<PageNum/>"}) << id.toStdString();
    }
    // A list: the client dictionary's captions as the set-up wrote them, a line per record.
    const auto clients = shipped("200900000001");
    EXPECT_EQ(texts(*clients->Lines[0]), QStringList{"客户资料"});
    EXPECT_EQ(texts(*clients->Lines[2]), (QStringList{"序号", "状态", "客户编号", "客户名称", "销售日期",
                                                      "联系电话", "产品名称", "客户地址"}));
    // The kinds of brackets matter: "<...>" is a value the report supplies, here the row number,
    // and "[...]" a column of the current record. A single order uses "{...}" instead.
    EXPECT_EQ(texts(*clients->Lines[3]).mid(0, 3), (QStringList{"<序号>", "[状态]", "[客户编号]"}));
    // A form of one order: the dispatch dictionary's captions beside their values.
    const auto order = shipped("200900000003");
    // Two captions share a line, each followed by its value.
    EXPECT_EQ(texts(*order->Lines[2]), (QStringList{"派工编号", "{派工编号}", "派工时间", "{派工时间}"}));
    QStringList orderTexts;
    for (const auto& line : order->Lines)
        orderTexts += texts(*line);
    for (const char* caption : {"{派工备注}", "{解决方案}", "{合计费用}", "{客户名称}"})
        EXPECT_TRUE(orderTexts.contains(QString::fromUtf8(caption))) << caption;
    // The 18 dispatch fields in pairs make 9 lines, so the whole is 2 + 9 + 1 = 12.
    EXPECT_EQ(order->Lines.size(), 2u + 9u + 1u); // title, company, 18 captions in pairs, page

    // A second set-up leaves a template that is there already.
    QFile mine(QDir(DatabaseDirectory).filePath("200900000001"));
    // Opening for writing empties the file, so "mine" becomes its whole content and any rewriting
    // would be noticed.
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    // The result counts the files written: the first one exists and is skipped, the second is new,
    // which gives 1.
    EXPECT_EQ(WriteShippedTemplates(DatabaseDirectory, {{"200900000001", "ClientFormMaster", "客户资料"},
                                                        {"299900000001", "ClientFormMaster", "客户资料"}}),
              1);
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "mine");
}

TEST_F(NewInstallation, TheClientListPreviewsAndPrintsItsRowsThroughThePrintChoice) {
    seed("INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, SELL_DATE, CLIENT_PHONE, "
         "ENDPRODUCT_NAME, CLIENT_ADD, STATUS, CLIENT_REGION_ID) VALUES "
         "('260101000001', 'K001', '杭州绿园', '2026-01-05', '0571-1234567', '净水器', '西湖区一号', "
         "'未审核', NULL),"
         "('260101000002', 'K002', '宁波海韵', '2026-02-06', '0574-7654321', '热水器', '鄞州区二号', "
         "'已审核', NULL)");
    ui::pushModalScript([](ui::TForm*) { return int(ui::mrCancel); }); // the sort question: by the number
    // The pointer guards against a form that deletes itself on closing.
    QPointer<TClientForm> form = new TClientForm(MainForm);
    showActive(form);
    ASSERT_EQ(form->Query->RecordCount(), 2);
    ASSERT_TRUE(form->button_print->isEnabled());

    QStringList listed;
    std::vector<QStringList> previewed;
    OpenedDocuments opened;
    // Handles the print choice window and presses both of its buttons, preview first. The preview
    // opens from within that click, so its script is queued just before it.
    ui::pushModalScript([&](ui::TForm* f) {
        auto* choice = static_cast<TSelectPrintTableForm*>(f);
        listed = choice->RadioGroup->Items();
        ui::pushModalScript([&](ui::TForm* p) {
            // If some other window opened, nothing is collected, and the size check further down
            // reports it.
            if (auto* preview = qobject_cast<TPreviewForm*>(p))
                for (const auto& line : preview->ReportControl()->Template().Lines)
                    previewed.push_back(texts(*line));
            return int(ui::mrCancel);
        });
        QTest::mouseClick(choice->Button_Pre, Qt::LeftButton);
        QTest::mouseClick(choice->Button_Print, Qt::LeftButton);
        return int(ui::mrCancel);
    });
    QTest::mouseClick(form->button_print, Qt::LeftButton);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(listed, QStringList{"客户资料"});
    // One message for both actions: printing names the saved report, while the preview says
    // nothing.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(IsSavedReportMessage(messages.last())) << messages.last().toStdString();
    // Title, company, captions, two records and the page line make 6. The checks below address
    // lines by index and need this first.
    ASSERT_GE(previewed.size(), 6u);
    EXPECT_EQ(previewed[1], QStringList{"禾木科技"});
    // The cells follow the captions of the template: row number, status, client number, name,
    // date, phone, product, address. The row number is counted by the report and is not a column.
    EXPECT_EQ(previewed[3], (QStringList{"1", "未审核", "K001", "杭州绿园", "2026-01-05", "0571-1234567",
                                         "净水器", "西湖区一号"}));
    EXPECT_EQ(previewed[4].mid(0, 4), (QStringList{"2", "已审核", "K002", "宁波海韵"}));

    const QString text = printed(opened);
    // The PDF is searched for pieces and not compared as a whole, so its layout may change. The
    // last piece is what the page placeholder becomes on a report of one page.
    for (const char* expected : {"客户资料", "禾木科技", "客户编号", "K001", "杭州绿园", "0571-1234567",
                                 "K002", "宁波海韵", "鄞州区二号", "第 1/1 页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    form->close();
}

TEST_F(NewInstallation, TheRegionOutlineAndTheUserListPreviewAndPrintTheirRows) {
    seed(
        "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID, NOTE) "
        "VALUES ('001', 'G001', '华东区', 1, '总部'), ('001001', '001', '杭州片', 1, NULL)");
    // The outline goes to the program's list preview, whose print makes the PDF.
    const ListReportViewer previous = setListReportViewer(ShowInPrevForm);
    {
        QPointer<TClientRegionForm> regions = new TClientRegionForm(MainForm);
        showActive(regions);
        // The region print asks its question in the same kind of window as the trade choice, so
        // the helper is reused and 2 picks the second entry.
        ui::pushModalScript(chooseTrade(2)); // "打印序号"
        QTest::mouseClick(regions->button_print, Qt::LeftButton);
        regions->close();
    }
    // The viewer is a setting shared by the program. It is put back before the assertion below, so
    // that a failure cannot leave it changed for other tests.
    setListReportViewer(previous);
    ASSERT_NE(PrevForm, nullptr);
    {
        // Each print gets its own watcher in its own scope. One kept across both prints would see
        // two documents, and printed() would return a note instead of the text.
        OpenedDocuments opened;
        QTest::mouseClick(PrevForm->Button_Print, Qt::LeftButton);
        EXPECT_TRUE(IsSavedReportMessage(messages.last())) << messages.last().toStdString();
        const QString text = printed(opened);
        for (const char* expected :
             {"客户区域列表", "禾木科技", "区域名称", "序号", "华东区", "总部", "杭州片"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    // The first preview has to go, so that the checks below cannot read the region report again.
    delete PrevForm;

    QPointer<TUserForm> users = new TUserForm(MainForm);
    showActive(users);
    // The user list reaches the same preview although the viewer has been put back, so it does not
    // depend on that setting.
    QTest::mouseClick(users->button_print, Qt::LeftButton);
    ASSERT_NE(PrevForm, nullptr);
    OpenedDocuments opened;
    QTest::mouseClick(PrevForm->Button_Print, Qt::LeftButton);
    EXPECT_TRUE(IsSavedReportMessage(messages.last())) << messages.last().toStdString();
    const QString text = printed(opened);
    // The installation has one user, the administrator from the set-up, so these are the values
    // the list must show.
    for (const char* expected : {"用户列表", "ADM1", "王五"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    users->close();
}

} // namespace
