// A configuration server that turns hostile: answers and icons over their
// bounds, bombs, a reset in the middle. Each is refused the way a broken
// answer is: the last good cache and icons stay byte for byte, no picture
// reaches the decoder past its header, and pictures decode off the game
// thread.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "ServerFixture.h"
#include "pel/media/ImageCodec.h"
#include "pel/platform/Backends.h"
#include "pel/testing/Harness.h"

using namespace servertest;

namespace {

// The platform's decoder, watched: it counts the decodings that reach it,
// notes their thread and the most pixel memory one took, and can hold them
// (for at most ten seconds, so a decoding on the game thread shows as a
// failure, never as a hang).
struct Watch {
    std::mutex m;
    std::condition_variable cv;
    int entered = 0;
    bool hold = false;
    std::thread::id thread;
    size_t largest = 0;
};
Watch g_watch;

class WatchedCodec : public pel::ImageCodec {
public:
    explicit WatchedCodec(std::unique_ptr<pel::ImageCodec> inner) : inner_(std::move(inner)) {}
    bool decode(const uint8_t* data, size_t size, pel::ImageFormat format, const pel::PictureLimits& limits, int& w,
                int& h, std::vector<uint8_t>& rgba, Step& failed, std::string& error) override {
        {
            std::unique_lock<std::mutex> lock(g_watch.m);
            ++g_watch.entered;
            g_watch.thread = std::this_thread::get_id();
            g_watch.cv.notify_all();
            g_watch.cv.wait_for(lock, std::chrono::seconds(10), [] { return !g_watch.hold; });
        }
        const bool ok = inner_->decode(data, size, format, limits, w, h, rgba, failed, error);
        std::lock_guard<std::mutex> lock(g_watch.m);
        g_watch.largest = std::max(g_watch.largest, rgba.capacity());
        return ok;
    }
    bool encodePNG(int w, int h, const uint8_t* rgb, size_t stride, std::vector<uint8_t>& png,
                   std::string& error) override {
        return inner_->encodePNG(w, h, rgb, stride, png, error);
    }

private:
    std::unique_ptr<pel::ImageCodec> inner_;
};

class HostileTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        pel::Backends b = pel::platformBackends();
        auto platformImages = b.images;
        b.images = [platformImages] { return std::make_unique<WatchedCodec>(platformImages()); };
        pel::backends::install(b);
        std::lock_guard<std::mutex> lock(g_watch.m);
        g_watch.entered = 0;
        g_watch.hold = false;
        g_watch.largest = 0;
    }
    void TearDown() override {
        ServerTest::TearDown();
        pel::backends::reset();
    }
    int decodings() {
        std::lock_guard<std::mutex> lock(g_watch.m);
        return g_watch.entered;
    }
    // Every file in the data folder with its bytes.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (auto& e : std::filesystem::directory_iterator(data_.path()))
            out[e.path().filename()] = readText(e.path());
        return out;
    }
};

TEST_F(HostileTest, AnswersAndIconsOverTheirBoundsLeaveTheCacheAndIconsAsTheyWere) {
    struct Case {
        const char* what;
        const char* mode;
        const char* logged;  // a line (or the start of one) the refusal logs
        bool answerRefused;  // else the icons are
    };
    const Case cases[] = {
        {"a picture bomb", "bomb-icon",
         "SDK::icon UnicornSalon refused: refused before decoding: 30000x30000 pixels, over the bound of 1024 a side",
         false},
        {"an icon over its bytes on the wire", "huge-icon", "SDK::icon UnicornSalon refused: the answer's body is over the bound of 1048576 bytes on the wire", false},
        {"an icon that inflates over its bound", "gzip-icon",
         "SDK::icon UnicornSalon refused: the answer's body is over the bound of 2097152 bytes (decoded)", false},
        {"a gzip bomb", "gzip-bomb", "SDK::answer refused: the answer's body is over the bound of 2097152 bytes (decoded)",
         true},
        {"an answer over the bound", "huge-answer", "SDK::answer refused: the answer's body is over the bound of 2097152",
         true},
        {"an unterminated large array", "unterminated", "SDK::answer refused: the answer's body is over the bound", true},
        {"a reset in the middle of the answer", "reset", "SDK::answer cut off: ", true},
    };
    // One server for every case: a good answer names the same addresses, so
    // the cache it leaves is the same bytes.
    testsupport::DevServer server;
    use(server);
    request();
    const std::map<std::string, std::string> before = files();
    ASSERT_TRUE(before.count("ads.data"));
    ASSERT_TRUE(before.count("UnicornSalon.png"));
    ASSERT_EQ(before.size(), 6u) << "the cache and five icons";
    int decodedBefore = decodings();
    ASSERT_EQ(decodedBefore, 5);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setMode(c.mode);
        fresh();
        use(server);
        pel::logcapture::clear();
        const std::string err = request();
        bool logged = false;
        for (const std::string& l : pel::logcapture::lines()) logged = logged || l.rfind(c.logged, 0) == 0;
        EXPECT_TRUE(logged) << c.logged;
        const int decoded = decodings();
        if (c.answerRefused) {
            // Refused as a broken answer is: the cache stands in for it (and
            // its good icons are fetched again, the same pictures).
            EXPECT_FALSE(pel::logcapture::contains("SDK::Saving Server Response"));
            EXPECT_NE(err.find("error: on line 1:"), std::string::npos) << err;
            EXPECT_EQ(delegate_.events, (std::vector<std::string>{kDevServerPlacements, kDevServerGames}));
        } else {
            size_t refused = 0;
            for (const std::string& l : pel::logcapture::lines())
                refused += l.rfind("SDK::icon ", 0) == 0 && l.find(" refused: ") != std::string::npos;
            EXPECT_EQ(refused, 5u) << "every icon refused";
            EXPECT_FALSE(logHas("Image saved successfully"));
            // No picture over its bound reached the decoder: every refusal
            // came from the header (or the transfer), before any pixel memory.
            EXPECT_EQ(decoded, decodedBefore);
        }
        EXPECT_EQ(files(), before);
        decodedBefore = decoded;
        server.setMode("normal");
    }
    std::lock_guard<std::mutex> lock(g_watch.m);
    EXPECT_LE(g_watch.largest, size_t(144 * 144 * 4)) << "no decoding took more than a real icon's pixels";
}

TEST_F(HostileTest, IconsDecodeOffTheGameThreadWhileFramesGoOn) {
    testsupport::DevServer server;
    pel::testkit::Harness h;
    {
        std::lock_guard<std::mutex> lock(g_watch.m);
        g_watch.hold = true;
    }
    service_->downLoadImageWithParams((server.base() + "/icons/cpx_icon_1.png").c_str(), "Held");
    // Frames run until the decoding has begun (waiting for the event, with a
    // generous bound): it begins without the game thread's help.
    bool begun = false;
    for (int i = 0; i < 2000 && !begun; ++i) {
        h.step();
        std::unique_lock<std::mutex> lock(g_watch.m);
        begun = g_watch.cv.wait_for(lock, std::chrono::milliseconds(5), [] { return g_watch.entered > 0; });
    }
    ASSERT_TRUE(begun);
    {
        std::lock_guard<std::mutex> lock(g_watch.m);
        EXPECT_NE(g_watch.thread, std::this_thread::get_id()) << "the icon was decoded on the game thread";
    }
    // While the picture is held in the decoder the game's frames go on.
    const long framesBefore = long(h.director()->getTotalFrames());
    h.step(30);
    EXPECT_EQ(long(h.director()->getTotalFrames()), framesBefore + 30);
    EXPECT_FALSE(logHas("Image saved successfully"));
    {
        std::lock_guard<std::mutex> lock(g_watch.m);
        g_watch.hold = false;
    }
    g_watch.cv.notify_all();
    pel::HttpClient* client = pel::HttpClient::getInstance();
    for (int i = 0; i < 600 && client->pendingCount() > 0; ++i) {
        client->waitForResponse(0.05);
        h.step();
    }
    EXPECT_EQ(client->pendingCount(), 0u);
    EXPECT_TRUE(logHas("Image saved successfully"));
    EXPECT_FALSE(readText(data_ / "Held.png").empty());
}

}  // namespace
