#include "ClotheSelection.h"

#include "ActionHandler.h"
#include "Clothe.h"
#include "GameManager.h"
#include "GoogleAnalyticsX.h"
#include "ItemGrid.h"
#include "QuiboAdServiceX.h"
#include "SoundManager.h"
#include "StepOrder.h"
#include "StepTitle.h"

#include <algorithm>
#include <cmath>
#include "pel/actions/ActionEase.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/scene/Director.h"

using namespace pel;

namespace {
// Share of the bar one qualifying move adds; the bar counts as full above
// kFullAbove (281 moves from empty, the sum being kept as a float).
constexpr float kStepPercent = 0.35f;
constexpr float kFullAbove = 98.0f;
}  // namespace

ClotheSelection* ClotheSelection::create() { return make<ClotheSelection>(); }

Scene* ClotheSelection::scene() { return wrap(create()); }

bool ClotheSelection::init() {
    if (!BaseScene::init()) return false;
    for (bool& started : dropFadeStarted) started = false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Cloth Selection Screen");
    spraying = false;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    setContents();

    sprayStartedSent = false;
    ironingStartedSent = false;
    GameManager* gm = GameManager::sharedGameManager();
    gm->player->selectedCloth = nullptr;

    // Delays run on this layer, so they end with the scene.
    runAction(Sequence::create(DelayTime::create(0.5f),
                               CallFunc::create(SoundManager::sharedSoundManager(),
                                                callfunc_selector(SoundManager::playVoiceChooseColor))));
    runAction(Sequence::create(DelayTime::create(2.5f),
                               CallFunc::create(this, callfunc_selector(ClotheSelection::AdsDelayCallback))));

    if (!gm->player->selectedCloth && gm->cloths) gm->player->selectedCloth = gm->cloths->at<Clothe>(0);
    return true;
}

void ClotheSelection::AdsDelayCallback() {
    QuiboAdServiceX::sharedQuiboAdServiceX()->QAS_ShowInterstitial(QuiboAdServiceX::kGameStart);
}

// ---------------------------------------------------------------- choosing layout

void ClotheSelection::setContents() {
    setBackground("Images/3_ClothSelection/bg_cloth_selection.png");
    backgroundSize = background->getContentSize();
    addBaseButtons();
    setNavButtons(false);
    backButton->setVisible(false);

    const float W = backgroundSize.width, H = backgroundSize.height;
    chooseLabel = StepTitle::create("Choose a Color");
    chooseLabel->setPosition(0.5f * W, 0.88f * H);
    background->addChild(chooseLabel, 10);

    addDefaultGridCloth();
    setGridStructure();
    showMiniProgressBar();
}

void ClotheSelection::addDefaultGridCloth() {
    clothSprite = Sprite::create("Images/3_ClothSelection/cloth_base.png");
    clothSprite->setPosition(0.5f * backgroundSize.width, 0.58f * backgroundSize.height);
    clothSprite->setOpacity(0);
    background->addChild(clothSprite, 11);
    // Drawn over the smooth cloth in the same place and tint, the two show
    // the unironed cloth.
    const Size c = clothSprite->getContentSize();
    wrinkles = Sprite::create("Images/3_ClothSelection/cloth_wrinkles.png");
    wrinkles->setPosition(0.5f * c.width, 0.5f * c.height);
    wrinkles->setOpacity(0);
    clothSprite->addChild(wrinkles, 0);
}

void ClotheSelection::setGridStructure() {
    ItemGrid::addGrid(grid, background, 12, 0.5f * backgroundSize.width, 1.6f,
                      Vec2(0.045f * backgroundSize.width, GameManager::getHeightAdjustedPoint(10)));
    populateScrollView(GameManager::sharedGameManager()->cloths.get());
    grid.background->setScale(0.9f);
}

void ClotheSelection::populateScrollView(Array* items) {
    // The box's text, line 149 included, is fixed as the step has always shown it: not this file's line.
    if (!grid.view) reportAssert("jni/Classes/ClotheSelection", "populateScrollView", 149);
    // The first cloth at the right end of the content.
    ItemGrid::fillGrid(grid, ItemGrid::RowLayout{2.15f, 0.5f, 0.25f, "Cloth"}, items, this, this,
                       menu_selector(ClotheSelection::menuItemCallback));
}

// ---------------------------------------------------------------- choosing a cloth

void ClotheSelection::menuItemCallback(Ref* sender) {
    BaseItem* item = ItemGrid::itemFor(grid.items.get(), grid.catalog.get(), sender);
    if (!item || !item->category()) return;

    if (item->isCategory("Cloth")) {
        if (auto* cloth = dynamic_cast<Clothe*>(item)) GameManager::sharedGameManager()->player->selectedCloth = cloth;
        showCloth(item->colour);
    }
    SoundManager::sharedSoundManager()->playButtonClick();
}

void ClotheSelection::showCloth(const Color3B& colour) {
    clothSprite->setColor(colour);
    clothSprite->runAction(EaseElasticInOut::create(FadeTo::create(0.25f, 255), 10));
    wrinkles->setColor(colour);
    wrinkles->stopAllActions();
    wrinkles->runAction(EaseElasticInOut::create(FadeTo::create(0.25f, 255), 10));
    if (!nextShownOnce) {
        nextButton->setOpacity(255);
        nextButton->setVisible(true);
        const Vec2 p = nextButton->getPosition();
        nextButton->runAction(ActionHandler().getRepeatedToFroAction(p.x, p.x + kNextSway, p.y));
        nextShownOnce = true;
    }
}

void ClotheSelection::resumeAt(int at, bool chosen) {
    Clothe* cloth = GameManager::sharedGameManager()->player->selectedCloth.get();
    if (!cloth) return;
    if (chosen || at != kChoosing) showCloth(cloth->colour);
    if (at == kSpraying) {
        nextBtnPressed();
    } else if (at == kIroning) {
        nextButton->stopAllActions();
        nextButton->setVisible(false);
        chooseLabel->setVisible(false);
        const Vec2 g = grid.background->getPosition();
        grid.background->setPosition(g.x, -g.y);
        phase = kIroning;
        addIron();
    }
}

// ---------------------------------------------------------------- spraying

void ClotheSelection::nextBtnPressed() {
    nextButton->setVisible(false);
    chooseLabel->setVisible(false);
    const Vec2 g = grid.background->getPosition();
    grid.background->runAction(EaseExponentialInOut::create(MoveTo::create(0.5f, Vec2(g.x, -g.y))));
    addSprayBottle();
    phase = kSpraying;
    SoundManager::sharedSoundManager()->playButtonClick();
}

void ClotheSelection::addSprayBottle() {
    Clothe* chosen = GameManager::sharedGameManager()->player->selectedCloth.get();
    String* label = chosen ? chosen->getInGameImageName() : nullptr;
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Cloth Selected", label ? label->getCString() : "");

    const Size c = clothSprite->getContentSize();
    sprayBottle = Sprite::create("Images/4_SprayIroning/spray_bottle.png");
    sprayBottle->setPosition(2.0f * c.width, 0.2f * c.height);
    sprayBottle->setRotation(-20);
    clothSprite->addChild(sprayBottle, 5);
    const Size b = sprayBottle->getContentSize();

    nozzleArea = LayerColor::create(Color4B(0, 0, 100, 0), 0.6f * b.width, 0.32f * b.height);
    nozzleArea->setPosition(0.4f * b.width, 0.65f * b.height);
    sprayBottle->addChild(nozzleArea, 0);

    // The nozzle's tip, the spout pointing along the bottle's x axis.
    mist = addPuffs(sprayBottle, "Particles/spray_mist.plist", Vec2(0.99f * b.width, 0.83f * b.height), 1);

    sprayHandle = Sprite::create("Images/4_SprayIroning/spray_bottle_handle.png");
    sprayHandle->setAnchorPoint(Vec2(0.25f, 1.0f));
    sprayHandle->setPosition(b.width / 3.0f, 0.98f * b.height);
    sprayBottle->addChild(sprayHandle, -1);

    levelBarBase = Sprite::create("Images/4_SprayIroning/level_bar_base.png");
    levelBarBase->setPosition(0.5f * b.width, 1.2f * b.height);
    levelBarBase->setOpacity(0);
    sprayBottle->addChild(levelBarBase, 0);
    levelBar = Sprite::create("Images/4_SprayIroning/level_bar.png");
    levelBar->setAnchorPoint(Vec2(0, 0.5f));
    levelBar->setPosition(1, 0.5f * levelBarBase->getContentSize().height);
    levelBar->setOpacity(0);
    levelBarBase->addChild(levelBar, 0);

    const Vec2 dropAt[3] = {{0.5f, 0.65f}, {0.3f, 0.45f}, {0.6f, 0.28f}};
    for (int i = 0; i < 3; ++i) {
        waterDrops[i] = Sprite::create("Images/4_SprayIroning/water.png");
        waterDrops[i]->setPosition(dropAt[i].x * c.width, dropAt[i].y * c.height);
        waterDrops[i]->setOpacity(0);
        waterDrops[i]->setTag(0);
        clothSprite->addChild(waterDrops[i], 1);
    }

    BezierConfig path;
    path.endPosition = Vec2(0.5f * c.width, 0.5f * c.height);
    path.controlPoint_1 = Vec2(0, 0);
    path.controlPoint_2 = Vec2(0, 0);
    sprayBottle->runAction(BezierTo::create(2.0f, path));
}

void ClotheSelection::spray() {
    sprayHandle->runAction(
        Repeat::create(Sequence::create(RotateTo::create(0.5f, 15), RotateTo::create(0.1f, -15)), 3));
    levelBar->runAction(ScaleTo::create(1.5f, levelBar->getScaleX() - 0.33f, levelBar->getScaleY()));
    ++sprayCount;
}

void ClotheSelection::endSpray() {
    setTouchEnabled(true);
    if (sprayCount != 3) return;
    phase = kIroning;
    const Size c = clothSprite->getContentSize();
    sprayBottle->runAction(
        Sequence::create(JumpTo::create(1.5f, Vec2(3.0f * c.width, 0.2f * c.height), GameManager::getHeightAdjustedPoint(300), 1),
                         CallFunc::create(this, callfunc_selector(ClotheSelection::removeSprayBottle))));
}

void ClotheSelection::removeSprayBottle() {
    if (sprayBottle) {
        sprayBottle->removeAllChildren();
        sprayBottle->removeFromParent();
        sprayBottle = nullptr;
        sprayHandle = nullptr;
        nozzleArea = nullptr;
        mist = nullptr;
        levelBarBase = nullptr;
        levelBar = nullptr;
    }
    addIron();
}

// ---------------------------------------------------------------- ironing

void ClotheSelection::addIron() {
    const Size c = clothSprite->getContentSize();
    iron = Sprite::create("Images/4_SprayIroning/iron.png");
    iron->setAnchorPoint(Vec2(0.5f, 0.1f));
    iron->setPosition(0.5f * c.width, -c.height);
    clothSprite->addChild(iron, 15);
    const Size i = iron->getContentSize();
    steam = addPuffs(iron, "Particles/iron_steam.plist", Vec2(0.52f * i.width, 0.9f * i.height), 1);
    iron->runAction(MoveTo::create(1.0f, Vec2(0.5f * c.width, -0.5f * c.height)));
    progressFill->setPercentage(0);
}

void ClotheSelection::smoothWrinkles() {
    if (!wrinkles || !clothSprite || !progressFill) return;
    const float left = phase >= kIroning ? 1.0f - progressFill->getPercentage() / 100.0f : 1.0f;
    wrinkles->stopAllActions();
    wrinkles->setOpacity(static_cast<uint8_t>(std::lround(clothSprite->getOpacity() * std::clamp(left, 0.0f, 1.0f))));
}

ParticleSystem* ClotheSelection::addPuffs(Node* tool, const char* plist, const Vec2& at, int z) {
    ParticleSystem* puffs = ParticleSystem::create(plist);
    puffs->setPosition(at);
    puffs->setAutoRemoveOnFinish(false);
    puffs->stopSystem();
    tool->addChild(puffs, z);
    return puffs;
}

void ClotheSelection::holdPuffs(ParticleSystem* puffs, bool held) {
    if (!puffs || puffs->isActive() == held) return;
    if (held) puffs->resetSystem();
    else puffs->stopSystem();
}

void ClotheSelection::endIronDrag() { ironDragging = false; }

void ClotheSelection::endIroning() {
    const Size c = clothSprite->getContentSize();
    iron->runAction(Sequence::create(
        JumpTo::create(0.75f, Vec2(-c.width, -c.height), GameManager::getHeightAdjustedPoint(5), 1),
        CallFunc::create(this, callfunc_selector(ClotheSelection::removeIron))));
}

void ClotheSelection::removeIron() {
    if (iron) {
        iron->removeAllChildren();
        iron->removeFromParent();
        iron = nullptr;
        steam = nullptr;
    }
    endScene();
}

void ClotheSelection::endScene() {
    StepOrder::goNext(this);
    SoundManager::sharedSoundManager()->playButtonClick();
}

void ClotheSelection::prevBtnPressed() {
    StepOrder::goPrevious(this);
    SoundManager::sharedSoundManager()->playButtonClick();
}

// ---------------------------------------------------------------- touches

bool ClotheSelection::insideBand(const Vec2& q) const {
    return q.y > 0.2f * backgroundSize.height && q.y < 0.75f * backgroundSize.height;
}

void ClotheSelection::addProgress() { progressFill->setPercentage(progressFill->getPercentage() + kStepPercent); }

void ClotheSelection::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty() || !clothSprite) return;
    const Vec2 p = clothSprite->convertToNodeSpace(touches.front()->getLocation());
    SoundManager* sm = SoundManager::sharedSoundManager();
    bool tookTool = false;
    if (phase == kSpraying && sprayBottle && sprayBottle->getBoundingBox().containsPoint(p)) {
        sm->playWaterSprayEffect();
        if (!sprayStartedSent) {
            GoogleAnalyticsX::GA_sendEvent("Game_Play", "Spray Started", "");
            sprayStartedSent = true;
        }
        spraying = true;
        holdPuffs(mist, true);
        tookTool = true;
    } else if (phase == kIroning && iron && iron->getBoundingBox().containsPoint(p)) {
        sm->playIronSteam_Effect();
        if (!ironingStartedSent) {
            GoogleAnalyticsX::GA_sendEvent("Game_Play", "Ironing Started", "");
            ironingStartedSent = true;
        }
        iron->stopAllActions();
        ironDragging = true;
        grabOffset = iron->getPosition() - p;
        holdPuffs(steam, true);
        tookTool = true;
    }
    if (tookTool && progressFill && progressFill->getPercentage() == 0) moveInProgressBar();
}

void ClotheSelection::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty() || !clothSprite) return;
    const Vec2 world = touches.front()->getLocation();
    const Vec2 p = clothSprite->convertToNodeSpace(world);
    const Vec2 q = background->convertToNodeSpace(world);

    if (phase == kSpraying && spraying && sprayBottle) {
        if (!insideBand(q)) return;
        sprayBottle->setPosition(p + grabOffset);
        keepDraggedOnScreen(sprayBottle);
        // The nozzle's box, moved into the cloth's space through the world;
        // the bottle's tilt is not applied to its size.
        Rect nozzle = nozzleArea->getBoundingBox();
        nozzle.origin = clothSprite->convertToNodeSpace(sprayBottle->convertToWorldSpace(nozzle.origin));
        for (Sprite* drop : waterDrops) {
            if (nozzle.intersectsRect(drop->getBoundingBox()) && drop->getOpacity() != 255) {
                spray();
                if (drop->getTag() != 1) {
                    drop->setOpacity(150);
                    drop->setTag(1);
                }
            }
        }
        addProgress();
        if (progressFill->getPercentage() > kFullAbove) {
            progressFill->setPercentage(100);
            for (Sprite* drop : waterDrops) drop->setOpacity(255);
        }
    } else if (phase == kIroning && ironDragging && iron) {
        if (insideBand(q)) {
            iron->setPosition(p + grabOffset);
            keepDraggedOnScreen(iron);
        }
        addProgress();
        const float percent = progressFill->getPercentage();
        if (percent < kFullAbove) {
            for (int i = 0; i < 3; ++i) {
                if (dropFadeStarted[i] || !waterDrops[i]) continue;
                waterDrops[i]->runAction(FadeOut::create(3.0f));
                dropFadeStarted[i] = true;
            }
        }
        if (percent > kFullAbove) {
            progressFill->setPercentage(100);
            phase = kFinished;
            holdPuffs(steam, false);
            endIroning();
        }
        smoothWrinkles();
    }
}

void ClotheSelection::onTouchesEnded(const std::vector<Touch*>&) {
    SoundManager* sm = SoundManager::sharedSoundManager();
    sm->stopAllSoundsEffects();
    sm->stopIronSteam_Effect();
    sm->stopWaterSprayEffect();
    spraying = false;
    holdPuffs(mist, false);
    holdPuffs(steam, false);
    if (phase == kSpraying && progressFill && progressFill->getPercentage() > kFullAbove) {
        sprayCount = 3;
        endSpray();
    }
    if (phase == kIroning) endIronDrag();
}
