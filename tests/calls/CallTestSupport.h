#pragma once
// The call windows as the program runs them: a fresh database with the call dictionary seeded,
// the logged-on user "张三" with every right on the call records, the fake caller display box,
// and the caller display link on a stand-in main window (its status panels, tray image and no
// timer). Program variables go back to their start values afterwards.
#include "calls/CallerDisplayLink.h"
#include "platform/phone/FakePhoneDevice.h"
#include "tests/support/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class FakeMainWindow : public TCallerDisplayHost {
public:
    QString StatusPanelText(int panel) const override { return panels[panel]; }
    void SetStatusPanelText(int panel, const QString& text) override { panels[panel] = text; }
    void ShowCallerDisplayIcon(bool open) override { iconOpen = open; }
    QTimer* DeliveryTimer() const override { return nullptr; }

    QString panels[3];
    bool iconOpen = false;
};

class CallTest : public ::testing::Test {
protected:
    CallTest();
    ~CallTest() override;

    // A caller-number event as the box sends it, handled at once.
    void ring(const QByteArray& text);
    // The link open as after "启动来电显示" (panel 2 reads "来电显示打开").
    void openLink();
    // PHONE_NUMBER of the stored calls in PHONE_ID order.
    QStringList storedNumbers();
    void addClient(const QString& recordId, const QString& number, const QString& name, const QString& phone);

    TestDatabase t;
    TFakePhoneDevice* box = nullptr;
    FakeMainWindow mainWindow;
    std::unique_ptr<TCallerDisplayLink> link;
};

// The visible buttons that their window or a panel between cuts, with where they are.
QStringList cutButtons(QWidget* window);
// The visible push buttons whose text does not fit them or that overlap another.
QStringList cutButtonTexts(QWidget* window);
