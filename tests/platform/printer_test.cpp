#include "platform/printer.h"

#include "support/harness.h"

namespace daxo {
namespace {

class PrinterTest : public DaxoTest {};

TEST_F(PrinterTest, BytesGoOutUnchangedAndAJobEndsWithEachAction) {
    printerText("２７"_sj);
    printerNewLine();
    printerChar(12);
    printerChar(0x8250);
    printerEndJob();
    EXPECT_EQ(host.printer, std::string("２７"_sj) + "\r\n\f" + std::string("１"_sj));
    ASSERT_EQ(host.printJobs.size(), 1u);
    EXPECT_EQ(host.screen.rowText(24), "") << "an accepted job shows nothing";
}

TEST_F(PrinterTest, ARefusedJobIsToldOnTheScreenAndWaitsForAKey) {
    host.printerAccepts = false;
    host.type("x").press(keys::Enter);
    printerText("a");
    printerEndJob();
    EXPECT_EQ(host.screen.text(24, 1, 46), " 印刷できませんでした。[実行]をおして下さい。 "_sj);
    EXPECT_TRUE(host.scriptDone()) << "other keys are passed over until Enter or ESC";
}

}  // namespace
}  // namespace daxo
