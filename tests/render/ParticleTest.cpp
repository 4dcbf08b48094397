// Property-list reading and particle systems loaded from emitter files.
#include "RenderTestSupport.h"

#include <cmath>

#include "pel/base/Log.h"
#include "pel/fx/ParticleSystem.h"
#include "pel/fx/PropertyList.h"
#include "pel/render/NullRenderer.h"
#include "pel/media/Texture.h"
#include "pel/sdl/SdlViews.h"
#include "pel/scene/Scene.h"
#include "pel/testing/Harness.h"

using pel::Color4B;
using pel::ParticleSystem;
using pel::PlistValue;
using pel::RefPtr;

namespace {

const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

std::string emitter(const std::string& extra, const std::string& texture = "dot.png") {
    return std::string(kHead) +
           "<dict>\n"
           "  <key>duration</key><real>-1</real>\n"
           "  <key>maxParticles</key><integer>5</integer>\n"
           "  <key>emissionRate</key><real>100</real>\n"
           "  <key>particleLifespan</key><real>10</real>\n"
           "  <key>speed</key><real>0</real>\n"
           "  <key>startParticleSize</key><real>20</real>\n"
           "  <key>finishParticleSize</key><real>-1</real>\n"
           "  <key>startColorRed</key><real>1</real>\n"
           "  <key>startColorGreen</key><real>0</real>\n"
           "  <key>startColorBlue</key><real>0</real>\n"
           "  <key>startColorAlpha</key><real>1</real>\n"
           "  <key>finishColorRed</key><real>1</real>\n"
           "  <key>finishColorGreen</key><real>0</real>\n"
           "  <key>finishColorBlue</key><real>0</real>\n"
           "  <key>finishColorAlpha</key><real>1</real>\n"
           "  <key>blendAdditive</key><false/>\n"
           "  <key>textureFileName</key><string>" + texture + "</string>\n" + extra +
           "</dict>\n</plist>\n";
}

class ParticleTest : public rendertest::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        rendertest::writePng(root_, "Particles/dot.png", rendertest::solidImage(8, 8, Color4B(255, 255, 255, 255)));
    }
};

}  // namespace

TEST(PropertyListTest, ReadsEveryValueKind) {
    PlistValue v;
    std::string err;
    ASSERT_TRUE(pel::parsePropertyList(std::string(kHead) +
                                           "<!-- a comment -->\n<dict>\n"
                                           "<key>r</key><real>-2.5e1</real>\n"
                                           "<key>i</key><integer>42</integer>\n"
                                           "<key>s</key><string>a &amp; b &lt;c&gt; &#65;</string>\n"
                                           "<key>empty</key><string/>\n"
                                           "<key>t</key><true/><key>f</key><false/>\n"
                                           "<key>a</key><array><integer>1</integer><dict/></array>\n"
                                           "<key>d</key><dict><key>x</key><real>1</real></dict>\n"
                                           "<key>n</key><string>3.5</string>\n"
                                           "</dict></plist>",
                                       v, &err))
        << err;
    ASSERT_EQ(v.type, PlistValue::Type::Dict);
    EXPECT_DOUBLE_EQ(v.number("r", 0), -25);
    EXPECT_DOUBLE_EQ(v.number("i", 0), 42);
    EXPECT_EQ(v.find("i")->type, PlistValue::Type::Integer);
    EXPECT_EQ(v.string("s"), "a & b <c> A");
    EXPECT_EQ(v.string("empty", "x"), "");
    EXPECT_TRUE(v.boolean("t", false));
    EXPECT_FALSE(v.boolean("f", true));
    ASSERT_EQ(v.find("a")->array.size(), 2u);
    EXPECT_EQ(v.find("a")->array[1].type, PlistValue::Type::Dict);
    EXPECT_DOUBLE_EQ(v.find("d")->number("x", 0), 1);
    EXPECT_DOUBLE_EQ(v.number("n", 0), 3.5);  // numbers written as strings
    EXPECT_DOUBLE_EQ(v.number("absent", 7), 7);
}

TEST(PropertyListTest, BrokenDocumentsFailWithAReason) {
    struct Case { const char* what; std::string text; } cases[] = {
        {"empty", ""},
        {"not xml", "hello"},
        {"unclosed dict", std::string(kHead) + "<dict><key>a</key><real>1</real>"},
        {"value without key", std::string(kHead) + "<dict><real>1</real></dict></plist>"},
        {"key without value", std::string(kHead) + "<dict><key>a</key></dict></plist>"},
        {"bad number", std::string(kHead) + "<dict><key>a</key><real>one</real></dict></plist>"},
        {"unknown element", std::string(kHead) + "<dict><key>a</key><colour>1</colour></dict></plist>"},
        {"cut in a tag", std::string(kHead) + "<dict><key>a</key><rea"},
        {"bad entity", std::string(kHead) + "<string>&nope;</string></plist>"},
        {"trailing junk", std::string(kHead) + "<dict/></plist><dict/>"},
    };
    for (auto& c : cases) {
        PlistValue v;
        std::string err;
        EXPECT_FALSE(pel::parsePropertyList(c.text, v, &err)) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
    }
}

TEST_F(ParticleTest, LoadsEmitterSettings) {
    rendertest::writeText(root_, "Particles/a.plist",
                          emitter("<key>gravityx</key><real>3</real><key>gravityy</key><real>-80</real>\n"
                                  "<key>sourcePositionVariancex</key><real>12</real>\n"
                                  "<key>sourcePositionVariancey</key><real>4</real>\n"));
    ParticleSystem* p = ParticleSystem::create("Particles/a.plist");
    ASSERT_TRUE(p->isLoaded());
    EXPECT_EQ(p->getTotalParticles(), 5u);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 100);
    EXPECT_FLOAT_EQ(p->getDuration(), -1);
    EXPECT_FLOAT_EQ(p->getLife(), 10);
    EXPECT_EQ(p->getGravity(), pel::Vec2(3, -80));
    EXPECT_EQ(p->getPosVar(), pel::Vec2(12, 4));
    EXPECT_FLOAT_EQ(p->getStartColor().r, 1);
    EXPECT_FLOAT_EQ(p->getStartColor().g, 0);
    EXPECT_FALSE(p->isBlendAdditive());
    ASSERT_TRUE(p->getTexture());
    EXPECT_NE(p->getTexture()->getPath().find("Particles/dot.png"), std::string::npos);

    // Without an emission rate: maxParticles / particleLifespan.
    std::string noRate = emitter("");
    noRate.replace(noRate.find("<key>emissionRate</key><real>100</real>"),
                   std::string("<key>emissionRate</key><real>100</real>").size(), "");
    rendertest::writeText(root_, "Particles/b.plist", noRate);
    EXPECT_FLOAT_EQ(ParticleSystem::create("Particles/b.plist")->getEmissionRate(), 0.5f);
}

TEST_F(ParticleTest, BrokenOrMissingFilesGiveAnEmptySystem) {
    rendertest::writeText(root_, "Particles/broken.plist", std::string(kHead) + "<dict><key>maxParticles</key>");
    rendertest::writeText(root_, "Particles/array.plist", std::string(kHead) + "<array/></plist>");
    rendertest::writeText(root_, "Particles/zero.plist", std::string(kHead) + "<dict/></plist>");
    struct Case { const char* file; const char* logged; } cases[] = {
        {"Particles/none.plist", "cannot read"},
        {"Particles/broken.plist", "not a property list"},
        {"Particles/array.plist", "does not hold a dictionary"},
        {"Particles/zero.plist", "without particles"},
    };
    for (auto& c : cases) {
        pel::logcapture::clear();
        ParticleSystem* p = ParticleSystem::create(c.file);
        ASSERT_NE(p, nullptr) << c.file;
        EXPECT_FALSE(p->isLoaded()) << c.file;
        EXPECT_TRUE(pel::logcapture::contains(c.logged)) << c.file;
        p->update(1);
        EXPECT_EQ(p->getParticleCount(), 0u) << c.file;
    }
}

TEST_F(ParticleTest, MissingTextureFallsBackToADot) {
    rendertest::writeText(root_, "Particles/c.plist", emitter("", "nosuch.png"));
    pel::logcapture::clear();
    ParticleSystem* p = ParticleSystem::create("Particles/c.plist");
    EXPECT_TRUE(p->isLoaded());
    EXPECT_TRUE(pel::logcapture::contains("nosuch.png"));
    ASSERT_TRUE(p->getTexture());
    EXPECT_GT(p->getTexture()->getPixelsWide(), 0);
    // A texture found by the normal lookup when it is not beside the plist.
    rendertest::writePng(root_, "Images/elsewhere.png", rendertest::solidImage(4, 4, Color4B(1, 1, 1, 255)));
    rendertest::writeText(root_, "Particles/d.plist", emitter("", "elsewhere.png"));
    ParticleSystem* q = ParticleSystem::create("Particles/d.plist");
    ASSERT_TRUE(q->getTexture());
    EXPECT_EQ(q->getTexture()->getPixelsWide(), 4);
}

TEST_F(ParticleTest, FiniteSystemsEndAndRemoveThemselves) {
    rendertest::writeText(root_, "Particles/burst.plist", emitter(""));
    pel::testkit::Harness h(pel::Size(100, 100));
    pel::Scene* scene = pel::Scene::create();
    h.director()->runWithScene(scene);
    ParticleSystem* keep = ParticleSystem::create("Particles/burst.plist");
    keep->setDuration(0.25f);
    keep->setAutoRemoveOnFinish(false);
    ParticleSystem* gone = ParticleSystem::create("Particles/burst.plist");
    gone->setDuration(0.25f);
    ParticleSystem* forever = ParticleSystem::create("Particles/burst.plist");
    scene->addChild(keep);
    scene->addChild(gone);
    scene->addChild(forever);
    RefPtr<ParticleSystem> watch = gone, watchForever = forever;
    h.stepSeconds(0.1f);
    EXPECT_EQ(gone->getParticleCount(), 5u);
    EXPECT_TRUE(gone->isActive());
    h.stepSeconds(0.3f);
    EXPECT_FALSE(gone->isActive());
    EXPECT_EQ(gone->getParticleCount(), 5u);  // still alive: 10 s lifespan
    h.stepSeconds(10.5f);
    EXPECT_EQ(gone->getParticleCount(), 0u);
    EXPECT_EQ(gone->getParent(), nullptr);
    EXPECT_EQ(keep->getParent(), scene);
    EXPECT_EQ(keep->getParticleCount(), 0u);
    EXPECT_TRUE(forever->isActive());
    EXPECT_EQ(forever->getParent(), scene);
    // Off stage nothing moves: a removed system stops.
    float before = forever->getElapsed();
    forever->removeFromParent();
    h.step(5);
    EXPECT_FLOAT_EQ(forever->getElapsed(), before);
}

TEST_F(ParticleTest, DrawsTheSameEveryRun) {
    rendertest::writeText(root_, "Particles/spray.plist",
                          emitter("<key>speed</key><real>60</real><key>speedVariance</key><real>30</real>\n"
                                  "<key>angleVariance</key><real>60</real>\n"
                                  "<key>startColorVarianceGreen</key><real>1</real>\n"
                                  "<key>rotationEndVariance</key><real>180</real>\n")
                              .replace(emitter("").find("<integer>5</integer>"), 20, "<integer>60</integer>"));
    auto run = [&](const std::string& shot) {
        auto view = pel::OffscreenView::create(120, 120);
        pel::testkit::Harness h(pel::Size(120, 120), view.get());
        pel::Scene* scene = pel::Scene::create();
        ParticleSystem* p = ParticleSystem::create("Particles/spray.plist");
        p->setPosition(60, 20);
        scene->addChild(p);
        // Replaced texture: a bigger square (the cache's copy is used as is).
        rendertest::writePng(root_, "Images/square.png", rendertest::solidImage(16, 16, Color4B(255, 255, 255, 255)));
        p->setTexture(pel::TextureCache::getInstance()->addImage("square.png"));
        h.director()->runWithScene(scene);
        h.stepSeconds(0.5f);
        EXPECT_GT(p->getParticleCount(), 20u);
        EXPECT_TRUE(view->saveFramePNG(rendertest::shotPath(shot)));
        RefPtr<pel::Image> img = view->captureFrame();
        return std::vector<uint8_t>(img->getData(), img->getData() + img->getDataLength());
    };
    std::vector<uint8_t> a = run("particles-1.png"), b = run("particles-2.png");
    EXPECT_EQ(a, b);
    size_t lit = 0;
    for (size_t i = 0; i < a.size(); i += 4) lit += a[i] > 128;
    EXPECT_GT(lit, 200u);
}

namespace {

// Counts drawn particles and whether every corner of every quad is finite.
class QuadCheck : public pel::NullRenderer {
public:
    void drawTexture(pel::Texture*, const pel::Rect&, const pel::Quad& q, const Color4B&, pel::BlendMode) override {
        ++drawn;
        for (const pel::Vec2& v : {q.bl, q.br, q.tl, q.tr}) finite = finite && std::isfinite(v.x) && std::isfinite(v.y);
    }
    int drawn = 0;
    bool finite = true;
};

}  // namespace

TEST_F(ParticleTest, ValuesThatAreNotFiniteOrOutOfRangeAreRejectedKeyByKey) {
    struct Case {
        const char* what;
        std::string extra;  // overrides the emitter's own keys of the same name
        bool loads;
        const char* logged;
        unsigned maxParticles;
    } cases[] = {
        {"NaN maxParticles (found by fuzzing)", "<key>maxParticles</key><real>nan</real>", false,
         "maxParticles is nan, not a finite number", 0},
        {"NaN lifespan", "<key>particleLifespan</key><real>nan</real>", false, "particleLifespan is nan", 5},
        {"infinite speed", "<key>speed</key><real>inf</real>", true, "speed is inf, not a finite number", 5},
        {"beyond float", "<key>gravityy</key><real>1e40</real>", true, "gravityy is 1e+40", 5},
        {"NaN colour", "<key>startColorGreen</key><real>-nan</real>", true, "startColorGreen is", 5},
        {"a million particles", "<key>maxParticles</key><integer>1000000</integer>", true,
         "maxParticles 1e+06 is out of range", ParticleSystem::kMaxParticles},
        {"huge size", "<key>startParticleSize</key><real>1e30</real>", true, "startParticleSize 1e+30 is out of range",
         5},
        {"negative lifespan", "<key>particleLifespan</key><real>-3</real>", false, "out of range", 5},
        {"tiny lifespan", "<key>particleLifespan</key><real>1e-30</real><key>particleLifespanVariance</key><real>0</real>",
         true, "", 5},  // nothing to say: its particles are too short-lived to be emitted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's keys come last: a repeated key's last value holds.
        rendertest::writeText(root_, "Particles/odd.plist", emitter(c.extra));
        pel::logcapture::clear();
        ParticleSystem* p = ParticleSystem::create("Particles/odd.plist");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->isLoaded(), c.loads);
        if (*c.logged) {
            EXPECT_TRUE(pel::logcapture::contains(c.logged));
        }
        if (c.loads) {
            EXPECT_EQ(p->getTotalParticles(), c.maxParticles);
        }
        // Still an ordinary node: it updates and draws, with finite corners only.
        for (int i = 0; i < 30; ++i) p->update(1.0f / 60);
        EXPECT_LE(p->getParticleCount(), ParticleSystem::kMaxParticles);
        QuadCheck r;
        p->draw(r, pel::AffineTransform::identity());
        EXPECT_TRUE(r.finite);
        if (c.loads && std::string(c.what) != "tiny lifespan") {
            EXPECT_GT(r.drawn, 0);
        }
    }
}
