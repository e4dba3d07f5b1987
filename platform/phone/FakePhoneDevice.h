#pragma once
// A back end for tests and demonstrations: it keeps a log of the calls made to it ("QNV_OpenDevice(0,0,0)",
// "QNV_Event(1,30,h,0,0,0)", the receiver written as h), answers with the results set on it, and
// raises events on the channels that are registered.
#include "platform/phone/PhoneDevice.h"

#include <QStringList>

class TFakePhoneDevice : public TPhoneDevice {
public:
    int OpenResult = 1;
    int Channels = 1;
    int GeneralResult = 1;
    int GetDevCtrlResult = 0;
    QStringList Calls;

    int OpenDevice(int kind, int value, int option) override;
    int CloseDevice(int kind, int value) override;
    int DevInfo(int channel, int what) override;
    int SetDevCtrl(int channel, int control, int value) override;
    int GetDevCtrl(int channel, int control) override;
    int Event(int channel, int kind, QObject* receiver, int a, int b, int c) override;
    int General(int channel, int what, int a, int b) override;

    // Posts an event as the box would; false when the channel is not registered.
    bool Inject(quint16 channel, int type, int result, const QByteArray& text = {});
};
