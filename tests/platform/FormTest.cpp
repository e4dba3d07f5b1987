#include "platform/system/Exceptions.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "tests/support/MessageAnswers.h"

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
