// A build that left a loadable module out (its libraries were missing, or it
// was switched off) also leaves out the tests of the module's code; the test
// run says so, with the reason configure gave.
#include <gtest/gtest.h>

namespace daxo {
namespace {

#ifdef DAXO_LEFT_OUT
TEST(LeftOutModules, TheirTestsAreNotBuilt) { GTEST_SKIP() << "left out, with their tests: " DAXO_LEFT_OUT; }
#endif

}  // namespace
}  // namespace daxo
