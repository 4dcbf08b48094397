#include <gtest/gtest.h>

#include <thread>

#include "pel/base/FramePhases.h"

using namespace pel;
namespace fp = pel::frame_phases;

namespace {

struct PhasesOn {
    PhasesOn() { fp::setEnabled(true); }
    ~PhasesOn() { fp::setEnabled(false); }
};

TEST(FramePhases, OnlyTheMeasuringThreadAddsAndTakeClears) {
    fp::add(fp::Phase::Update, 5);  // switched off
    EXPECT_EQ(fp::take().ms[int(fp::Phase::Update)], 0);

    PhasesOn on;
    fp::add(fp::Phase::Update, 1.5);
    fp::add(fp::Phase::Update, 1.0);
    fp::countUpload(3u << 20);
    fp::add(fp::Phase::Upload, 2.0);
    std::thread other([] {
        EXPECT_FALSE(fp::enabled());
        fp::add(fp::Phase::Update, 100);
        fp::countUpload(1);
        fp::Scope s(fp::Phase::Present);
    });
    other.join();
    const fp::Table t = fp::take();
    EXPECT_DOUBLE_EQ(t.ms[int(fp::Phase::Update)], 2.5);
    EXPECT_EQ(t.ms[int(fp::Phase::Present)], 0);
    EXPECT_EQ(t.uploads, 1);
    EXPECT_EQ(fp::describe(t), "update 2.5, uploads 2.0 (1, 3.0 MB)");
    EXPECT_EQ(fp::take().uploads, 0);
    EXPECT_EQ(fp::describe(fp::take()), "nothing measured");
}

}  // namespace
