// Leaving the promotion and loading scenes: the play button of either
// promotion scene leads on once however often it is pressed, the back key
// leaves both where they are, the server's list moves the loading scene on
// before its wait ends, and a promoted game without a store link does nothing.
#include <functional>

#include "CrossPromoFixture.h"
#include "FreeGamePromoScene.h"
#include "LoadingScene.h"
#include "PlayGameScene.h"
#include "pel/media/Texture.h"
#include "pel/ui/MenuItem.h"

using namespace crosspromotest;
using testsupport::findNode;

namespace {

// Counts how often it is entered: the scene the others lead to.
class NextScene : public BaseScene {
public:
    static NextScene* create() { return make<NextScene>(); }
    void onEnter() override {
        BaseScene::onEnter();
        ++enters;
    }
    int enters = 0;

private:
    friend class BaseScene;
    NextScene() = default;
};

// The item under `root` that shows `picture` (the tail of its path).
pel::MenuItem* itemShowing(pel::Node* root, const std::string& picture) {
    pel::MenuItem* found = nullptr;
    std::function<void(pel::Node*)> walk = [&](pel::Node* n) {
        if (auto* item = dynamic_cast<pel::MenuItemSprite*>(n)) {
            auto* s = dynamic_cast<pel::Sprite*>(item->getNormalImage());
            const std::string p = s && s->getTexture() ? s->getTexture()->getPath() : "";
            if (p.size() >= picture.size() && p.compare(p.size() - picture.size(), picture.size(), picture) == 0)
                found = item;
        }
        for (auto& c : n->getChildren())
            if (!found) walk(c.get());
    };
    walk(root);
    return found;
}

class LeavingTest : public CrossPromoTest, public ::testing::WithParamInterface<bool> {
protected:
    // The announcement (true) or the promoted-games scene (false), running.
    BaseScene* open(BaseScene* next) {
        BaseScene* s = GetParam() ? static_cast<BaseScene*>(FreeGamePromoScene::create(next))
                                  : PlayGameScene::create(next, records(3));
        run(s);
        return s;
    }
    void run(pel::Layer* layer) {
        pel::Scene* scene = pel::Scene::create();
        scene->addChild(layer);
        h().director()->runWithScene(scene);
        h().step();
    }
    template <class T>
    T* running() {
        pel::Scene* s = h().scene();
        return s && !s->getChildren().empty() ? dynamic_cast<T*>(s->getChildren()[0].get()) : nullptr;
    }
    pel::RefPtr<NextScene> next_ = NextScene::create();
};

TEST_P(LeavingTest, ThePlayButtonLeadsOnOnceHoweverOftenItIsPressed) {
    BaseScene* s = open(next_);
    pel::MenuItem* play = itemShowing(s, "CrossPromoX/cpx_scene_play_button.png");
    ASSERT_NE(play, nullptr);
    const pel::Vec2 at = pel::testkit::Harness::worldOf(play);
    h().tap(at);
    h().tap(at);
    h().stepSeconds(0.25f);
    h().tap(at);
    h().stepSeconds(1.5f);
    EXPECT_EQ(running<NextScene>(), next_.get());
    EXPECT_EQ(next_->enters, 1);
    EXPECT_EQ(events(), (std::vector<std::string>{R"(AdsHandler.GASendEvent("CrossPromoX","Scene>PlayNow","Clicked"))"}));
}

TEST_P(LeavingTest, TheBackKeyLeavesTheSceneWhereItIs) {
    BaseScene* s = open(next_);
    for (int i = 0; i < 3; ++i) {
        h().backKey();
        h().stepSeconds(0.4f);
    }
    EXPECT_EQ(running<BaseScene>(), s);
    EXPECT_EQ(next_->enters, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LeavingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Announcement" : "PromotedGames"; });

TEST_F(CrossPromoTest, TheServersListMovesTheLoadingSceneOnBeforeItsWaitEnds) {
    pel::RefPtr<NextScene> next = NextScene::create();
    gm()->serverKickOffPending = true;
    LoadingScene* loading = CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(next);
    pel::Scene* scene = pel::Scene::create();
    scene->addChild(loading);
    h().director()->runWithScene(scene);
    h().stepSeconds(0.5f);
    CrossPromoX::CPX_setGamesItemsOnResponse(records(1));
    CrossPromoX::CPX_setGamesItemsOnResponse(records(2));  // a second list changes nothing more
    h().stepSeconds(0.6f);
    EXPECT_EQ(next->enters, 1);
    EXPECT_TRUE(gm()->serverKickOffPending) << "the wait never ran";
    EXPECT_EQ(pel::logcapture::count("GPS>> moveWithoutLoadComplete"), 0u);
    h().stepSeconds(3.0f);
    EXPECT_EQ(next->enters, 1);
}

TEST_F(CrossPromoTest, APromotedGameWithoutStoreLinkAsksNoGateAndOpensNothing) {
    pel::Array* games = records(2);
    games->at<CrossPromo>(1)->setMarketUrl(pel::String::create(""));
    PlayGameScene* s = PlayGameScene::create(nullptr, games);
    pel::Scene* scene = pel::Scene::create();
    scene->addChild(s);
    h().director()->runWithScene(scene);
    h().step();
    h().tap(pel::testkit::Harness::worldOf(s->getIconItems()->at<pel::Node>(1)));
    h().step();
    EXPECT_EQ(LinkOut::current(), nullptr);
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(events().empty());
}

}  // namespace
