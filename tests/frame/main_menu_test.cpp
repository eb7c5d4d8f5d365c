#include "frame/settings.h"
#include "support/harness.h"

namespace daxo {
namespace {

class MainMenuTest : public DaxoTest {};

TEST_F(MainMenuTest, EscOnTheMainMenuSaysFarewellAndEndsWithZero) {
    host.type(keys::Esc);
    EXPECT_EQ(run("/L1000"), 0);
    EXPECT_EQ(host.screen.text(4, 18, 44), "DAXO v1.23  Copyright (C) 2026 the DAXO team"_sj);
    EXPECT_EQ(toUtf8(host.screen.rowText(6)), "　　　　　　　　　　　　　　　　◆ ま た ね ◆");
}

}  // namespace
}  // namespace daxo
