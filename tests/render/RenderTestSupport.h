// Shared set-up for the drawing tests: a private asset folder filled with
// generated pictures, a clean director and texture cache, and helpers to
// read pixels of a captured frame.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "pel/base/Geometry.h"
#include "pel/media/Image.h"

namespace rendertest {

// Writes `img` as PNG under the asset folder (folders created).
void writePng(const std::string& assetRoot, const std::string& rel, pel::Image* img);
void writeText(const std::string& assetRoot, const std::string& rel, const std::string& text);
// A w x h picture of one colour.
pel::Image* solidImage(int w, int h, pel::Color4B c);
// Folder for screenshots the tests leave behind for people to look at.
std::string shotPath(const std::string& name);

::testing::AssertionResult near(pel::Color4B actual, pel::Color4B expected, int tolerance);

class AssetFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    testsupport::TempDir dir_;
    const std::string root_ = dir_.path();  // the asset folder, ends with '/'
};

}  // namespace rendertest

#define EXPECT_COLOR_NEAR(actual, expected, tol) EXPECT_TRUE(rendertest::near((actual), (expected), (tol)))
