// The caller display link: opening the box, the caller-number queue with its repeat rule, the
// device's other events, and the delivery of queued numbers into the incoming-call window on the
// timer's tick, with the fake box and a pseudo-terminal modem.
#include "calls/SetPhoneForm.h"
#include "calls/ShowClientPhoneForm.h"
#include "controls/RadioGroup.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "platform/phone/SerialPhoneDevice.h"
#include "platform/system/Registry.h"
#include "tests/calls/CallTestSupport.h"
#include "tests/support/PseudoModem.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowScripts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTime>

namespace {

class CallerDisplayLinkTest : public CallTest {
protected:
    TShowClientPhoneForm* window() { return link->IncomingCallWindow(); }
    // Opens the box, which says so.
    bool startLink() {
        const bool started = link->StartCallerDisplay();
        t.messages.expect({"润普语音盒初始化设备成功"});
        return started;
    }
    void processEventsFor(int ms) {
        // Runs for the whole time even when nothing happens, so a test can show that no further
        // message follows.
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

TEST_F(CallerDisplayLinkTest, OpeningRegistersEveryChannelAndABoxWithoutChannelsIsAFailure) {
    box->Channels = 2;
    EXPECT_TRUE(link->StartCallerDisplay());
    // The order counts: the device is closed before it is opened, its channels are asked for next,
    // and then each channel gets its control call and its event registration. With two channels
    // the last pair of calls repeats for channel 1.
    EXPECT_EQ(box->Calls, (QStringList{"QNV_CloseDevice(255,0)", "QNV_OpenDevice(0,0,0)", "QNV_DevInfo(0,7)",
                                       "QNV_SetDevCtrl(0,12,0)", "QNV_Event(0,30,h,0,0,0)",
                                       "QNV_SetDevCtrl(1,12,0)", "QNV_Event(1,30,h,0,0,0)"}));
    EXPECT_EQ(t.messages.texts(), QStringList{"润普语音盒初始化设备成功"});
    EXPECT_EQ(mainWindow.panels[2], "来电显示打开");
    // The tray image waits for the settings window to close.
    EXPECT_FALSE(mainWindow.iconOpen);
    EXPECT_EQ(box->Receiver(1), link.get());

    const QString failure =
        "打开润普语音盒失败,请检查设备是否已经插入并安装了驱动,并且没有其它程序已经打开设备";
    const struct {
        int open;
        int channels;
    } failures[] = {{0, 1}, {-1, 1}, {1, 0}};
    // The first two cases fail at opening, with results 0 and -1; the third opens but has no
    // channel. All three must look the same to the user.
    for (const auto& c : failures) {
        box->OpenResult = c.open;
        box->Channels = c.channels;
        box->Calls.clear();
        t.messages.clear();
        EXPECT_FALSE(link->StartCallerDisplay());
        EXPECT_EQ(t.messages.texts(), QStringList{failure}) << c.open << "/" << c.channels;
        EXPECT_EQ(mainWindow.panels[2], "来电显示关闭");
        // The successful start above had registered channel 0, so a null receiver shows that a
        // failed start leaves no old registration behind.
        EXPECT_EQ(box->Receiver(0), nullptr);
        EXPECT_FALSE(box->Calls.contains("QNV_Event(0,30,h,0,0,0)"));
    }
}

TEST_F(CallerDisplayLinkTest, ConsecutiveRepeatsWithinTheIntervalAreDroppedAndTheNumberIsTrimmed) {
    QDateTime now(QDate(2024, 5, 31), QTime(9, 0));
    // The link reads the time through this reference, so moving now forward is all it takes to let
    // the interval pass.
    link->Clock = [&now] { return now; };
    const struct {
        QList<QByteArray> events;
        QStringList queued;
    } cases[] = {
        {{"1", "1"}, {"1"}},
        {{"1", "2", "1"}, {"1", "2", "1"}},
        {{"1", "", "1"}, {"1", "1"}},
        {{QByteArray("  13800001111\t") + QByteArray(40, '\0')}, {"13800001111"}},
        // Binary bytes and what follows the end of the text are no part of the number.
        {{QByteArray("\xFF"
                     "138\x11"
                     "00\0"
                     "99",
                     10)},
         {"13800"}},
        {{QByteArray("13800001111"), QByteArray(600, '\0')}, {"13800001111"}},
    };
    // The clock stands still here, so only the order of events matters. In "1", "", "1" the empty
    // event queues nothing but becomes the last number, and the second "1" is queued again. The
    // ten-byte case is given its length so that the bytes after the zero are really sent; it
    // yields 13800.
    for (const auto& c : cases) {
        link->IncomingNumbers.clear();
        // A last number that no case sends, so the first event is never taken for a repeat.
        link->LastIncomingNumber = "X";
        for (const QByteArray& e : c.events)
            ring(e);
        EXPECT_EQ(link->IncomingNumbers, c.queued) << c.events.join(',').toStdString();
    }
    EXPECT_EQ(link->LastIncomingNumber, "");

    // The same caller again after the interval is a new call.
    link->IncomingNumbers.clear();
    ring("88880000");
    // Exactly 60 seconds later is still a repeat and is dropped. The third ring comes 61 seconds
    // after the second and is queued, which makes two entries from three rings.
    now = now.addSecs(60);
    ring("88880000");
    now = now.addSecs(61);
    ring("88880000");
    EXPECT_EQ(link->IncomingNumbers, (QStringList{"88880000", "88880000"}));
}

TEST_F(CallerDisplayLinkTest, DeviceErrorsShowTheirTextsAndRingAndHookEventsAnswerAsTheBoxSays) {
    EXPECT_TRUE(startLink());
    t.messages.clear();
    const std::pair<int, const char*> errors[] = {
        {0, "读取数据错误"},   {1, "写入数据错误"}, {2, "数据帧ID丢失,可能是CPU太忙"},
        {3, "设备已经被拔掉"}, {4, "序列号冲突"},   {5, "未知错误"},
        {-1, "未知错误"}};
    // Codes 0 to 4 have texts of their own; 5 and -1 stand for codes outside that range and share
    // the unknown-error text.
    for (const auto& [code, text] : errors) {
        t.messages.clear();
        ASSERT_TRUE(box->Inject(0, CallerDisplayEventType::DeviceError, code));
        QCoreApplication::processEvents();
        EXPECT_EQ(t.messages.texts(), QStringList{QString::fromUtf8(text)}) << code;
    }
    const struct {
        int type;
        int general;
        int control;
        bool answered;
    } controls[] = {{1, 0, 0, true},   {1, 1, 0, false}, {6, 1, 1, true}, {6, 1, 0, false},
                    {6, 1, -1, false}, {2, 0, 1, false}, {5, 0, 1, false}};
    // Type 1 is answered only when the general result is 0, and type 6 only when the control
    // result is 1. Types 2 and 5 get no answer. Being answered means that QNV_SetDevCtrl(0,2,0)
    // was called.
    for (const auto& c : controls) {
        box->GeneralResult = c.general;
        box->GetDevCtrlResult = c.control;
        box->Calls.clear();
        t.messages.clear();
        box->Inject(0, c.type, 0, "13800001111");
        QCoreApplication::processEvents();
        EXPECT_EQ(box->Calls.contains("QNV_SetDevCtrl(0,2,0)"), c.answered) << c.type << "/" << c.general;
        EXPECT_TRUE(t.messages.texts().isEmpty());
    }
    // Each event above carried a number in its text, but only a caller-number event may queue one.
    EXPECT_TRUE(link->IncomingNumbers.isEmpty());
}

TEST_F(CallerDisplayLinkTest, ANumberTooLongForItsColumnIsNeverCutButNotedInTheCall) {
    openLink();
    // Exactly 16 characters, the longest number stored as it is. The next one has 19, so its row
    // gets an empty number and the note carries all its digits.
    const QByteArray sixteen = "+861380000111122";
    const QByteArray longer = "8613800001111222333";
    ring(sixteen);
    ring(longer);
    // At 300 digits the note only says that the number was too long and leaves the digits out.
    ring(QByteArray(300, '7'));
    link->TimerTimer();
    EXPECT_TRUE(t.messages.texts().isEmpty()) << t.messages.texts().join("|").toStdString();
    EXPECT_EQ(storedNumbers(), (QStringList{sixteen, "", ""}));
    // group_concat skips nulls, so coalesce turns the missing note of the first call into "-" and
    // keeps its place in the list.
    EXPECT_EQ(t.value("SELECT group_concat(coalesce(TEXT_NOTE, '-'), '|') FROM XB_CLIENT_PHONE_TABLE "
                      "ORDER BY PHONE_ID")
                  .toString(),
              "-|来电号码超过16位，未能保存：" + longer + "|来电号码超过16位，未能保存");
}

TEST_F(CallerDisplayLinkTest, ATickSavesTheQueueInOrderOnlyWhileTheLinkIsOpen) {
    for (const char* n : {"111", "222", "333"})
        ring(n);
    // The panel does not say that the link is open, so this tick neither empties the queue nor
    // creates the window.
    link->TimerTimer();
    EXPECT_EQ(link->IncomingNumbers.size(), 3);
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(storedNumbers().isEmpty());

    openLink();
    link->TimerTimer();
    EXPECT_TRUE(link->IncomingNumbers.isEmpty());
    EXPECT_EQ(storedNumbers(), (QStringList{"111", "222", "333"}));
    const QString month = QDate::currentDate().toString("yyyyMM");
    EXPECT_EQ(
        t.value(
             "SELECT group_concat(PHONE_ID || '|' || STATUS || '|' || PHONE_DATE || '|' || CREATE_NAME, ',') "
             "FROM XB_CLIENT_PHONE_TABLE")
            .toString(),
        QString("%1|未处理|%2|张三,%3|未处理|%2|张三,%4|未处理|%2|张三")
            .arg(month + "0001", Today, month + "0002", month + "0003"));
    EXPECT_TRUE(QTime::fromString(t.value("SELECT PHONE_TIME FROM XB_CLIENT_PHONE_TABLE").toString(), "HH:mm")
                    .isValid());
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->Query->RecordCount(), 3);
    EXPECT_TRUE(window()->windowFlags() & Qt::WindowStaysOnTopHint);

    // A hidden window comes back listing only the new calls; a visible one keeps its rows.
    window()->close();
    EXPECT_FALSE(window()->isVisible());
    ring("444");
    link->TimerTimer();
    // Four calls are stored by now, but the window was hidden, so its list starts again with this
    // one.
    EXPECT_EQ(window()->Query->RecordCount(), 1);
    ring("555");
    link->TimerTimer();
    EXPECT_EQ(window()->Query->RecordCount(), 2);
    // All five calls are in the table although the window lists two.
    EXPECT_EQ(storedNumbers().size(), 5);
}

TEST_F(CallerDisplayLinkTest, AnEditInTheWindowHoldsDeliveryAndAnEditBegunDuringDeliveryStopsIt) {
    openLink();
    ring("111");
    link->TimerTimer();
    TShowClientPhoneForm* w = window();
    w->Query->XBQueryEdit();
    ring("222");
    link->TimerTimer();
    EXPECT_EQ(link->IncomingNumbers, QStringList{"222"});
    // Ending the edit is enough; the next tick delivers the waiting number without a new event.
    w->Query->XBQueryCancel();
    link->TimerTimer();
    EXPECT_EQ(storedNumbers(), (QStringList{"111", "222"}));

    // Whatever starts an edit while the first number is saved keeps the rest queued.
    for (const char* n : {"333", "444", "555"})
        ring(n);
    // The queued call waits for the event loop, and the test does not run the loop itself, so the
    // edit can begin only inside the tick below. This shows that the tick handles events while
    // delivering and checks for an edit before it takes the next number.
    QMetaObject::invokeMethod(
        w, [w] { w->Query->XBQueryEdit(); }, Qt::QueuedConnection);
    link->TimerTimer();
    EXPECT_EQ(storedNumbers(), (QStringList{"111", "222", "333"}));
    EXPECT_EQ(link->IncomingNumbers, (QStringList{"444", "555"}));
    EXPECT_EQ(w->Query->State(), TDataSetState::dsEdit);
}

TEST_F(CallerDisplayLinkTest, AFailedSaveKeepsTheNumberAtTheHeadReportsOnceAndPausesDelivery) {
    openLink();
    const QString month = QDate::currentDate().toString("yyyyMM");
    // A call with serial 9999 makes the current month full, so the first save of the tick is
    // refused.
    t.db().Execute("INSERT INTO XB_CLIENT_PHONE_TABLE (PHONE_ID, PHONE_NUMBER) VALUES (?, '0')",
                   {month + "9999"});
    ring("111");
    ring("222");
    link->TimerTimer();
    EXPECT_EQ(t.messages.texts(), QStringList{"本月来电记录已满9999条,来电编号已用完,不能再保存来电记录"});
    EXPECT_EQ(link->IncomingNumbers, (QStringList{"111", "222"}));
    EXPECT_TRUE(link->DeliveryPaused);
    // The refused record must not stay open in the window, because an open edit would itself hold
    // back delivery.
    EXPECT_FALSE(XBIsEditing(window()->Query));
    // The pause makes this tick do nothing; without it the same message would come back on each
    // tick.
    link->TimerTimer();
    EXPECT_EQ(t.messages.texts().size(), 1);

    // A database error too; starting the link again resumes.
    t.exec("DELETE FROM XB_CLIENT_PHONE_TABLE;"
           "CREATE TRIGGER refuse BEFORE INSERT ON XB_CLIENT_PHONE_TABLE BEGIN SELECT RAISE(ABORT, 'disk'); "
           "END");
    startLink();
    t.messages.clear();
    link->TimerTimer();
    EXPECT_EQ(t.messages.shown().size(), 1u);
    EXPECT_EQ(link->IncomingNumbers, (QStringList{"111", "222"}));
    t.exec("DROP TRIGGER refuse");
    // Dropping the trigger does not end the pause; the link has to be started again before the
    // next tick delivers.
    startLink();
    link->TimerTimer();
    EXPECT_EQ(storedNumbers(), (QStringList{"111", "222"}));
    EXPECT_TRUE(link->IncomingNumbers.isEmpty());
}

TEST_F(CallerDisplayLinkTest, ABurstWhileTheOperatorEditsBecomesOneRowPerNumberOnceTheEditIsSaved) {
    ASSERT_TRUE(startLink());
    ring("10000");
    link->TimerTimer();
    TShowClientPhoneForm* w = window();
    showActive(w);
    // F6 puts the delivered call into edit, which is what holds the queue through the whole burst.
    pressKey(w, Qt::Key_F6);
    ASSERT_EQ(w->Query->State(), TDataSetState::dsEdit);
    QWidget* note = w->findChild<QWidget*>("XBDBEdit_TEXT_NOTE");
    focusTo(note);
    typeText(note, "回电");

    QStringList sent;
    for (int i = 1; i <= 200; ++i) {
        sent << QString::number(20000 + i);
        ASSERT_TRUE(box->Inject(0, CallerDisplayEventType::CallerNumber, 0, sent.back().toLatin1()));
        // After every 50 numbers the events are handled and a tick runs, so delivery is tried four
        // times during the burst. The numbers run from 20001 to 20200 and all differ, so the
        // repeat rule drops none.
        if (i % 50 == 0) {
            QCoreApplication::processEvents();
            link->TimerTimer();
        }
    }
    QCoreApplication::processEvents();
    link->TimerTimer();
    EXPECT_EQ(link->IncomingNumbers, sent);
    EXPECT_EQ(w->Query->State(), TDataSetState::dsEdit);
    // The ticks must not touch the half-typed note either.
    EXPECT_EQ(static_cast<QLineEdit*>(note)->text(), "回电");
    EXPECT_EQ(storedNumbers(), QStringList{"10000"});

    clickButton(w->button_save);
    // With the edit saved, one tick delivers all 200 numbers.
    link->TimerTimer();
    EXPECT_EQ(storedNumbers(), QStringList{"10000"} + sent);
    EXPECT_EQ(t.value("SELECT TEXT_NOTE FROM XB_CLIENT_PHONE_TABLE WHERE PHONE_NUMBER = '10000'").toString(),
              "回电");
    // The first call and the 200 of the burst make 201 rows, each with its own identifier.
    EXPECT_EQ(t.value("SELECT COUNT(DISTINCT PHONE_ID) FROM XB_CLIENT_PHONE_TABLE").toInt(), 201);
    EXPECT_EQ(w->Query->RecordCount(), 201);
}

TEST_F(CallerDisplayLinkTest, ASerialModemCallBecomesACallRowAndAnUnpluggedPortShowsItsText) {
    PseudoModem modem;
    // Replaces the fake device and has to come before startLink, which opens the device installed
    // at that time.
    SetPhoneDevice(std::make_unique<TSerialPhoneDevice>(modem.slave));
    ASSERT_TRUE(startLink());
    modem.write("RING\r\n\r\nDATE = 0531\r\nTIME = 0930\r\nNMBR = 13800001111\r\nNAME = ZHANG\r\n\r\n");
    const QDeadlineTimer deadline(3000);
    // The modem's text arrives through the event loop, so the test waits for it, but at most three
    // seconds. Of the lines sent only the value after NMBR becomes the number.
    while (link->IncomingNumbers.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(link->IncomingNumbers, QStringList{"13800001111"});
    link->TimerTimer();
    EXPECT_EQ(storedNumbers(), QStringList{"13800001111"});

    t.messages.clear();
    modem.unplug();
    const QDeadlineTimer unplugged(3000);
    while (t.messages.texts().isEmpty() && !unplugged.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Waits a little longer, so that a second report of the same unplugging would be seen in the
    // list.
    processEventsFor(50);
    EXPECT_EQ(t.messages.texts(), QStringList{"设备已经被拔掉"});

    PseudoModem second;
    SetPhoneDevice(std::make_unique<TSerialPhoneDevice>(second.slave));
    ASSERT_TRUE(startLink());
    EXPECT_TRUE(processHasOpen(second.slave));
    link->StopCallerDisplay();
    // Stopping must give the port back to the system and not only change the panel text.
    EXPECT_FALSE(processHasOpen(second.slave));
    EXPECT_EQ(mainWindow.panels[2], "来电显示关闭");
}

// Nothing closes the box when the program ends; the window goes with the link.
TEST_F(CallerDisplayLinkTest, TheLinkLeavesTheBoxOpenAndFreesTheWindowWhenItGoes) {
    startLink();
    ring("13800001111");
    link->TimerTimer();
    // A QPointer turns null when its object is deleted, so it can be asked after the link is gone.
    const QPointer<TShowClientPhoneForm> shown = window();
    ASSERT_TRUE(shown);
    // Cleared so that only calls made while the link is destroyed would show up.
    box->Calls.clear();
    // The fixture's destructor resets the link once more, which does nothing on an empty
    // unique_ptr.
    link.reset();
    EXPECT_TRUE(box->Calls.isEmpty());
    EXPECT_FALSE(shown);
}

TEST_F(CallerDisplayLinkTest, TheSettingsWindowWritesOnlyOnClose) {
    sys::registryWrite("XBPhoneCOM", "0");
    sys::registryWrite("XBStartPhoneCOM", "0");
    PhoneCOM = "0";
    StartPhoneCOM = "0";
    {
        TSetPhoneForm settings(*link);
        showActive(&settings);
        EXPECT_FALSE(settings.CheckBox1->isChecked());
        EXPECT_EQ(settings.RadioGroup1->ItemIndex(), 0);
        settings.CheckBox1->setChecked(true);
        // Closing the window itself drops the ticked box: the registry still reads "0" afterwards.
        // Only Button_Close, used further down, writes it.
        settings.close();
    }
    EXPECT_EQ(sys::registryRead("XBStartPhoneCOM"), "0");

    TSetPhoneForm settings(*link);
    showActive(&settings);
    clickButton(settings.Button_ok);
    EXPECT_EQ(mainWindow.panels[2], "来电显示打开");
    t.messages.expect({"润普语音盒初始化设备成功"});
    t.messages.clear();
    // Leaves out the calls made by starting, so the list shows that stopping makes just the one
    // closing call.
    box->Calls.clear();
    clickButton(settings.ButtonStop);
    EXPECT_EQ(box->Calls, QStringList{"QNV_CloseDevice(255,0)"});
    EXPECT_EQ(mainWindow.panels[2], "来电显示关闭");
    EXPECT_EQ(t.messages.texts(), QStringList{"来电显示已关闭"});
    EXPECT_TRUE(settings.isVisible());
    settings.CheckBox1->setChecked(true);
    clickButton(settings.Button_Close);
    EXPECT_EQ(sys::registryRead("XBPhoneCOM"), "0");
    EXPECT_EQ(sys::registryRead("XBStartPhoneCOM"), "1");
    EXPECT_FALSE(settings.isVisible());

    // With "-1" no device is chosen, so Button_ok must refuse with a message before it makes any
    // call to the box.
    PhoneCOM = "-1";
    TSetPhoneForm none(*link);
    showActive(&none);
    t.messages.clear();
    box->Calls.clear();
    clickButton(none.Button_ok);
    EXPECT_EQ(t.messages.texts(), QStringList{"必须先选择来电设备"});
    EXPECT_TRUE(box->Calls.isEmpty());
}

} // namespace
