// main() of every GoogleTest suite: headless SDL (no display, no sound card)
// unless the caller chose otherwise, then the tests. What a test autoreleased
// is released when it ends, as at the end of a frame, so the leak checker
// sees only real leaks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "pel/base/AutoreleasePool.h"

namespace {
class DrainPoolAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { pel::AutoreleasePool::current().drain(); }
};
}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest());
    return RUN_ALL_TESTS();
}
