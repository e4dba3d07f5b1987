// The caller display device layer: the event record, the fake box's call log and events, and the
// serial caller-ID modem against a pseudo-terminal that plays the modem.
#include "platform/phone/FakePhoneDevice.h"
#include "platform/phone/SerialPhoneDevice.h"
#include "tests/support/PseudoModem.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace {

// Collects the events posted to it.
class Receiver : public QObject {
public:
    std::vector<TCallerDisplayEvent> events;
    // Other event types go on to QObject. The decoded fields are stored because Qt deletes a
    // posted event after delivering it.
    bool event(QEvent* e) override {
        if (e->type() != TCallerDisplayQEvent::EventType) return QObject::event(e);
        events.push_back(*TCallerDisplayEvent::FromRecord(static_cast<TCallerDisplayQEvent*>(e)->Record));
        return true;
    }
    // Returns as soon as count events are there, so it cannot show that no more follow. Tests that
    // need an exact number run the event loop once more and then check the size.
    bool waitFor(size_t count, int ms = 3000) {
        const QDeadlineTimer deadline(ms);
        while (events.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return events.size() >= count;
    }
};

// Cuts the padding of the fixed-size text: 600 bytes holding an 11-digit number come back as 11.
// The uchar cast keeps bytes above 127 from counting as negative and being cut too.
QByteArray trimmedText(const TCallerDisplayEvent& e) {
    QByteArray t = e.EventText;
    while (!t.isEmpty() && uchar(t.back()) <= 32)
        t.chop(1);
    return t;
}

TEST(CallerDisplayEvent, TheRecordKeepsItsFieldsAtTheirOffsets) {
    TCallerDisplayEvent e;
    e.Channel = 0x0102;
    e.EventType = 199;
    e.EventResult = -1;
    e.EventText = "13800001111";
    const QByteArray r = e.ToRecord();
    ASSERT_EQ(r.size(), 620);
    // Fields are little-endian, so 0x0102 is stored as 02 01 and 199 as C7 00 00 00. The text
    // starts at 20 and fills 600 bytes, which makes 620. Expected bytes are given with a length
    // because they may contain NULs.
    EXPECT_EQ(r.mid(2, 2), QByteArray("\x02\x01", 2));
    EXPECT_EQ(r.mid(4, 4), QByteArray("\xC7\0\0\0", 4));
    EXPECT_EQ(r.mid(12, 4), QByteArray("\xFF\xFF\xFF\xFF", 4));
    EXPECT_EQ(r.mid(20, 11), "13800001111");
    EXPECT_EQ(r.mid(31), QByteArray(589, '\0'));
    const auto back = TCallerDisplayEvent::FromRecord(r);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Channel, 0x0102);
    EXPECT_EQ(back->EventType, 199);
    EXPECT_EQ(back->EventResult, -1);
    // The text comes back with its padding, so readers have to trim it.
    EXPECT_EQ(back->EventText.size(), 600);
    EXPECT_FALSE(TCallerDisplayEvent::FromRecord(r.left(619)));
}

TEST(FakePhoneDevice, LogsItsCallsAndPostsOnlyForRegisteredChannels) {
    auto owned = std::make_unique<TFakePhoneDevice>();
    // Taken before the move hands over ownership, and not used once SetPhoneDevice(nullptr) has
    // replaced the device.
    TFakePhoneDevice* fake = owned.get();
    SetPhoneDevice(std::move(owned));
    Receiver r;
    EXPECT_EQ(QNV_OpenDevice(0, 0, 0), 1);
    QNV_Event(1, 30, &r, 0, 0, 0);
    QNV_SetDevCtrl(1, 12, 0);
    EXPECT_EQ(fake->Calls,
              (QStringList{"QNV_OpenDevice(0,0,0)", "QNV_Event(1,30,h,0,0,0)", "QNV_SetDevCtrl(1,12,0)"}));
    // Only channel 1 was registered, so channel 0 is refused; after the close, channel 1 is
    // refused as well.
    EXPECT_FALSE(fake->Inject(0, 4, 0, "1"));
    EXPECT_TRUE(fake->Inject(1, 4, 0, "2"));
    QNV_CloseDevice(255, 0);
    EXPECT_FALSE(fake->Inject(1, 4, 0, "3"));
    ASSERT_TRUE(r.waitFor(1));
    QCoreApplication::processEvents();
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].Channel, 1);
    EXPECT_EQ(trimmedText(r.events[0]), "2");
    SetPhoneDevice(nullptr);
}

TEST(NullPhoneDevice, NeverOpensAndClosesHarmlessly) {
    SetPhoneDevice(nullptr);
    EXPECT_EQ(QNV_CloseDevice(255, 0), 0);
    EXPECT_LE(QNV_OpenDevice(0, 0, 0), 0);
    EXPECT_EQ(QNV_DevInfo(0, 7), 0);
}

TEST(SerialPhoneDevice, TurnsTheCallerIdBlockIntoNumberEventsAndAnUnpluggedPortIntoAnError) {
    PseudoModem modem;
    ASSERT_FALSE(modem.slave.isEmpty());
    TSerialPhoneDevice device(modem.slave);
    Receiver r;
    ASSERT_EQ(device.OpenDevice(0, 0, 0), 1);
    // By the time OpenDevice returns 1, the reset and then the caller ID command have reached the
    // modem.
    EXPECT_EQ(modem.received(), "ATZ|AT+VCID=1|");
    EXPECT_EQ(device.DevInfo(0, 7), 1);
    device.Event(0, 30, &r, 0, 0, 0);
    // The box's ring and hook controls do nothing here.
    EXPECT_NE(device.General(0, 5, 0, 0), 0);
    EXPECT_LE(device.GetDevCtrl(0, 30), 0);

    modem.write(
        "RING\r\n\r\nDATE = 1226\r\nTIME = 2250\r\nNMBR = 13800001111\r\nNAME = ZHANG\r\n\r\nRING\r\n");
    // P and O stand where a number would be and still raise an event each, with empty text. The
    // last line has no end yet, so three events are due; the "0" is held until "21-555\n"
    // completes it to 021-555.
    modem.write("NMBR = P\r\nNMBR = O\r\nNMBR = 0");
    ASSERT_TRUE(r.waitFor(3));
    modem.write("21-555\n");
    ASSERT_TRUE(r.waitFor(4));
    EXPECT_EQ(r.events[0].EventType, 4);
    EXPECT_EQ(trimmedText(r.events[0]), "13800001111");
    EXPECT_EQ(r.events[0].EventText.size(), 600);
    EXPECT_EQ(trimmedText(r.events[1]), "");
    EXPECT_EQ(trimmedText(r.events[2]), "");
    EXPECT_EQ(trimmedText(r.events[3]), "021-555");

    // Losing the port arrives as a fifth event, and the device lets go of the port without a call
    // to CloseDevice.
    modem.unplug();
    ASSERT_TRUE(r.waitFor(5));
    EXPECT_EQ(r.events[4].EventType, 199);
    EXPECT_EQ(r.events[4].EventResult, 3);
    QCoreApplication::processEvents();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(processHasOpen(modem.slave));
}

TEST(SerialPhoneDevice, LineNoiseAroundTheNumberLosesNoCallAndNoDigit) {
    PseudoModem modem;
    TSerialPhoneDevice device(modem.slave);
    Receiver r;
    ASSERT_EQ(device.OpenDevice(0, 0, 0), 1);
    device.Event(0, 30, &r, 0, 0, 0);
    // Noise before the keyword, missing blanks around the equals sign and a keyword in mid-line
    // after a stray byte must each still give a number. NMBRX and a NAME whose value is NMBR must
    // give none, hence exactly five events. The last literal is split so that the digits after \0
    // and \x11 are not read as part of the escapes.
    modem.write(QByteArray("\0NMBR = 111\r\n", 13) +
                "\x11NMBR = 222\r\n\xFFNMBR=333\r\nDATE\x11NMBR = 444\r\n" + "NMBRX = 9\r\nNAME = NMBR\r\n" +
                QByteArray("NMBR = 555\0"
                           "55\x11"
                           "5\r\n",
                           17));
    ASSERT_TRUE(r.waitFor(5));
    QCoreApplication::processEvents();
    ASSERT_EQ(r.events.size(), 5u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(CallerNumberOf(r.events[i].EventText), QString(3, QChar('1' + int(i)))) << i;
    // A byte inside the number, a NUL too, is dropped; the digits after it stay.
    EXPECT_EQ(CallerNumberOf(r.events[4].EventText), "555555");
}

// The first NUL ends the text, so "123", NUL, "456" gives 123 and a leading NUL gives nothing.
// Before it, foreign bytes are skipped and do not end the number: 138, 00 and 11 join to 1380011.
// In the serial test above a NUL inside the number is dropped, so it does not cut the digits
// short.
TEST(CallerNumber, OnlyTheCharactersOfATelephoneNumberUpToTheEndOfTheText) {
    const struct {
        QByteArray text;
        QString number;
    } cases[] = {
        {"  13800001111\t" + QByteArray(40, '\0'), "13800001111"},
        {QByteArray("123\0"
                    "456",
                    7),
         "123"},
        {QByteArray("\0"
                    "123",
                    4),
         ""},
        {"\xFF"
         "138\x11\xE4\xB8\x80"
         "00 11",
         "1380011"},
        {"+86-571*1#", "+86-571*1#"},
        {"P", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallerNumberOf(c.text), c.number) << c.text.toHex().toStdString();
}

TEST(SerialPhoneDevice, ClosingLeavesNothingOpenAndAModemThatDoesNotAnswerIsNotOpened) {
    {
        // Declared before the device, so the pseudo-terminal outlives it.
        PseudoModem modem;
        TSerialPhoneDevice device(modem.slave);
        ASSERT_EQ(device.OpenDevice(0, 0, 0), 1);
        EXPECT_TRUE(processHasOpen(modem.slave));
        device.CloseDevice(255, 0);
        EXPECT_FALSE(device.IsOpen());
        EXPECT_FALSE(processHasOpen(modem.slave));
        // A second close has to be harmless.
        device.CloseDevice(255, 0);
    }
    // Silence, an ERROR reply and a path with no port all make OpenDevice return 0; after the
    // silent case the port must also be released.
    PseudoModem silent{QByteArray()};
    TSerialPhoneDevice device(silent.slave, {}, 200);
    EXPECT_EQ(device.OpenDevice(0, 0, 0), 0);
    EXPECT_FALSE(processHasOpen(silent.slave));
    PseudoModem refusing{"\r\nERROR\r\n"};
    TSerialPhoneDevice other(refusing.slave, {}, 200);
    EXPECT_EQ(other.OpenDevice(0, 0, 0), 0);
    EXPECT_EQ(TSerialPhoneDevice(QStringLiteral("/dev/no-such-port")).OpenDevice(0, 0, 0), 0);
}

} // namespace
