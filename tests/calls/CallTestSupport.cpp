#include "tests/calls/CallTestSupport.h"

#include "core/Dates.h"
#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"

CallTest::CallTest() {
    ResetProgramVariables();
    UserId = QStringLiteral("U1");
    UserName = QStringLiteral("张三");
    LoadServerDateTime();
    t.exec(
        "INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, DElETE_RIGHT, "
        "BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES ('U1', 1, 6, '是', '是', '是', '是', '是', '是')");
    auto fake = std::make_unique<TFakePhoneDevice>();
    box = fake.get();
    SetPhoneDevice(std::move(fake));
    mainWindow.panels[2] = PhoneLinkClosedText;
    link = std::make_unique<TCallerDisplayLink>(mainWindow);
}

CallTest::~CallTest() {
    link.reset();
    SetPhoneDevice(nullptr);
    EXPECT_EQ(ui::pendingModalScripts(), 0) << "a scripted window was never shown";
    ui::clearModalScripts();
    ResetProgramVariables();
}

void CallTest::ring(const QByteArray& text) {
    TCallerDisplayEvent e;
    e.EventType = CallerDisplayEventType::CallerNumber;
    e.EventText = text;
    link->HandleCallerDisplayEvent(*TCallerDisplayEvent::FromRecord(e.ToRecord()));
}

void CallTest::openLink() {
    mainWindow.panels[2] = PhoneLinkOpenText;
}

QStringList CallTest::storedNumbers() {
    QStringList numbers;
    TStatement st(t.db(), QStringLiteral("SELECT PHONE_NUMBER FROM XB_CLIENT_PHONE_TABLE ORDER BY PHONE_ID"));
    while (st.Step())
        numbers << st.Column(0).toString();
    return numbers;
}

void CallTest::addClient(const QString& recordId, const QString& number, const QString& name,
                         const QString& phone) {
    t.db().Execute("INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_PHONE, "
                   "CLIENT_PHONE_NEW, CLIENT_ADD, STATUS) VALUES (?, ?, ?, ?, ?, '北京路1号', '已审核')",
                   {recordId, number, name, phone, " " + phone + " "});
}
