#include "platform/ui/Form.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/TitleBarHints.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(Form, ModalScriptDrivesTheWindowAndGivesItsResult) {
    ui::TForm form;
    ui::pushModalScript([](ui::TForm* f) {
        EXPECT_TRUE(f->isVisible());
        f->setModalResult(ui::mrOk);
        return -1;
    });
    EXPECT_EQ(form.showModal(), ui::mrOk);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ui::pendingModalScripts(), 0);
}

// What a shown window's flags ask a window manager for: its declaration, else what its type gives;
// never maximise at a fixed size; its other hints kept.
TEST(Form, AShownWindowAsksForTheTitleBarButtonsItDeclares) {
    struct Case {
        Qt::WindowFlags flags;
        std::optional<ui::TitleButtons> declared;
        bool fixed;
        ui::TitleButtons offered;
    };
    const Case cases[] = {
        {Qt::Window, std::nullopt, false, ui::AllTitleButtons},
        {Qt::Window, std::nullopt, true, ui::CloseAndMinimise},
        {Qt::Dialog, std::nullopt, false, ui::CloseOnly},
        {Qt::Window, ui::CloseOnly, false, ui::CloseOnly},
        {Qt::Dialog, ui::NoTitleButtons, true, ui::NoTitleButtons},
        {Qt::Dialog, ui::CloseAndMinimise, true, ui::CloseAndMinimise},
        {Qt::Window | Qt::WindowStaysOnTopHint, ui::AllTitleButtons, true, ui::CloseAndMinimise},
    };
    for (const Case& c : cases) {
        ui::TForm form(nullptr, c.flags);
        if (c.declared) form.setTitleButtons(*c.declared);
        if (c.fixed) form.setFixedSize(200, 100);
        form.show();
        const Qt::WindowFlags shown = form.windowFlags();
        EXPECT_EQ(OfferedButtonsOf(shown), c.offered) << ButtonNames(OfferedButtonsOf(shown)).toStdString()
                                                      << " for flags 0x" << std::hex << c.flags.toInt();
        EXPECT_EQ(shown & Qt::WindowStaysOnTopHint, c.flags & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(form.windowType(), Qt::WindowType(int(c.flags & Qt::WindowType_Mask)));
    }
}

// A plain window over its owner is shown as a dialog, and keeps a plain window's buttons at every
// showing.
TEST(Form, AWindowShownAgainOverItsOwnerKeepsItsButtons) {
    ui::TForm owner;
    owner.show();
    ui::TForm window(&owner, Qt::Window);
    for (int showing = 1; showing <= 2; ++showing) {
        window.show();
        EXPECT_EQ(OfferedButtonsOf(window.windowFlags()), ui::AllTitleButtons) << "showing " << showing;
        window.hide();
    }
}

TEST(Guard, AbortIsSilentOtherErrorsReachTheHandler) {
    MessageAnswers messages;
    messages.expectException("dup");
    QStringList seen;
    ui::setExceptionHandler([&](const std::exception& e) { seen << QString::fromUtf8(e.what()); });
    EXPECT_FALSE(ui::guarded([] { throw EAbort(); }));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(ui::guarded([] { throw EDatabaseError(DbErrorCode::DuplicateKey, 1555, "dup"); }));
    EXPECT_EQ(seen, QStringList{"dup"});
    EXPECT_TRUE(ui::guarded([] {}));
    ui::setExceptionHandler({});
}

// A modal window takes the layer of a stay-on-top window shown beside it, and gives it back when
// that one goes, while still open.
TEST(Form, AModalWindowLeavesTheStayOnTopLayerWhenTheWindowItStoodAboveCloses) {
    ui::TForm call(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    call.show();
    ui::TForm modal;
    bool lentWhileShown = false, keptAfter = true;
    ui::pushModalScript([&](ui::TForm* f) {
        lentWhileShown = f->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        call.close();
        QTest::qWait(20);
        keptAfter = f->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        f->setModalResult(ui::mrOk);
        return -1;
    });
    EXPECT_EQ(modal.showModal(), ui::mrOk);
    EXPECT_TRUE(lentWhileShown);
    EXPECT_FALSE(keptAfter);
    EXPECT_TRUE(call.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}
