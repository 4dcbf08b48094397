// The photo writer alone: plain pixels in, PNG files out on its own thread.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PhotoWriter.h"
#include "TempDir.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/media/Image.h"
#include "pel/services/AtomicFile.h"

using pel::host::PhotoWriter;

namespace {

// A picture whose every pixel differs from its neighbours, so that a row
// written twice, shifted or cut short shows.
std::vector<uint8_t> pattern(int w, int h, uint8_t seed) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x * 7 + seed);
            p[1] = uint8_t(y * 5 + seed);
            p[2] = uint8_t(x ^ y);
            p[3] = 255;
        }
    return px;
}

void expectPicture(const std::string& path, int w, int h, const std::vector<uint8_t>& want) {
    pel::Image* img = pel::Image::createWithFile(path);
    ASSERT_NE(img, nullptr) << path;
    ASSERT_EQ(img->getWidth(), w);
    ASSERT_EQ(img->getHeight(), h);
    ASSERT_EQ(img->getDataLength(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        if (img->getData()[i] != want[i]) FAIL() << path << ": byte " << i << " differs";
}

class PhotoWriterTest : public ::testing::Test {
protected:
    void TearDown() override { pel::AutoreleasePool::current().drain(); }
    testsupport::TempDir dir;
};

TEST_F(PhotoWriterTest, WritesEveryPictureInOrderAndAFailureLosesNoOther) {
    struct Job {
        std::string path;
        int w, h;
        bool written;
    };
    const std::vector<Job> jobs = {
        {dir / "a.png", 64, 48, true},
        {dir / "missing/b.png", 64, 48, false},  // no such folder
        {dir / "c.png", 33, 17, true},           // odd width: rows without padding
        {dir / "d.png", 0, 0, false},            // nothing to write
        {dir / "full.png", 64, 48, false},       // the disk fills up after 100 bytes
    };
    pel::atomicwrite::simulateFullDisk(100, "/full.png");
    std::vector<std::vector<uint8_t>> pixels;
    PhotoWriter writer;
    for (size_t i = 0; i < jobs.size(); ++i) {
        pixels.push_back(pattern(jobs[i].w, jobs[i].h, uint8_t(i * 40)));
        writer.write(jobs[i].path, jobs[i].w, jobs[i].h, pixels.back());
    }
    writer.flush();
    EXPECT_EQ(writer.pending(), 0u);
    std::vector<PhotoWriter::Result> done = writer.takeFinished();
    ASSERT_EQ(done.size(), jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(jobs[i].path);
        EXPECT_EQ(done[i].path, jobs[i].path);
        EXPECT_EQ(done[i].written, jobs[i].written);
        EXPECT_EQ(done[i].error.empty(), jobs[i].written);
        if (jobs[i].written) expectPicture(jobs[i].path, jobs[i].w, jobs[i].h, pixels[i]);
    }
    pel::atomicwrite::setWriteFault(nullptr);
    EXPECT_NE(done[4].error.find("No space left on device"), std::string::npos) << done[4].error;
    EXPECT_FALSE(std::filesystem::exists(dir / "full.png")) << "no empty or partial photo";
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(pel::AtomicFile::isTemporaryName(e.path().filename())) << e.path();
    EXPECT_TRUE(writer.takeFinished().empty()) << "each result is handed over once";
}

// A frame as a renderer reads it back (ARGB8888 words, any alpha) is
// written as the opaque RGBA picture it shows.
TEST_F(PhotoWriterTest, AFrameReadBackIsWrittenAsOpaqueRgba) {
    const int w = 33, h = 17;
    std::vector<uint8_t> rgba = pattern(w, h, 3), argb(rgba.size());
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const uint32_t v = uint32_t(uint8_t(i * 13)) << 24 | uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 |
                           rgba[i + 2];
        std::memcpy(&argb[i], &v, 4);
    }
    {
        PhotoWriter writer;
        writer.write(dir / "frame.png", w, h, argb, PhotoWriter::Pixels::FrameArgb);
    }
    expectPicture(dir / "frame.png", w, h, rgba);
}

TEST_F(PhotoWriterTest, AWriterThatGoesAwayFinishesItsPhotosFirst) {
    const int w = 768, h = 1024;
    std::vector<uint8_t> px = pattern(w, h, 9);
    {
        PhotoWriter writer;
        for (const char* name : {"1.png", "2.png", "3.png"}) writer.write(dir / name, w, h, px);
    }
    for (const char* name : {"1.png", "2.png", "3.png"}) expectPicture(dir / name, w, h, px);
}

}  // namespace
