// gtest entry for every test program: one QApplication, offscreen unless told otherwise.
#include "platform/report/PrinterState.h"
#include "platform/system/Shell.h"
#include "platform/ui/Application.h"
#include "tests/support/MessageAnswers.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
// Fails a test on every box it did not declare and every exception it did not expect.
class MessageCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { CheckMessageLog(); }
};
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::PrepareApplication();
    // No test ever starts the desktop's program for a document.
    sys::setDocumentOpener([](const QString&) { return true; });
    // Nor prints on a printer of the machine: print jobs write PDF files.
    prn::setPrinterSource(prn::TPrinterSource::PdfOnly);
    InstallMessageLog();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new MessageCheck);
    return RUN_ALL_TESTS();
}
