// The host's pure parts: command line, input scripts, window <-> frame mapping.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "TempDir.h"
#include "UnreadableFile.h"
#include "InputScript.h"
#include "WindowMapping.h"
#include "pel/base/Log.h"

using namespace pel;
using namespace pel::host;
using Kind = InputEvent::Kind;

// --- command line ------------------------------------------------------------

TEST(HostOptions, DefaultsWithoutArguments) {
    ParseResult r = parseOptions({});
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.options.frameWidth, 768);
    EXPECT_EQ(r.options.frameHeight, 1024);
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.frameLimit(), -1);  // a window runs until closed
}

TEST(HostOptions, FlagsInBothFormsAndJavaFlagsPassThrough) {
    ParseResult r = parseOptions({"--frame", "600x800", "--headless", "--frames=42", "--shots", "out dir",
                                  "--script=s.txt", "--record", "r.txt", "--data-dir", "/tmp/d", "--no-java",
                                  "--ad-fill=admob:fail", "--gallery=/g", "--house-banner", "--house-interstitial",
                                  "--unpaced", "--config-server", "http://127.0.0.1:8765/",
                                  "--layout-report", "layout.jsonl"});
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.options.configServer, "http://127.0.0.1:8765");
    const Options& o = r.options;
    EXPECT_EQ(o.frameWidth, 600);
    EXPECT_EQ(o.frameHeight, 800);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frameLimit(), 42);
    EXPECT_EQ(o.shotsDir, "out dir");
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.recordFile, "r.txt");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.layoutReport, "layout.jsonl");
    EXPECT_TRUE(o.noJava && o.houseBanner && o.houseInterstitial && o.unpaced);
}

TEST(HostOptions, HeadlessRunsStopByThemselves) {
    EXPECT_EQ(parseOptions({"--headless"}).options.frameLimit(), 600);
    EXPECT_EQ(parseOptions({"--headless", "--frames", "0"}).options.frameLimit(), 0);
    EXPECT_EQ(parseOptions({"--frames", "5"}).options.frameLimit(), 5);
}

TEST(HostOptions, BadValuesAreReportedAndKeepTheDefault) {
    struct Case {
        std::vector<std::string> args;
    } cases[] = {
        {{"--frame", "768"}},      {{"--frame", "0x100"}},   {{"--frame", "x1024"}},
        {{"--frame", "768x-5"}},   {{"--frame=768x1024x2"}}, {{"--frames", "-3"}},
        {{"--frames", "ten"}},     {{"--frames", "5e3"}},    {{"--frame"}},
        {{"--shots"}},             {{"--frames", "-1"}},     {{"--frame", "16384x16384"}},
        {{"--frame", "abc"}},      {{"--frame", "0x0"}},     {{"--frame", "-5x100"}},
        {{"--frame", "32x32"}},
    };
    for (const Case& c : cases) {
        ParseResult r = parseOptions(c.args);
        EXPECT_EQ(r.errors.size(), 1u) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(r.options.frameWidth, 768);
        EXPECT_EQ(r.options.frameHeight, 1024);
        EXPECT_EQ(r.options.frames, -1);
    }
}

// The round count of --autoplay is optional; a program that plays ends the
// headless session itself, so no frame limit applies unless one is given.
TEST(HostOptions, AutoplayTakesAnOptionalRoundCount) {
    struct Case {
        std::vector<std::string> args;
        int rounds;
        size_t errors;
    } cases[] = {
        {{"--autoplay"}, 1, 0},
        {{"--autoplay", "3"}, 3, 0},
        {{"--autoplay=20"}, 20, 0},
        {{"--autoplay", "--headless"}, 1, 0},
        {{"--autoplay", "0"}, 0, 1},
        {{"--autoplay=x"}, 0, 1},
        {{"--autoplay", "1001"}, 0, 1},
        {{"--autoplay", "two"}, 1, 1},  // a stray word after it
    };
    for (const Case& c : cases) {
        ParseResult r = parseOptions(c.args);
        EXPECT_EQ(r.options.autoplayRounds, c.rounds) << c.args.back();
        EXPECT_EQ(r.errors.size(), c.errors) << c.args.back();
    }
    EXPECT_EQ(parseOptions({"--headless", "--autoplay"}).options.frameLimit(), -1);
    EXPECT_EQ(parseOptions({"--headless", "--autoplay", "--frames", "200"}).options.frameLimit(), 200);
}

TEST(HostOptions, FrameSizeText) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {
        {"768x1024", true, 768, 1024}, {"640X960", true, 640, 960}, {"64x64", true, 64, 64},
        {"4096x4096", true, 4096, 4096}, {"1080x2340", true, 1080, 2340}, {"63x1024", false, 0, 0},
        {"768x4097", false, 0, 0},     {"1x1", false, 0, 0},          {"16384x16384", false, 0, 0},
        {"768 x1024", false, 0, 0},    {"768x", false, 0, 0},         {"", false, 0, 0},
        {"+768x1024", false, 0, 0},    {"0x0", false, 0, 0},          {"-5x100", false, 0, 0},
        {"abc", false, 0, 0},          {"99999999999999999999x10", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(parseFrameSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.text;
            EXPECT_EQ(h, c.h) << c.text;
        }
    }
}

TEST(HostOptions, UnknownOptionsAndStrayWordsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* named;  // what the first error names
    } cases[] = {
        {{"--fram", "720x1280"}, "--fram"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--headles"}, "--headles"},
        {{"-x"}, "-x"},
        {{"stray"}, "stray"},
        {{"--gallery"}, "--gallery"},  // a Java-side flag without its value
        {{"--config-server", "file:///etc/passwd"}, "--config-server"},
        {{"--config-server=127.0.0.1:8765"}, "--config-server"},
    };
    for (const Case& c : cases) {
        ParseResult r = parseOptions(c.args);
        ASSERT_FALSE(r.errors.empty()) << c.args[0];
        EXPECT_NE(r.errors[0].find(c.named), std::string::npos) << r.errors[0];
    }
    // Every flag of the Java side is known.
    for (const char* flag : {"--ad-fill=admob:fail", "--ad-delay-ms=5", "--ad-placement=game_end", "--gallery=/g",
                             "--opener=none", "--store-url=https://x", "--library=/l.so"})
        EXPECT_TRUE(parseOptions({flag}).errors.empty()) << flag;
    // In the other form too: the value is the flag's, not a stray word.
    for (const char* flag : {"--ad-fill", "--ad-delay-ms", "--ad-placement", "--gallery", "--opener", "--store-url",
                             "--library"})
        EXPECT_TRUE(parseOptions({flag, "value", "--headless"}).errors.empty()) << flag;
    EXPECT_NE(usageLine().find("Usage: pelmora"), std::string::npos);
    EXPECT_EQ(std::string(helpText()).rfind("Usage: pelmora [options]", 0), 0u);
}

TEST(HostOptions, HelpDocumentsEveryFlagAndTheScriptFormat) {
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
    std::string help = helpText();
    for (const char* flag : {"--frame WxH", "--headless", "--frames N", "--shots DIR", "--script FILE",
                             "--record FILE", "--data-dir DIR", "--no-java", "--house-banner",
                             "--house-interstitial", "--autoplay [N]", "--ad-fill LIST", "--gallery DIR", "120 down 384 500", "300 back"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

// --- input scripts -----------------------------------------------------------

TEST(InputScript, ReadsEveryEventKind) {
    struct Case {
        const char* line;
        InputEvent want;
    } cases[] = {
        {"120 down 384 500", {120, Kind::Down, 384, 500}},
        {"121 move 390.5 505.25", {121, Kind::Move, 390.5f, 505.25f}},
        {"  125\tup 390 505  ", {125, Kind::Up, 390, 505}},
        {"1 down -4 2000", {1, Kind::Down, -4, 2000}},  // off-frame points are the game's to ignore
        {"300 back", {300, Kind::Back, 0, 0}},
        {"301 menu", {301, Kind::Menu, 0, 0}},
        {"302 background", {302, Kind::Background, 0, 0}},
        {"303 foreground", {303, Kind::Foreground, 0, 0}},
        {"400 quit", {400, Kind::Quit, 0, 0}},
    };
    for (const Case& c : cases) {
        InputEvent e;
        std::string error;
        ASSERT_TRUE(parseScriptLine(c.line, e, error)) << c.line << ": " << error;
        EXPECT_EQ(e, c.want) << c.line;
        EXPECT_TRUE(error.empty());
    }
}

TEST(InputScript, SkipsCommentsAndRejectsBadLinesWithAReason) {
    struct Case {
        const char* line;
        bool error;  // false: skipped silently (blank or comment)
    } cases[] = {
        {"", false},
        {"   ", false},
        {"# 120 down 1 2", false},
        {"#", false},
        {"down 384 500", true},          // no frame
        {"0 down 1 2", true},            // frames count from 1
        {"-5 back", true},
        {"12.5 back", true},
        {"12x back", true},
        {"120", true},                   // no event
        {"120 tap 1 2", true},           // unknown event
        {"120 DOWN 1 2", true},          // names are lower case
        {"120 down 384", true},          // one coordinate
        {"120 down 384 500 7", true},    // one too many
        {"120 down 384 abc", true},
        {"120 down nan 5", true},
        {"6 down 1e40 1e40", true},      // beyond float: a touch at infinity
        {"6 move 5 -inf", true},
        {"120 back 3 4", true},          // keys take no position
    };
    for (const Case& c : cases) {
        InputEvent e{7, Kind::Menu, 1, 1};
        std::string error;
        EXPECT_FALSE(parseScriptLine(c.line, e, error)) << c.line;
        EXPECT_EQ(!error.empty(), c.error) << "\"" << c.line << "\": " << error;
        EXPECT_EQ(e, (InputEvent{7, Kind::Menu, 1, 1})) << "a rejected line leaves the event alone";
    }
}

TEST(InputScript, WholeScriptLogsBadLinesWithTheirNumberAndSortsByFrame) {
    logcapture::clear();
    std::string text =
        "# recorded\r\n"
        "125 up 390 505\r\n"
        "120 down 384 500\n"
        "bogus line\n"
        "121 move 390 505\n"
        "121 back\n"
        "\n"
        "7 wave\n";
    std::vector<InputEvent> events = parseScript(text, "tap.txt");
    std::vector<InputEvent> want = {
        {120, Kind::Down, 384, 500}, {121, Kind::Move, 390, 505}, {121, Kind::Back, 0, 0}, {125, Kind::Up, 390, 505}};
    EXPECT_EQ(events, want);
    int bad = 0;
    for (const std::string& line : logcapture::lines()) {
        if (line.find("tap.txt line 4 skipped") != std::string::npos) ++bad;
        if (line.find("tap.txt line 8 skipped") != std::string::npos) ++bad;
    }
    EXPECT_EQ(bad, 2);
}

TEST(InputScript, PointsFarOutsideTheFrameAreSkippedWithALogLine) {
    logcapture::clear();
    std::string text =
        "1 down -700 10\n"     // a frame's width outside: still read
        "2 move 1536 2048\n"   // two frames' worth: still read
        "3 up -769 10\n"       // further: skipped
        "4 down 10 2049\n"
        "5 down 1e30 1e30\n"
        "6 back\n";
    std::vector<InputEvent> events = parseScript(text, "far.txt", 768, 1024);
    std::vector<InputEvent> want = {{1, Kind::Down, -700, 10}, {2, Kind::Move, 1536, 2048}, {6, Kind::Back, 0, 0}};
    EXPECT_EQ(events, want);
    for (int line : {3, 4, 5})
        EXPECT_TRUE(logcapture::contains("far.txt line " + std::to_string(line) + " skipped")) << line;
    EXPECT_TRUE(logcapture::contains("far outside the 768x1024 frame"));
}

TEST(InputScript, HeaderGivesTheRecordedFrame) {
    int w = 0, h = 0;
    EXPECT_TRUE(scriptFrameSize(scriptHeader(720, 1280) + "\n5 down 1 2\n", w, h));
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    EXPECT_TRUE(scriptFrameSize("# pelmora input script, frame 1080x2340\r\n", w, h));
    EXPECT_EQ(h, 2340);
    for (const char* text : {"", "5 down 1 2\n# pelmora input script, frame 720x1280\n",
                             "# pelmora input script, frame 16384x16384\n", "# pelmora input script, frame \n"}) {
        w = h = 0;
        EXPECT_FALSE(scriptFrameSize(text, w, h)) << text;
    }
}

TEST(InputScript, ScriptFilesThatCannotBeReadAreRefused) {
    testsupport::TempDir folder(testsupport::TempDir::kOpenToEveryUser);
    const std::string dir = folder.path().substr(0, folder.path().size() - 1);
    std::string text, error;
    EXPECT_FALSE(readScriptFile(dir, text, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_FALSE(readScriptFile(dir + "/missing.txt", text, error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    {
        std::ofstream(dir + "/ok.txt") << "5 back\n";
        EXPECT_TRUE(readScriptFile(dir + "/ok.txt", text, error)) << error;
        EXPECT_EQ(text, "5 back\n");
        testsupport::UnreadableFile unreadable(dir + "/ok.txt");
        EXPECT_FALSE(readScriptFile(dir + "/ok.txt", text, error));
        EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    }
}

TEST(InputScript, FormattedLinesReadBack) {
    std::vector<InputEvent> events = {{1, Kind::Down, 383.5f, 0}, {2, Kind::Move, 767, 1023},
                                      {3, Kind::Up, 0.25f, 12}, {9, Kind::Back, 0, 0},
                                      {10, Kind::Menu, 0, 0},   {11, Kind::Background, 0, 0},
                                      {12, Kind::Foreground, 0, 0}, {13, Kind::Quit, 0, 0}};
    for (const InputEvent& e : events) {
        InputEvent back;
        std::string error;
        std::string line = formatScriptLine(e);
        ASSERT_TRUE(parseScriptLine(line, back, error)) << line << ": " << error;
        EXPECT_EQ(back, e) << line;
    }
}

TEST(InputScript, PlayerHandsOutEachEventOnceAtItsFrame) {
    ScriptPlayer player({{2, Kind::Down, 1, 1}, {2, Kind::Up, 1, 1}, {5, Kind::Back, 0, 0}});
    EXPECT_TRUE(player.eventsUpTo(1).empty());
    EXPECT_EQ(player.eventsUpTo(2).size(), 2u);
    EXPECT_TRUE(player.eventsUpTo(2).empty());
    EXPECT_FALSE(player.finished());
    // A frame skipped over still delivers what was due.
    std::vector<InputEvent> late = player.eventsUpTo(9);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].kind, Kind::Back);
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.lastFrame(), 5);
}

// --- window <-> frame ----------------------------------------------------------

TEST(WindowMapping, FrameIsShrunkToTheScreenKeepingItsShape) {
    struct Case {
        Size frame, available;
        int w, h;
        bool shrunk;
    } cases[] = {
        {{768, 1024}, {1920, 1080}, 768, 1024, false},  // fits
        {{768, 1024}, {768, 1024}, 768, 1024, false},   // exactly
        {{768, 1024}, {1920, 768}, 576, 768, true},     // height-bound
        {{768, 1024}, {384, 2000}, 384, 512, true},     // width-bound
        {{1536, 2048}, {1280, 1000}, 750, 1000, true},
        {{768, 1024}, {0, 0}, 768, 1024, false},        // unknown screen
        {{768, 1024}, {1, 1}, 1, 1, true},
    };
    for (const Case& c : cases) {
        WindowFit fit = fitFrame(c.frame, c.available);
        EXPECT_EQ(fit.width, c.w) << c.available.width << "x" << c.available.height;
        EXPECT_EQ(fit.height, c.h) << c.available.width << "x" << c.available.height;
        EXPECT_EQ(fit.shrunk(), c.shrunk);
        EXPECT_LE(fit.scale, 1.0f);
    }
}

TEST(WindowMapping, MousePositionsBecomeWorldPointsOfTheFrame) {
    const Size frame(768, 1024);
    struct Case {
        Size window;
        Vec2 mouse;  // window pixels, top-left origin
        Vec2 world;  // frame points, bottom-left origin
        Vec2 framePixels;
    } cases[] = {
        {{768, 1024}, {0, 0}, {0, 1024}, {0, 0}},              // top-left corner
        {{768, 1024}, {384, 512}, {384, 512}, {384, 512}},     // centre
        {{768, 1024}, {100, 1000}, {100, 24}, {100, 1000}},    // near the bottom
        {{576, 768}, {0, 768}, {0, 0}, {0, 1024}},             // shrunk to 3/4: bottom-left
        {{576, 768}, {288, 384}, {384, 512}, {384, 512}},      // shrunk: centre
        {{576, 768}, {57.6f, 76.8f}, {76.8f, 921.6f}, {76.8f, 102.4f}},
        {{384, 512}, {383, 0}, {766, 1024}, {766, 0}},         // half size: right edge
    };
    for (const Case& c : cases) {
        Vec2 fp = windowToFramePixels(c.mouse, c.window, frame);
        Vec2 w = windowToWorld(c.mouse, c.window, frame);
        EXPECT_NEAR(fp.x, c.framePixels.x, 1e-3) << c.mouse.x << "," << c.mouse.y;
        EXPECT_NEAR(fp.y, c.framePixels.y, 1e-3) << c.mouse.x << "," << c.mouse.y;
        EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.mouse.x << "," << c.mouse.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.mouse.x << "," << c.mouse.y;
    }
}
