// The first-run set-up, driven through its window: the rows it writes, the trade choice, the
// input checks, and what the program does after it.
#include "tests/frame/FrameFixture.h"
#include "tests/support/WidgetEvents.h"

#include "controls/RadioGroup.h"
#include "controls/SelectItemForm.h"
#include "core/Globals.h"
#include "frame/DM.h"
#include "frame/EnrolForm.h"
#include "frame/MainDesktop.h"
#include "frame/MainForm.h"
#include "frame/Passwords.h"
#include "frame/Startup.h"
#include "platform/db/Database.h"
#include "platform/system/Registry.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
void press(int key) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
}
void type(const QString& text) {
    typeText(QApplication::focusWidget(), text);
}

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
    for (const QString& text : {in.company, in.postcode, in.fax, in.phone, in.address, QString(), in.userId,
                                in.userName, in.password}) {
        type(text);
        press(Qt::Key_Return);
    }
    type(in.confirm);
    press(Qt::Key_F3);
}

// The trade choice: 1 or 2 chooses that trade, 0 closes the window without OK.
ui::ModalScript chooseTrade(int trade, QStringList* offered = nullptr) {
    return [trade, offered](ui::TForm* f) {
        auto* form = static_cast<TSelectItemForm*>(f);
        if (offered) *offered = QStringList{f->windowTitle()} + form->RadioGroup()->Items();
        if (trade == 0) return int(ui::mrCancel);
        QTest::mouseClick(form->RadioGroup()->Button(trade - 1), Qt::LeftButton, {}, QPoint(6, 8));
        QTest::mouseClick(form->Button_ok(), Qt::LeftButton);
        return -1;
    };
}

// The numbering window: closed through its button, what it shows kept.
ui::ModalScript closeNumbering(QString* caption = nullptr) {
    return [caption](ui::TForm* f) {
        if (caption) *caption = f->windowTitle();
        QTest::mouseClick(f->findChild<QPushButton*>("Button_ok"), Qt::LeftButton);
        return -1;
    };
}
} // namespace

class EnrolSetUp : public FrameTest {
protected:
    QString field(const QString& table, const QString& name, const QString& column = "FIELD_DISPLAY_NAME") {
        return value("SELECT " + column + " FROM " + table + " WHERE FIELD_NAME = ?", {name}).toString();
    }
    int count(const QString& table) { return value("SELECT COUNT(*) FROM " + table).toInt(); }
    // The set-up window shown modally on the open database, filled with `in`.
    int runSetUp(const Inputs& in, int trade) {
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

TEST_F(EnrolSetUp, WritesTheCompanyAdministratorRightsTemplatesAndDictionariesThenRunsWithoutALogon) {
    QString numberingCaption;
    bool setUpHiddenDuringNumbering = false;
    QStringList offered;
    ui::pushModalScript([](ui::TForm* f) {
        showActive(f);
        Inputs in;
        in.company = " 禾木科技 ";
        fillAndConfirm(in);
        return -1;
    });
    ui::pushModalScript([&](ui::TForm* f) {
        setUpHiddenDuringNumbering = EnrolForm && !EnrolForm->isVisible();
        return closeNumbering(&numberingCaption)(f);
    });
    ui::pushModalScript(chooseTrade(2, &offered));
    ASSERT_TRUE(StartApplication());
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(numberingCaption, "编号方式设置窗口");
    EXPECT_TRUE(setUpHiddenDuringNumbering);
    EXPECT_EQ(offered, (QStringList{"操作选择", "一般售后服务", "电脑售后服务"}));
    EXPECT_EQ(messages.texts(), QStringList{"您的用户名称是：王五\n\r用户编号是：ADM1"});

    // The company as the root of the company tree; postcode and fax left empty.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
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
    const QString stored = value("SELECT USE_PASSWORD FROM SYS_USER_TABLE").toString();
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(PasswordMatches(stored, "pw1"));
    // 21 rights rows with every right.
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(COMPOSE_ID || '/' || PROGRAM_ID, ' ') FROM (SELECT * FROM SYS_RIGHT_TABLE "
              "WHERE USE_ID = 'ADM1' AND ADD_RIGHT = '是' AND EDIT_RIGHT = '是' AND DElETE_RIGHT = '是' AND "
              "BROWSE_RIGHT = '是' AND PRINT_RIGHT = '是' AND VERIFY_RIGHT = '是' AND CURRENCY_RIGHT = '是' "
              "ORDER BY COMPOSE_ID, PROGRAM_ID)")
            .toString(),
        "1/1 1/2 1/3 1/4 1/5 1/6 2/1 2/2 2/3 2/4 2/5 2/6 3/1 3/2 3/3 3/4 3/5 3/6 4/1 4/2 4/3");
    EXPECT_EQ(count("SYS_RIGHT_TABLE"), 21);
    // 25 template titles of type "M", the fifteenth with its 11-character identifier.
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_PRINT_NAME_TABLE WHERE PRINT_TYPE = 'M'").toInt(), 25);
    EXPECT_EQ(count("SYS_PRINT_NAME_TABLE"), 25);
    EXPECT_EQ(value("SELECT PRINT_INDEX || ' ' || PRINT_NAME FROM SYS_PRINT_NAME_TABLE WHERE PRINT_ID = "
                    "'20090000015'")
                  .toString(),
              "SelectClientTruckForm 客户投诉资料报表");
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_PRINT_NAME_TABLE WHERE PRINT_INDEX = 'SelectClientServerForm'")
                  .toInt(),
              2);
    // The numbering window wrote what it showed: the automatic backup on.
    EXPECT_EQ(value("SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = '不自动数据备份'").toString(), "否");
    // The computer trade's dictionaries.
    EXPECT_EQ(count("SYS_CLIENT_FIELD_TABLE"), 9);
    EXPECT_EQ(count("SYS_CLIENT_SERVER_FIELD_TABLE"), 18);
    EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "ENDPRODUCT_NAME"), "电脑型号");
    EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "ENDPRODUCT_STANDARD"), "主机ID");
    EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "TEXT_FIELD1"), "显示器ID");
    EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "TEXT_FIELD1", "FIELD_FIND_TYPE"), "T");
    EXPECT_EQ(field("SYS_CLIENT_SERVER_FIELD_TABLE", "SERVER_TEXT_FIELD11"), "维修过程");
    EXPECT_EQ(field("SYS_CLIENT_SERVER_FIELD_TABLE", "ENDPRODUCT_NAME"), "电脑型号");
    EXPECT_TRUE(value("SELECT FIELD_ORDER_TYPE FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_NAME = 'CLIENT_PHONE'")
                    .isNull());
    EXPECT_EQ(value("SELECT FIELD_TYPE || ' ' || FIELD_WIDTH || ' ' || FIELD_ORDER FROM "
                    "SYS_CLIENT_SERVER_FIELD_TABLE "
                    "WHERE FIELD_NAME = 'SERVER_MONEY'")
                  .toString(),
              "Float 0 21");

    // Logged on as the administrator.
    EXPECT_EQ(UserId, "ADM1");
    EXPECT_EQ(UserName, "王五");
    EXPECT_TRUE(IsSystemUser);
    EXPECT_TRUE(JustEnrolled);
    EXPECT_EQ(CompanyName, "禾木科技");
    EXPECT_EQ(sys::registryRead("XBQorvelImes"), ImeName);

    // The main window opens without a logon and offers no backup.
    messages.clear();
    ASSERT_NE(MainForm, nullptr);
    MainForm->show();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(MainForm->windowTitle(), "禾木科技vivuzodu");
    EXPECT_EQ(MainForm->Desktop()->CurrentPanel(), 1);
    EndApplication();

    // The next start asks for the logon.
    QString next;
    ui::pushModalScript([&next](ui::TForm* f) {
        next = f->windowTitle();
        return int(ui::mrCancel);
    });
    EXPECT_FALSE(StartApplication());
    EXPECT_EQ(next, "用户登陆窗口");
}

TEST_F(EnrolSetUp, TheTradeChoiceDecidesTheCaptionsAndAFilledDictionaryIsLeftAlone) {
    createMainWindow();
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
        seed("DELETE FROM SYS_CLIENT_FIELD_TABLE; DELETE FROM SYS_CLIENT_SERVER_FIELD_TABLE");
        EXPECT_EQ(runSetUp(Inputs(), c.trade), ui::mrOk) << c.trade;
        EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "ENDPRODUCT_NAME"), c.product) << c.trade;
        EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "ENDPRODUCT_STANDARD"), c.standard) << c.trade;
        EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "TEXT_FIELD1"), c.text1) << c.trade;
        EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "TEXT_FIELD1", "FIELD_FIND_TYPE"), c.find1) << c.trade;
        EXPECT_EQ(field("SYS_CLIENT_SERVER_FIELD_TABLE", "SERVER_TEXT_FIELD11"), c.solution) << c.trade;
        EXPECT_EQ(count("SYS_CLIENT_FIELD_TABLE"), c.trade ? 9 : 0);
        EXPECT_EQ(count("SYS_CLIENT_SERVER_FIELD_TABLE"), c.trade ? 18 : 0);
    }

    // Again, with another administrator and a client dictionary that has a row: the company row
    // is updated, the rights are the new administrator's, the templates stay 25 and the filled
    // dictionary keeps its row.
    seed(
        "INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME) VALUES ('CLIENT_ID', '产品ID')");
    messages.clear();
    Inputs again;
    again.company = "新公司";
    again.userId = "B2";
    again.userName = "赵六";
    EXPECT_EQ(runSetUp(again, 1), ui::mrOk);
    EXPECT_EQ(messages.texts(), QStringList{"您的用户名称是：赵六\n\r用户编号是：B2"});
    EXPECT_EQ(value("SELECT COMPANY_NAME FROM SYS_COMPANY_TABLE").toString(), "新公司");
    EXPECT_EQ(count("SYS_COMPANY_TABLE"), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'B2'").toInt(), 21);
    EXPECT_EQ(count("SYS_RIGHT_TABLE"), 21);
    EXPECT_EQ(count("SYS_USER_TABLE"), 2);
    EXPECT_EQ(count("SYS_PRINT_NAME_TABLE"), 25);
    EXPECT_EQ(count("SYS_CLIENT_FIELD_TABLE"), 1);
    EXPECT_EQ(field("SYS_CLIENT_FIELD_TABLE", "CLIENT_ID"), "产品ID");
    EXPECT_EQ(count("SYS_CLIENT_SERVER_FIELD_TABLE"), 18);
}

TEST_F(EnrolSetUp, InputsAreCheckedInOrderBeforeAnythingIsWritten) {
    ui::pushModalScript([this](ui::TForm* f) {
        auto* enrol = static_cast<TEnrolForm*>(f);
        showActive(f);
        EXPECT_EQ(QApplication::focusWidget(), enrol->CompanyEdit());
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
            EXPECT_EQ(QApplication::focusWidget(), s.edit);
            // Blanks alone count as empty.
            type("  ");
            press(Qt::Key_F3);
            EXPECT_EQ(messages.last(), QString::fromUtf8(s.message));
            s.edit->clear();
            type(QString::fromUtf8(s.text));
        }
        messages.clear();
        press(Qt::Key_F3);
        EXPECT_EQ(messages.texts(), QStringList{"口令确认错误"});
        EXPECT_EQ(QApplication::focusWidget(), enrol->PasswordEdit());
        EXPECT_EQ(enrol->UserIdEdit()->text(), "A1");
        EXPECT_EQ(count("SYS_USER_TABLE"), 0);
        EXPECT_EQ(count("SYS_COMPANY_TABLE"), 0);
        press(Qt::Key_F4);
        return -1;
    });
    EXPECT_FALSE(StartApplication());
    EXPECT_EQ(count("SYS_COMPANY_TABLE"), 0);
    EXPECT_EQ(count("SYS_RIGHT_TABLE"), 0);
    EXPECT_EQ(count("SYS_PRINT_NAME_TABLE"), 0);
}

TEST_F(EnrolSetUp, ATemplateFailureIsReportedAndADictionaryFailureBringsTheWindowBack) {
    createMainWindow();
    // On the program's own connection: another connection would create the tables again.
    TDatabase& db = DM->MainDatabase();
    db.Execute("DROP TABLE SYS_PRINT_NAME_TABLE", {});
    db.Execute("ALTER TABLE SYS_CLIENT_SERVER_FIELD_TABLE RENAME TO KEEP_TABLE", {});
    bool shownAgain = false;
    ui::pushModalScript([&](ui::TForm* f) {
        showActive(f);
        fillAndConfirm(Inputs());
        shownAgain = f->isVisible();
        EXPECT_TRUE(messages.texts().contains("报表建立过程发生错误"));
        // The dictionary write failed: the window is back for another try.
        db.Execute("ALTER TABLE KEEP_TABLE RENAME TO SYS_CLIENT_SERVER_FIELD_TABLE", {});
        messages.clear();
        showActive(f);
        static_cast<TEnrolForm*>(f)->PasswordEdit()->setText("pw1");
        static_cast<TEnrolForm*>(f)->ConfirmEdit()->setText("pw1");
        press(Qt::Key_F3);
        return -1;
    });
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
    EXPECT_EQ(count("SYS_USER_TABLE"), 1);
}
