// main() of every GoogleTest suite: headless SDL (no display, no sound card)
// unless the caller chose otherwise, then the tests. What a test autoreleased
// is released when it ends, as at the end of a frame, so the leak checker
// sees only real leaks.
//
// The game's default data folder ($XDG_DATA_HOME/pelmora/), for every test
// that names no folder of its own, is one of this process's, removed at its
// end: never the user's, whose settings stay untouched, and never one that
// clones testing side by side would share. A death test's child process
// keeps its parent's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "TempDir.h"
#include "pel/base/AutoreleasePool.h"

namespace {
class DrainPoolAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { pel::AutoreleasePool::current().drain(); }
};
}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::unique_ptr<testsupport::TempDir> dataHome;
    if (!std::getenv("PEL_TEST_DATA_HOME")) {
        dataHome = std::make_unique<testsupport::TempDir>();
        setenv("PEL_TEST_DATA_HOME", dataHome->path().c_str(), 1);
        setenv("XDG_DATA_HOME", dataHome->path().c_str(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest());
    return RUN_ALL_TESTS();
}
