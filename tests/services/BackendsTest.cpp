// The engine core with no platform backends at all (an empty Backends set):
// every part it reaches through a backend interface keeps working towards
// the game, logs why it cannot do its job, and crashes on nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SdlBackends.h"
#include "ServicesTestSupport.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/media/AudioEngine.h"
#include "pel/media/Image.h"
#include "pel/media/Texture.h"
#include "pel/platform/Backends.h"
#include "pel/services/FileUtils.h"
#include "pel/services/HttpClient.h"
#include "pel/services/HttpTransport.h"
#include "pel/services/MessageBox.h"
#include "pel/ui/FontRasterizer.h"
#include "pel/ui/Label.h"

namespace {

class NoBackendsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pel::logcapture::setEcho(false);
        pel::logcapture::clear();
        // Engines made before the switch keep their own backends.
        pel::AudioEngine::end();
        pel::HttpClient::destroyInstance();
        pel::backends::install(pel::Backends{});
        pel::FileUtils::getInstance()->setAssetRoot(root.path());
        svctest::makeDirs(root / "Sounds");
        svctest::writeSilentWav(root / "Sounds/click.wav", 20);
        svctest::writeSilentWav(root / "Sounds/loop.wav", 200);
    }
    void TearDown() override {
        pel::messagebox::setInteractive(false);
        pel::messagebox::clear();
        pel::AudioEngine::end();
        pel::HttpClient::destroyInstance();
        pel::FileUtils::destroyInstance();
        pel::AutoreleasePool::current().drain();
        pel::backends::reset();
    }
    svctest::TempDir root;
};

TEST_F(NoBackendsTest, LabelKeepsItsTextAndBoxButDrawsNothing) {
    pel::Label* l = pel::Label::create("Play", "Arial", 20, pel::Size(120, 40), pel::TextHAlignment::Center);
    EXPECT_EQ(l->getString(), "Play");
    EXPECT_EQ(l->getTexture(), nullptr);
    EXPECT_EQ(l->getContentSize(), pel::Size(120, 40));
    EXPECT_TRUE(pel::logcapture::contains("Label: cannot start the font renderer"));
}

TEST_F(NoBackendsTest, PicturesDoNotDecodeNorSave) {
    const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0};
    EXPECT_EQ(pel::Image::createWithData(png, sizeof png), nullptr);
    EXPECT_TRUE(pel::logcapture::contains("Image: cannot decode picture data as PNG"));

    pel::Image* blank = pel::Image::create(2, 2);
    std::string out = root / "out.png";
    EXPECT_FALSE(blank->saveToPNG(out));
    EXPECT_FALSE(svctest::exists(out));
    EXPECT_TRUE(pel::logcapture::contains("Image: cannot save " + out));
}

TEST_F(NoBackendsTest, AudioRunsInItsNoDeviceMode) {
    pel::AudioEngine* audio = pel::AudioEngine::getInstance();
    EXPECT_FALSE(audio->hasDevice());
    unsigned once = audio->playEffect("Sounds/click.wav");
    unsigned loop = audio->playEffect("Sounds/loop.wav", true);
    EXPECT_GT(once, 0u);
    EXPECT_GT(loop, once);
    EXPECT_FALSE(audio->isEffectPlaying(once));
    EXPECT_TRUE(audio->isEffectPlaying(loop));
    audio->stopEffect(loop);
    EXPECT_FALSE(audio->isEffectPlaying(loop));

    audio->playBackgroundMusic("Sounds/loop.wav");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->debugState().musicPath, "Sounds/loop.wav");
}

TEST_F(NoBackendsTest, HttpRequestsFailAndAreStillAnsweredOnTheGameThread) {
    pel::HttpClient* client = pel::HttpClient::getInstance();
    std::string error;
    bool answered = false, succeeded = true;
    std::thread::id thread;
    pel::HttpRequest* req = pel::HttpRequest::create();
    req->setRequestType(pel::HttpRequest::Type::POST);
    req->setUrl("http://127.0.0.1:9/rest/score");
    req->setRequestData("{}", 2);
    req->setResponseCallback([&](pel::HttpClient*, pel::HttpResponse* r) {
        answered = true;
        succeeded = r->isSucceed();
        error = r->getErrorBuffer();
        thread = std::this_thread::get_id();
    });
    client->send(req);
    ASSERT_TRUE(client->waitForResponse(30));
    EXPECT_EQ(client->dispatchResponses(), 1u);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(error, "no HTTP transport on this platform");
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(client->pendingCount(), 0u);
}

// SDL_ttf is opened with the first text: where it does not load, the font
// backend says which library is missing, as the reason of a renderer that
// cannot start; where it does, what fails next is the font file.
TEST(FontLibrary, OpenedWithTheFirstTextAndNamedWhenItDoesNotLoad) {
    struct Case {
        const char* library;
        pel::FontRasterizer::Result::Status status;
        std::string errorHas;
    } cases[] = {
        {"libpel-absent-ttf.so.0", pel::FontRasterizer::Result::Status::NoRenderer,
         "libpel-absent-ttf.so.0 does not load"},
        {pel::sdl::kTtfLibrary, pel::FontRasterizer::Result::Status::FontFailed, "pel-no-such-font.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        auto fonts = pel::sdl::makeFontRasterizer(c.library);
        for (int attempt = 0; attempt < 2; ++attempt) {  // the same answer each time
            pel::FontRasterizer::Result r =
                fonts->render("/pel-no-such-font.ttf", 20, "Play", false, 0, pel::TextHAlignment::Left);
            EXPECT_EQ(r.status, c.status);
            EXPECT_EQ(r.image, nullptr);
            EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
        }
    }
}

TEST_F(NoBackendsTest, MessageBoxesAreRecordedEvenWhenInteractive) {
    pel::messagebox::setInteractive(true);
    pel::showMessageBox("Saved to your photos", "Pelmora");
    ASSERT_EQ(pel::messagebox::shown().size(), 1u);
    EXPECT_EQ(pel::messagebox::shown()[0].title, "Pelmora");
    EXPECT_TRUE(pel::logcapture::contains("message box: [Pelmora] Saved to your photos"));
}

}  // namespace

// --- The core's side of the contracts, against backends that record ---------

namespace {

struct TextCall {
    std::string fontFile;
    int pixelSize;
    std::string text;
    bool wrap;
    float wrapWidth;
    pel::TextHAlignment align;
};

class RecordingFonts : public pel::FontRasterizer {
public:
    explicit RecordingFonts(std::vector<TextCall>* calls) : calls_(calls) {}
    Result render(const std::string& fontFile, int pixelSize, const std::string& text, bool wrap, float wrapWidth,
                  pel::TextHAlignment align) override {
        calls_->push_back({fontFile, pixelSize, text, wrap, wrapWidth, align});
        Result r;
        r.image = pel::Image::create(int(text.size()) * 10, pixelSize);
        return r;
    }

private:
    std::vector<TextCall>* calls_;
};

class ScriptedTransport : public pel::HttpTransport {
public:
    ScriptedTransport(std::vector<pel::HttpTransfer>* seen, pel::HttpTransferResult answer)
        : seen_(seen), answer_(std::move(answer)) {}
    pel::HttpTransferResult perform(const pel::HttpTransfer& t, const std::atomic<bool>&) override {
        seen_->push_back(t);  // the test reads it only after the answer is delivered
        return answer_;
    }

private:
    std::vector<pel::HttpTransfer>* seen_;
    pel::HttpTransferResult answer_;
};

class RecordingBackendsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pel::logcapture::setEcho(false);
        pel::HttpClient::destroyInstance();
        pel::FileUtils::getInstance()->setAssetRoot(root.path());
        svctest::makeDirs(root / "fonts");
        svctest::makeDirs(root / "Fonts");
        svctest::writeFile(root / "fonts/Roboto-Bold.ttf", "bundled");
        svctest::writeFile(root / "Fonts/GROBOLD.ttf", "title");
    }
    void TearDown() override {
        pel::HttpClient::destroyInstance();
        pel::FileUtils::destroyInstance();
        pel::AutoreleasePool::current().drain();
        pel::backends::reset();
    }
    void installFonts() {
        pel::Backends b;
        b.fonts = [this] { return std::make_unique<RecordingFonts>(&textCalls); };
        pel::backends::install(b);
    }
    // Sends `request` through a transport that answers `answer`; the response.
    struct Answer {
        bool succeeded;
        long code;
        std::string error, body;
    };
    Answer roundTrip(pel::HttpRequest* request, pel::HttpTransferResult answer,
                     const std::function<void(pel::HttpClient*)>& configure = nullptr) {
        pel::Backends b;
        b.http = [this, answer] { return std::make_unique<ScriptedTransport>(&transfers, answer); };
        pel::backends::install(b);
        Answer got{true, -1, "not answered", ""};
        request->setResponseCallback([&](pel::HttpClient*, pel::HttpResponse* r) {
            got = {r->isSucceed(), r->getResponseCode(), r->getErrorBuffer(), r->getResponseDataString()};
        });
        pel::HttpClient* client = pel::HttpClient::getInstance();
        if (configure) configure(client);
        client->send(request);
        EXPECT_TRUE(client->waitForResponse(30));
        EXPECT_EQ(client->dispatchResponses(), 1u);
        pel::HttpClient::destroyInstance();
        return got;
    }

    svctest::TempDir root;
    std::vector<TextCall> textCalls;
    std::vector<pel::HttpTransfer> transfers;
};

TEST_F(RecordingBackendsTest, LabelAsksForItsFontSizeWrapAndAlignment) {
    installFonts();
    struct Case {
        const char* what;
        std::function<pel::Label*()> make;
        std::string fontFile;  // under the asset root
        int pixelSize;
        bool wrap;
        float wrapWidth;
        pel::TextHAlignment align;
    } cases[] = {
        {"system font name, one line", [] { return pel::Label::create("Play", "Arial", 31.6f); },
         "fonts/Roboto-Bold.ttf", 32, false, 0, pel::TextHAlignment::Left},
        {"bundled file in a box, centred",
         [] {
             return pel::Label::create("Parents", "Fonts/GROBOLD.ttf", 20, pel::Size(180, 40),
                                       pel::TextHAlignment::Center);
         },
         "Fonts/GROBOLD.ttf", 20, true, 180, pel::TextHAlignment::Center},
        {"line break without a box, right",
         [] {
             return pel::Label::create("a\nb", "Arial", 12, pel::Size(), pel::TextHAlignment::Right);
         },
         "fonts/Roboto-Bold.ttf", 12, true, 0, pel::TextHAlignment::Right},
        {"missing file: the bundled font", [] { return pel::Label::create("ok", "Fonts/nothere.ttf", 0.2f); },
         "fonts/Roboto-Bold.ttf", 1, false, 0, pel::TextHAlignment::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        textCalls.clear();
        pel::Label* l = c.make();
        ASSERT_EQ(textCalls.size(), 1u);
        const TextCall& call = textCalls[0];
        EXPECT_EQ(call.fontFile, root / c.fontFile);
        EXPECT_EQ(call.text, l->getString());
        EXPECT_EQ(call.pixelSize, c.pixelSize);
        EXPECT_EQ(call.wrap, c.wrap);
        EXPECT_EQ(call.wrapWidth, c.wrapWidth);
        EXPECT_EQ(call.align, c.align);
        ASSERT_NE(l->getTexture(), nullptr);
        EXPECT_EQ(l->getTexture()->getPixelsWide(), int(l->getString().size()) * 10);
    }
    // An empty text asks for nothing and has no texture.
    textCalls.clear();
    pel::Label* empty = pel::Label::create("", "Arial", 20);
    EXPECT_TRUE(textCalls.empty());
    EXPECT_EQ(empty->getTexture(), nullptr);
}

TEST_F(RecordingBackendsTest, OnlyACompletedTwoHundredAnswerSucceeds) {
    auto answer = [](bool completed, long code, std::string error) {
        pel::HttpTransferResult r;
        r.completed = completed;
        r.code = code;
        r.error = std::move(error);
        r.body = {'o', 'k'};
        return r;
    };
    struct Case {
        pel::HttpTransferResult transport;
        bool succeeded;
        std::string error;
    } cases[] = {
        {answer(true, 200, ""), true, ""},
        {answer(true, 204, ""), true, ""},
        {answer(true, 301, ""), false, "HTTP status 301"},
        {answer(true, 404, ""), false, "HTTP status 404"},
        {answer(true, 500, ""), false, "HTTP status 500"},
        {answer(false, 0, "Couldn't connect to server"), false, "Couldn't connect to server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transport.code);
        pel::HttpRequest* req = pel::HttpRequest::create();
        req->setRequestType(pel::HttpRequest::Type::GET);
        req->setUrl("http://example.org/rest/game/impl");
        Answer got = roundTrip(req, c.transport);
        EXPECT_EQ(got.succeeded, c.succeeded);
        EXPECT_EQ(got.error, c.error);
        EXPECT_EQ(got.code, c.transport.code);
        EXPECT_EQ(got.body, "ok");
    }
}

TEST_F(RecordingBackendsTest, PostCarriesItsBodyHeadersAndTimeoutsAsSent) {
    pel::HttpRequest* req = pel::HttpRequest::create();
    req->setRequestType(pel::HttpRequest::Type::POST);
    req->setUrl("http://example.org/rest/score");
    req->setHeaders({"Content-Type:application/json", "GIK:key"});
    const char body[] = "{\"a\":1}\0tail";
    req->setRequestData(body, sizeof body - 1);

    pel::HttpTransferResult ok;
    ok.completed = true;
    ok.code = 200;
    Answer got = roundTrip(req, ok, [](pel::HttpClient* client) {
        client->setTimeoutForConnect(2.5);
        client->setTimeoutForRead(7);
    });
    EXPECT_TRUE(got.succeeded);
    ASSERT_EQ(transfers.size(), 1u);
    const pel::HttpTransfer& t = transfers[0];
    EXPECT_TRUE(t.post);
    EXPECT_EQ(t.url, "http://example.org/rest/score");
    EXPECT_EQ(t.headers, (std::vector<std::string>{"Content-Type:application/json", "GIK:key"}));
    EXPECT_EQ(std::string(t.data.begin(), t.data.end()), std::string(body, sizeof body - 1));
    EXPECT_EQ(t.connectTimeoutMs, 2500);
    EXPECT_EQ(t.readTimeoutMs, 7000);
}

}  // namespace
