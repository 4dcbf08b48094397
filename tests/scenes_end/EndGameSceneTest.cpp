// The end scene, opened straight from a filled player record as the try room
// leaves it, driven through the harness: its timeline, the photo, the
// interstitial and the rate prompt, share through the gate, replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "EndGameScene.h"
#include "GameFixture.h"
#include "GateSupport.h"
#include "LinkOut.h"
#include "ModeSelectionScene.h"
#include "QuiboAdServiceX.h"
#include "ScenePictures.h"
#include "SceneQueries.h"
#include "Stone.h"
#include "pel/fx/ParticleSystem.h"
#include "pel/media/Texture.h"
#include "pel/scene/Transition.h"
#include "pel/sdl/SdlViews.h"
#include "pel/services/Settings.h"

namespace {

using pel::Vec2;
using pel::testkit::Harness;
using testsupport::effectPlaying;
using testsupport::EffectStarts;
using testsupport::findNode;

// The picture a sprite shows, as its asset path's tail ("" for none).
bool shows(const pel::Node* node, const std::string& picture) {
    auto* s = dynamic_cast<const pel::Sprite*>(node);
    if (!s || !s->getTexture()) return false;
    const std::string& p = s->getTexture()->getPath();
    return p.size() >= picture.size() && p.compare(p.size() - picture.size(), picture.size(), picture) == 0;
}
// The child of `parent` showing `picture`, or null.
pel::Node* childShowing(const pel::Node* parent, const std::string& picture) {
    if (!parent) return nullptr;
    for (const auto& c : parent->getChildren())
        if (shows(c.get(), picture)) return c.get();
    return nullptr;
}

class EndSceneTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        h().director()->setContentScaleFactor(GameManager::contentScaleFor(frameSize()));
    }
    void TearDown() override {
        QuiboAdServiceX::sharedQuiboAdServiceX()->setShowAds(false);
        pel::AudioEngine::getInstance()->stopAllEffects();
        GameTest::TearDown();
    }

    // The dress as the try room leaves it: cloth, pattern, embellishment,
    // two stones where the player dragged them, tiara and jewellery.
    void fillRecord(bool tiara = true, bool jewellery = true) {
        GameManager* g = gm();
        g->selectedCharacter = g->characters->at<Character>(1);
        Player* p = g->player.get();
        p->selectedCloth = g->cloths->at<Clothe>(3);
        p->selectedPattern = g->patterns->at<Patterns>(2);
        p->selectedEmbellishment = g->embellishments->at<Embelishments>(1);
        p->placedStones->removeAllObjects();
        for (const auto& [index, at] : stones_) {
            Stone* catalog = g->stones->at<Stone>(index);
            p->placedStones->addObject(
                Stone::create(catalog->nameText(), catalog->categoryText(), catalog->imageText(), catalog->colour, at));
        }
        p->selectedTiara = tiara ? g->tiaras->at<Taira>(4) : nullptr;
        p->selectedJewellery = jewellery ? g->jewellery->at<Jewellary>(2) : nullptr;
    }
    EndGameScene* open() {
        h().director()->runWithScene(EndGameScene::scene());
        h().step();
        end_ = findNode<EndGameScene>(h().scene());
        return end_;
    }
    // Leaves this end scene for a fresh one, as a second visit does.
    EndGameScene* visitAgain() {
        h().director()->replaceScene(EndGameScene::scene());
        h().step();
        end_ = findNode<EndGameScene>(h().scene());
        return end_;
    }
    std::vector<QuiboParentalGateX*> gatesOnStage() const {
        std::vector<QuiboParentalGateX*> out;
        for (const auto& c : end_->getChildren())
            if (auto* g = dynamic_cast<QuiboParentalGateX*>(c.get())) out.push_back(g);
        return out;
    }
    void tapShare() { h().tap(Harness::worldOf(end_->shareButton)); }

    const std::vector<std::pair<size_t, Vec2>> stones_ = {{0, Vec2(60, 220)}, {3, Vec2(150, 300)}, {5, Vec2(60, 220)}};
    EndGameScene* end_ = nullptr;
};

TEST_F(EndSceneTest, DrawsThePrincessInTheFinishedDressFromTheRecord) {
    fillRecord();
    open();
    ASSERT_NE(end_->princess, nullptr);
    EXPECT_TRUE(gm()->gameCompleted);
    EXPECT_EQ(javaLookups("GASendScreenMeasure"), 1u);
    EXPECT_EQ(pel::AudioEngine::getInstance()->debugState().musicPath, "Sounds/bgm_end.wav");
    EXPECT_FALSE(end_->nextButton->isVisible());
    EXPECT_FALSE(end_->backButton->isVisible());

    const pel::Size bg = end_->backgroundSize;
    EXPECT_TRUE(shows(end_->princess, "2_CharacterSelection/princess_2_undress.png"));
    EXPECT_EQ(end_->princess->getParent(), end_->background);
    EXPECT_EQ(end_->princess->getZOrder(), 10);
    EXPECT_EQ(end_->princess->getPosition(), Vec2(0.5f * bg.width, 0.56f * bg.height));

    const pel::Size c = end_->princess->getContentSize();
    ASSERT_NE(end_->dress, nullptr);
    EXPECT_EQ(end_->dress->getParent(), end_->princess);
    EXPECT_EQ(end_->dress->getPosition(), Vec2(0.48f * c.width, 0.33f * c.height));
    EXPECT_TRUE(shows(end_->dress, gm()->player->selectedCloth->getDressImageName()->getCString()));

    const pel::Size d = end_->dress->getContentSize();
    Player* p = gm()->player.get();
    struct Part {
        const char* what;
        pel::Node* parent;
        std::string picture;
        int z;
        Vec2 at;
    };
    const std::vector<Part> parts = {
        {"pattern", end_->dress, p->selectedPattern->getInGameImageName()->getCString(), 0,
         Vec2(0.495f * d.width, 0.516f * d.height)},
        {"embellishment", end_->dress, p->selectedEmbellishment->getInGameImageName()->getCString(), 9,
         Vec2(0.502f * d.width, 0.516f * d.height)},
        {"jewellery", end_->princess, p->selectedJewellery->getInGameImageName()->getCString(), 110,
         Vec2(0.41f * c.width, 0.786f * c.height)},
        {"tiara", end_->princess, p->selectedTiara->getInGameImageName()->getCString(), 110,
         Vec2(0.43f * c.width, 0.99f * c.height)},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.what);
        pel::Node* n = childShowing(part.parent, part.picture);
        ASSERT_NE(n, nullptr) << part.picture;
        EXPECT_EQ(n->getZOrder(), part.z);
        EXPECT_EQ(n->getPosition(), part.at);
    }
    // Every stone where the player left it, in list order, from its grid picture.
    std::vector<pel::Node*> stones;
    for (const auto& child : end_->dress->getChildren())
        if (child->getZOrder() == 10) stones.push_back(child.get());
    ASSERT_EQ(stones.size(), stones_.size());
    for (size_t i = 0; i < stones.size(); ++i) {
        Stone* record = p->placedStones->at<Stone>(i);
        EXPECT_TRUE(shows(stones[i], record->getGridImageName()->getCString())) << i;
        EXPECT_EQ(stones[i]->getPosition(), stones_[i].second) << i;
    }
}

TEST_F(EndSceneTest, WhatWasNotChosenIsNotDrawnAndTheCelebrationStillComes) {
    struct Case {
        const char* what;
        bool tiara, jewellery, decorations, princess;
        size_t onPrincess;  // children of the princess besides the dress
    };
    const Case cases[] = {
        {"no tiara", false, true, true, true, 1},
        {"no jewellery", true, false, true, true, 1},
        {"neither", false, false, true, true, 0},
        {"a bare dress: no pattern, embellishment or stones", false, false, false, true, 0},
        {"no princess at all", false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gametest::startRun(data_.path());
        fillRecord(c.tiara, c.jewellery);
        if (!c.decorations) {
            gm()->player->selectedPattern = nullptr;
            gm()->player->selectedEmbellishment = nullptr;
            gm()->player->placedStones->removeAllObjects();
        }
        if (!c.princess) gm()->selectedCharacter = nullptr;
        open();
        if (c.princess) {
            ASSERT_NE(end_->princess, nullptr);
            EXPECT_EQ(end_->princess->getChildrenCount(), c.onPrincess + 1);
            EXPECT_EQ(end_->dress->getChildrenCount(), c.decorations ? 2 + stones_.size() : 0u);
        } else {
            EXPECT_EQ(end_->princess, nullptr);
        }
        h().stepSeconds(1.55f);
        ASSERT_NE(end_->frame, nullptr);
        EXPECT_NE(end_->shareButton, nullptr);
        EXPECT_NE(end_->replayButton, nullptr);
    }
}

TEST_F(EndSceneTest, TheFrameSwingsInWithItsButtonsAfterOneAndAHalfSeconds) {
    fillRecord();
    open();
    h().stepSeconds(1.45f);
    EXPECT_EQ(end_->frame, nullptr);
    EXPECT_FALSE(effectPlaying("Sounds/celebration.wav"));
    EffectStarts shutter("Sounds/camera_shutter.wav");
    h().stepSeconds(0.1f);
    ASSERT_NE(end_->frame, nullptr);
    EXPECT_EQ(end_->frame->getParent(), end_->background);
    EXPECT_EQ(end_->frame->getZOrder(), 100);
    EXPECT_LT(end_->frame->getScale(), 0.25f);
    EXPECT_GT(end_->frame->getRotation(), 35.0f);
    EXPECT_TRUE(effectPlaying("Sounds/celebration.wav"));
    EXPECT_TRUE(shutter.any());
    auto* sparkles = findNode<pel::ParticleSystem>(end_->background);
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->getZOrder(), 100);

    const pel::Size f = end_->frame->getContentSize();
    EXPECT_EQ(end_->shareButton->getPosition(), Vec2(0.8f * f.width, 0.18f * f.height));
    EXPECT_EQ(end_->replayButton->getPosition(), Vec2(0.55f * f.width, 0.18f * f.height));
    EXPECT_EQ(end_->shareButton->getParent()->getParent(), end_->frame);
    // The corner menu is drawn over the frame, so its buttons stay in sight.
    end_->background->sortChildrenIfNeeded();  // as drawing does
    const auto& drawn = end_->background->getChildren();
    auto indexOf = [&](const pel::Node* n) {
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i].get() == n) return static_cast<int>(i);
        return -1;
    };
    EXPECT_GT(indexOf(end_->menuButton->getParent()), indexOf(end_->frame));
    h().stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(end_->frame->getScale(), 1.0f);
    EXPECT_GT(end_->frame->getRotation(), 1.0f);  // still turning
    h().stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(end_->frame->getRotation(), 0.0f);
    // Both buttons pulse, each between its own two sizes.
    float shareMin = 2, shareMax = 0, replayMin = 2, replayMax = 0;
    for (int i = 0; i < 90; ++i) {
        h().step();
        shareMin = std::min(shareMin, end_->shareButton->getScale());
        shareMax = std::max(shareMax, end_->shareButton->getScale());
        replayMin = std::min(replayMin, end_->replayButton->getScale());
        replayMax = std::max(replayMax, end_->replayButton->getScale());
    }
    EXPECT_NEAR(shareMin, 0.95f, 0.01f);
    EXPECT_NEAR(shareMax, 1.0f, 0.01f);
    EXPECT_NEAR(replayMin, 0.8f, 0.01f);
    EXPECT_NEAR(replayMax, 0.85f, 0.01f);
}

TEST_F(EndSceneTest, APhotoIsTakenOnEveryVisitOnceTheFlashHasFaded) {
    fillRecord();
    open();
    h().stepSeconds(1.55f);
    EXPECT_EQ(javaLookups("saveScreenshotToGallery"), 0u);
    auto* flash = findNode<pel::LayerColor>(end_);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getZOrder(), 99);
    h().stepSeconds(0.9f);
    EXPECT_EQ(javaLookups("saveScreenshotToGallery"), 0u);
    h().stepSeconds(0.15f);
    EXPECT_EQ(javaLookups("saveScreenshotToGallery"), 1u);
    for (size_t visit = 2; visit <= 3; ++visit) {
        visitAgain();
        h().stepSeconds(2.7f);
        EXPECT_EQ(javaLookups("saveScreenshotToGallery"), visit);
    }
}

TEST_F(EndSceneTest, AnInterstitialIsAskedForAfterThreeQuartersOfASecond) {
    QuiboAdServiceX* ads = QuiboAdServiceX::sharedQuiboAdServiceX();
    ads->QAS_Initialize();
    ads->QAS_InterstitialReady(8, "game_start");
    ads->QAS_InterstitialReady(8, "game_start");
    const std::string shown = "Method: Show | Network: AdMob | Placement: game_start";
    fillRecord();
    open();
    h().stepSeconds(0.7f);
    EXPECT_FALSE(pel::logcapture::contains(shown));
    EXPECT_EQ(gm()->endSceneVisits, 0);
    h().stepSeconds(0.1f);
    EXPECT_EQ(pel::logcapture::count(shown), 1u);
    EXPECT_EQ(gm()->endSceneVisits, 1);
    visitAgain();
    h().stepSeconds(0.8f);
    EXPECT_EQ(pel::logcapture::count(shown), 2u);
    EXPECT_EQ(gm()->endSceneVisits, 2);
}

TEST_F(EndSceneTest, TheRatePromptFromTheSecondVisitWhenTheGameManagerAllowsIt) {
    struct Case {
        const char* what;
        int visits;              // end scenes shown in this run
        bool afterFirstSession;  // the app was started before (as after the main menu)
        int sessionCount;        // the stored "GameSessionCount"
        size_t prompts;          // rate prompts (parental gates) over all visits
    };
    const Case cases[] = {
        {"first visit: no prompt", 1, true, 0, 0},
        {"second visit: the prompt", 2, true, 0, 1},
        {"third visit: still only one", 3, true, 0, 1},
        {"already offered in an earlier run", 3, true, 1, 0},
        {"the very first session", 3, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gametest::startRun(data_.path());
        java_.clear();
        gm()->isAfterFirstSession = c.afterFirstSession;
        pel::Settings::getInstance()->setIntegerForKey("GameSessionCount", c.sessionCount);
        fillRecord();
        size_t prompts = 0;
        for (int v = 1; v <= c.visits; ++v) {
            if (v == 1) open();
            else visitAgain();
            h().stepSeconds(2.2f);
            EXPECT_EQ(LinkOut::current(), nullptr);
            h().stepSeconds(0.1f);
            // The prompt is the gate, in the prompt's place; the store opens
            // only after the grown-up's answer.
            if (QuiboParentalGateX* gate = LinkOut::current()) {
                ++prompts;
                EXPECT_EQ(v, 2) << "the prompt at 2.25 s of visit 2 only";
                EXPECT_EQ(end_->parentalGate.get(), gate);
                EXPECT_EQ(javaLookups("rateApp"), 0u);
                testsupport::answerGate(h(), gate, true);
            }
            h().stepSeconds(1.0f);
        }
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_EQ(javaLookups("rateApp"), c.prompts);
        EXPECT_EQ(gm()->endSceneVisits, c.visits);
    }
}

TEST_F(EndSceneTest, ShareOpensOneGateAtATimeAndARightAnswerShares) {
    testsupport::SeededGate seed({0, 41, 7});  // 42 + 8
    fillRecord();
    open();
    h().stepSeconds(3.0f);
    const size_t eventsBefore = javaLookups("GASendEvent");
    tapShare();
    ASSERT_EQ(gatesOnStage().size(), 1u);
    pel::WeakPtr<QuiboParentalGateX> first(gatesOnStage().front());
    EXPECT_EQ(end_->parentalGate.get(), first.get());
    EXPECT_FLOAT_EQ(first->getScale(), 1.18f);
    EXPECT_EQ(first->getZOrder(), 60);
    h().step(5);
    tapShare();  // the first gate is still dropping in, high above the button
    EXPECT_EQ(first.get(), nullptr);  // removed and released
    ASSERT_EQ(gatesOnStage().size(), 1u);
    QuiboParentalGateX* second = gatesOnStage().front();
    EXPECT_EQ(end_->parentalGate.get(), second);

    h().stepSeconds(1.6f);
    testsupport::typeOnGate(h(), second, "50");
    EXPECT_EQ(javaLookups("viralShare"), 0u);
    h().tap(testsupport::gateDoneAt(second));
    EXPECT_EQ(javaLookups("viralShare"), 1u);
    EXPECT_EQ(javaLookups("GASendEvent"), eventsBefore + 1);
    h().stepSeconds(2.7f);
    EXPECT_TRUE(gatesOnStage().empty());
    EXPECT_EQ(javaLookups("viralShare"), 1u);
}

TEST_F(EndSceneTest, AWrongAnswerOrCancelSharesNothing) {
    struct Case {
        const char* what;
        const char* keys;
        bool cancel;
    };
    const Case cases[] = {{"wrong answer", "49", false}, {"Cancel", "50", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::SeededGate seed({0, 41, 7});
        java_.clear();
        fillRecord();
        open();
        h().stepSeconds(3.0f);
        tapShare();
        h().stepSeconds(1.6f);
        QuiboParentalGateX* gate = end_->parentalGate.get();
        ASSERT_NE(gate, nullptr);
        pel::WeakPtr<QuiboParentalGateX> asked(gate);
        testsupport::typeOnGate(h(), gate, c.keys);
        h().tap(c.cancel ? testsupport::gateCancelAt(gate) : testsupport::gateDoneAt(gate));
        h().stepSeconds(2.7f);
        EXPECT_TRUE(gatesOnStage().empty());
        EXPECT_EQ(asked.get(), nullptr);  // gone with its pictures: the scene does not keep it
        EXPECT_EQ(end_->parentalGate.get(), nullptr);
        EXPECT_EQ(javaLookups("viralShare"), 0u);
        EXPECT_NE(findNode<EndGameScene>(h().scene()), nullptr);  // the scene stays
        // A new tap asks a new question on a new gate.
        tapShare();
        EXPECT_EQ(gatesOnStage().size(), 1u);
    }
}

// The share gate has gone before replay: as the scene fades into the
// princess selection, the gate's pictures are not held beside both scenes'.
TEST_F(EndSceneTest, TheGatesPicturesGoWithItBeforeTheNextSceneFadesIn) {
    const char* const panel = "QuiboParentalControls/pgx_background.png";
    fillRecord();
    open();
    h().stepSeconds(3.0f);
    tapShare();
    h().stepSeconds(1.8f);
    QuiboParentalGateX* gate = end_->parentalGate.get();
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(pel::TextureCache::getInstance()->textureForKey(panel), nullptr);
    h().tap(testsupport::gateCancelAt(gate));
    h().stepSeconds(1.8f);
    ASSERT_TRUE(gatesOnStage().empty());
    pel::WeakPtr<EndGameScene> fading(end_);
    h().tap(Harness::worldOf(end_->replayButton));
    h().step(2);  // the fade has begun; the end scene is still drawn under it
    ASSERT_NE(dynamic_cast<pel::TransitionScene*>(h().scene()), nullptr);
    ASSERT_NE(fading.get(), nullptr);
    EXPECT_EQ(pel::TextureCache::getInstance()->textureForKey(panel), nullptr);
    // The end scene's own pictures stay while it fades.
    EXPECT_NE(pel::TextureCache::getInstance()->textureForKey("Images/8_EndGame/frame.png"), nullptr);
}

// Its frame and buttons come 1.5 s in: their pictures lie in the folders the
// scene has decoded ahead from 0.5 s in, so that the frame that shows them
// does not decode them.
TEST_F(EndSceneTest, TheFramesPicturesAreAmongThoseDecodedAhead) {
    fillRecord();
    open();
    h().stepSeconds(1.55f);
    ASSERT_NE(end_->frame, nullptr);
    const std::vector<std::string> folders = ScenePictures::foldersAfter(end_);
    const pel::Node* shown[] = {end_->frame, end_->shareButton->getNormalImage(), end_->replayButton->getNormalImage()};
    for (const pel::Node* n : shown) {
        auto* sprite = dynamic_cast<const pel::Sprite*>(n);
        ASSERT_TRUE(sprite && sprite->getTexture());
        const std::string& path = sprite->getTexture()->getPath();
        EXPECT_TRUE(std::any_of(folders.begin(), folders.end(),
                                [&](const std::string& f) { return path.find("/" + f + "/") != std::string::npos; }))
            << path << " is decoded in the frame that shows it";
    }
}

TEST_F(EndSceneTest, ReplayStartsANewDressAtThePrincessSelection) {
    fillRecord();
    open();
    h().stepSeconds(2.0f);
    const size_t eventsBefore = javaLookups("GASendEvent");
    EffectStarts click("Sounds/click.wav");
    h().tap(Harness::worldOf(end_->replayButton));
    EXPECT_EQ(javaLookups("GASendEvent"), eventsBefore + 1);
    EXPECT_TRUE(click.any());
    h().stepSeconds(0.6f);
    h().step();
    EXPECT_NE(findNode<ModeSelectionScene>(h().scene()), nullptr);
}

// The finished scene drawn on both frames, and the gate over it; the buttons
// lie inside the window and are at least 96 px across on the tablet frame.
class EndSceneDrawnTest : public EndSceneTest {
public:
    void run(const char* name) {
        const pel::Size frame = frameSize();
        auto view = pel::OffscreenView::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
        ASSERT_TRUE(view);
        harness_.reset();
        harness_ = std::make_unique<Harness>(frame, view.get());
        gametest::startRun(data_.path());
        h().director()->setContentScaleFactor(GameManager::contentScaleFor(frame));
        testsupport::SeededGate seed({1, 9, 44});
        fillRecord();
        open();
        h().stepSeconds(3.0f);
        std::filesystem::create_directories(PEL_END_SHOTS);
        const std::string base = std::string(PEL_END_SHOTS) + "/end_" + name;
        EXPECT_TRUE(view->saveFramePNG(base + "_1_celebration.png"));
        for (pel::MenuItem* b : {static_cast<pel::MenuItem*>(end_->shareButton), static_cast<pel::MenuItem*>(end_->replayButton)}) {
            const pel::Size s = b->getContentSize();
            const Vec2 lo = b->convertToWorldSpace(Vec2()), hi = b->convertToWorldSpace(Vec2(s.width, s.height));
            EXPECT_GE(lo.x, 0.0f);
            EXPECT_LE(hi.x, frame.width);
            EXPECT_GE(lo.y, 0.0f);
            if (frame.height == 1024) {
                EXPECT_GE(hi.x - lo.x, 96.0f);
            }
        }
        tapShare();
        h().stepSeconds(1.6f);
        testsupport::typeOnGate(h(), end_->parentalGate.get(), "35");
        EXPECT_TRUE(view->saveFramePNG(base + "_2_gate.png"));
    }
};

class EndSceneDrawnPhoneTest : public EndSceneDrawnTest {
protected:
    pel::Size frameSize() const override { return pel::Size(720, 1280); }
};

class EndSceneDrawnTallPhoneTest : public EndSceneDrawnTest {
protected:
    pel::Size frameSize() const override { return pel::Size(1080, 2340); }
};

TEST_F(EndSceneDrawnTest, OnTheTabletFrame) { run("768x1024"); }
TEST_F(EndSceneDrawnPhoneTest, OnThePhoneFrame) { run("720x1280"); }
TEST_F(EndSceneDrawnTallPhoneTest, OnATallPhoneFrame) { run("1080x2340"); }

}  // namespace
