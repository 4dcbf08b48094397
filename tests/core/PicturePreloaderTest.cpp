// The picture preloader's worker against a codec the test holds: which
// thread decodes each picture when the same pictures are asked for again.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "media/PicturePreloader.h"
#include "pel/media/ImageCodec.h"
#include "pel/platform/Backends.h"

namespace {

// Decodes any picture into 1x1 pixel; the first decode waits until the test
// lets it go, so that the test knows where the worker is.
class HeldCodec : public pel::ImageCodec {
public:
    bool decode(const uint8_t*, size_t, pel::ImageFormat, const pel::PictureLimits&, int& width, int& height,
                std::vector<uint8_t>& rgba, Step&, std::string&) override {
        std::unique_lock<std::mutex> lock(mutex_);
        ++started_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
        ++decoded_;
        threads_.insert(std::this_thread::get_id());
        changed_.notify_all();
        width = height = 1;
        rgba.assign(4, 0xff);
        return true;
    }
    bool encodePNG(int, int, const uint8_t*, size_t, std::vector<uint8_t>&, std::string&) override { return false; }

    // The bound only turns a worker that never gets there into a failure.
    bool waitFor(const int& counter, int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return counter >= count; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0;
    int decoded_ = 0;
    bool released_ = false;
    std::set<std::thread::id> threads_;
};

// Three picture files, decoded by a HeldCodec.
class PicturePreloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        pel::Backends b;
        b.images = [codec = codec_] { return std::unique_ptr<pel::ImageCodec>(codec); };
        pel::backends::install(b);
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            paths_.push_back(dir_.path() + name);
            std::ofstream(paths_.back(), std::ios::binary) << "\x89PNG\r\n\x1a\n";
        }
    }
    void TearDown() override { pel::backends::reset(); }

    HeldCodec* codec_ = new HeldCodec;  // the installed backend owns it
    testsupport::TempDir dir_;
    std::vector<std::string> paths_;
};

TEST_F(PicturePreloaderTest, PicturesStillQueuedWhenAskedForAgainAreDecodedByTheWorker) {
    HeldCodec* codec = codec_;
    const std::vector<std::string>& paths = paths_;
    pel::media::PicturePreloader preloader;
    preloader.preload(paths);
    ASSERT_TRUE(codec->waitFor(codec->started_, 1));  // the worker holds a; b and c are queued
    EXPECT_FALSE(preloader.settled());
    preloader.preload(paths);                          // the next scene asks for the same ones
    codec->release();
    // Each is then done or at its end on the worker, whose result take() waits for.
    EXPECT_TRUE(codec->waitFor(codec->decoded_, 3)) << "decoded ahead: " << codec->decoded_;
    for (const std::string& p : paths) {
        pel::media::PicturePreloader::Pixels px;
        EXPECT_TRUE(preloader.take(p, px)) << p;
    }
    EXPECT_TRUE(preloader.settled());
    std::lock_guard<std::mutex> lock(codec->mutex_);
    EXPECT_EQ(codec->threads_.size(), 1u);
    EXPECT_EQ(codec->threads_.count(std::this_thread::get_id()), 0u);
}

TEST_F(PicturePreloaderTest, TwoWorkersDecodeTheFilesAfterTheFirstWhileItIsStillDecoding) {
    pel::media::PicturePreloader preloader;
    preloader.preload(paths_, 2);
    // a held on one worker, b started on the other before a is let go.
    EXPECT_TRUE(codec_->waitFor(codec_->started_, 2)) << "started: " << codec_->started_;
    preloader.preload(paths_);  // a later call with one worker keeps both
    codec_->release();
    EXPECT_TRUE(codec_->waitFor(codec_->decoded_, 3)) << "decoded ahead: " << codec_->decoded_;
    for (const std::string& p : paths_) {
        pel::media::PicturePreloader::Pixels px;
        EXPECT_TRUE(preloader.take(p, px)) << p;
    }
    EXPECT_TRUE(preloader.settled());
    std::lock_guard<std::mutex> lock(codec_->mutex_);
    EXPECT_EQ(codec_->decoded_, 3);
    EXPECT_EQ(codec_->threads_.size(), 2u);
    EXPECT_EQ(codec_->threads_.count(std::this_thread::get_id()), 0u);
}

}  // namespace
