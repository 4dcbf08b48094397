#include "ChalkCuttingScene.h"

#include <cmath>

#include "ActionHandler.h"
#include "DressHolder.h"
#include "GameManager.h"
#include "GoogleAnalyticsX.h"
#include "SoundManager.h"
#include "SpriteRect.h"
#include "StepOrder.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/actions/Animation.h"
#include "pel/fx/ParticleSystem.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scheduler.h"

using namespace pel;

namespace {

const char* const kScissorFrames[] = {
    "Images/5_ChalkSewingCutting/scisor_animation_1.png",
    "Images/5_ChalkSewingCutting/scisor_animation_2.png",
    "Images/5_ChalkSewingCutting/scisor_animation_3.png",
};

// Pictures of one quarter, and where it sits in the cloth: the corner rule
// puts a sprite of size (w, h) flush into its corner of a (cw, ch) cloth.
struct QuarterArt {
    const char* holder;
    const char* piece;
    const char* dotted;
    const char* chalk;
    bool right;
    bool top;
    float cutAngle;  // the scissors turn by this much when they cut the quarter
};

const QuarterArt kQuarters[ChalkCuttingScene::QuarterCount] = {
    {"Images/5_ChalkSewingCutting/Cuttings/top_left_alpha.png", "Images/5_ChalkSewingCutting/Cuttings/top_left.png",
     "Images/5_ChalkSewingCutting/ChalkLines/top_left_dotted.png", "Images/5_ChalkSewingCutting/ChalkLines/top_left.png",
     false, true, 45.0f},
    {"Images/5_ChalkSewingCutting/Cuttings/top_right_alpha.png", "Images/5_ChalkSewingCutting/Cuttings/top_right.png",
     "Images/5_ChalkSewingCutting/ChalkLines/top_right_dotted.png",
     "Images/5_ChalkSewingCutting/ChalkLines/top_right.png", true, true, 75.0f},
    {"Images/5_ChalkSewingCutting/Cuttings/bottom_left_alpha.png",
     "Images/5_ChalkSewingCutting/Cuttings/bottom_left.png",
     "Images/5_ChalkSewingCutting/ChalkLines/bottom_left_dotted.png",
     "Images/5_ChalkSewingCutting/ChalkLines/bottom_left.png", false, false, -75.0f},
    {"Images/5_ChalkSewingCutting/Cuttings/bottom_right_alpha.png",
     "Images/5_ChalkSewingCutting/Cuttings/bottom_right.png",
     "Images/5_ChalkSewingCutting/ChalkLines/bottom_right_dotted.png",
     "Images/5_ChalkSewingCutting/ChalkLines/bottom_right.png", true, false, 145.0f},
};

// A sprite of the cloth's colour placed by the corner rule.
Sprite* cornerSprite(const char* picture, const QuarterArt& q, Sprite* cloth, const Color3B& tint) {
    Sprite* s = Sprite::create(picture);
    s->setPosition(DressHolder::corner(q.right, q.top, cloth->getContentSize(), s->getContentSize()));
    s->setColor(tint);
    return s;
}

}  // namespace

const ChalkCuttingScene::Quarter ChalkCuttingScene::kTestOrder[QuarterCount] = {BottomLeft, TopLeft, TopRight,
                                                                                 BottomRight};

ChalkCuttingScene* ChalkCuttingScene::create() { return make<ChalkCuttingScene>(); }

Scene* ChalkCuttingScene::scene() { return wrap(create()); }

bool ChalkCuttingScene::init() {
    if (!BaseScene::init()) return false;
    chalkingStartedSent = false;
    cuttingStartedSent = false;
    cuttingDone = false;
    for (bool& shown : sparkleShown) shown = false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("ChalkCutting Screen");

    setContents();
    runAction(Sequence::create(DelayTime::create(1.0f),
                               CallFunc::create(SoundManager::sharedSoundManager(),
                                                callfunc_selector(SoundManager::playVoiceMarkOutline))));
    return true;
}

// ---------------------------------------------------------------- layout

void ChalkCuttingScene::setContents() {
    setBackground("Images/3_ClothSelection/bg_cloth_selection.png");
    addBaseButtons();
    setNavButtons(false);
    backgroundSize = background->getContentSize();
    addClothPieces();
    addChalk();
}

void ChalkCuttingScene::addClothPieces() {
    const float W = backgroundSize.width, H = backgroundSize.height;
    const Color3B tint = GameManager::sharedGameManager()->player->selectedCloth->getColor();

    Sprite* shelf = Sprite::create("Images/5_ChalkSewingCutting/shelf.png");
    shelf->setPosition(0.5f * W, shelf->getContentSize().height / 2);
    background->addChild(shelf);

    clothSprite = Sprite::create("Images/3_ClothSelection/cloth_base.png");
    clothSprite->setPosition(0.5f * W, 0.55f * H);
    clothSprite->setColor(tint);
    background->addChild(clothSprite);

    for (int q = 0; q < QuarterCount; ++q) {
        quarterHolder[q] = cornerSprite(kQuarters[q].holder, kQuarters[q], clothSprite, tint);
        quarterPiece[q] = Sprite::create(kQuarters[q].piece);
        const Size holder = quarterHolder[q]->getContentSize();
        quarterPiece[q]->setPosition(holder.width / 2, holder.height / 2);
        quarterPiece[q]->setColor(tint);
        quarterHolder[q]->addChild(quarterPiece[q]);
        clothSprite->addChild(quarterHolder[q]);
    }

    const DressHolder::Parts dress = DressHolder::addTo(clothSprite, tint);
    dressHolder = dress.holder;
    dressPiece = dress.piece;

    for (int q = 0; q < QuarterCount; ++q) {
        dottedLine[q] = cornerSprite(kQuarters[q].dotted, kQuarters[q], clothSprite, tint);
        dottedLine[q]->setOpacity(255);
        clothSprite->addChild(dottedLine[q]);
    }
    for (int q = 0; q < QuarterCount; ++q) {
        chalkLine[q] = cornerSprite(kQuarters[q].chalk, kQuarters[q], clothSprite, tint);
        chalkLine[q]->setOpacity(0);
        clothSprite->addChild(chalkLine[q]);
    }
}

void ChalkCuttingScene::addChalk() {
    const Size layer = getContentSize();
    chalk = Sprite::create("Images/5_ChalkSewingCutting/chalk.png");
    chalk->setPosition(0.75f * layer.width, 0.17f * layer.height);
    addChild(chalk, 100);
    chalk->runAction(RepeatForever::create(
        Sequence::create(RotateBy::create(0.25f, 15.0f), RotateBy::create(0.5f, -15.0f))));
    // On a narrow screen it keeps clear of the side through its whole wiggle.
    chalk->setRotation(15.0f);
    keepOnScreen(chalk);
    chalk->setRotation(0.0f);

    setTouchEnabled(true);
    mode = kChalking;

    scissors = Sprite::create(kScissorFrames[0]);
    scissors->setPosition(0.22f * backgroundSize.width, 0.175f * backgroundSize.height);
    addChild(scissors);
}

// ---------------------------------------------------------------- hit test

Rect ChalkCuttingScene::getRectForSprite(Node* sprite) const { return rectForSprite(sprite); }

Rect ChalkCuttingScene::getQuarterHitRect(int quarter) const {
    // The dotted line lives in the cloth; the tools in this layer.
    const Rect local = getRectForSprite(dottedLine[quarter]);
    const Vec2 a = convertToNodeSpace(clothSprite->convertToWorldSpace(local.origin));
    const Vec2 b = convertToNodeSpace(clothSprite->convertToWorldSpace(Vec2(local.getMaxX(), local.getMaxY())));
    return Rect(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

int ChalkCuttingScene::findHitQuarter(Node* tool) const {
    const Rect toolRect = getRectForSprite(tool);
    for (Quarter q : kTestOrder) {
        if (!quarterDone[q] && toolRect.intersectsRect(getQuarterHitRect(q))) return q;
    }
    return -1;
}

bool ChalkCuttingScene::allQuartersDone() const {
    for (bool done : quarterDone)
        if (!done) return false;
    return true;
}

void ChalkCuttingScene::callLater(float delay, SEL_CallFunc selector) {
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(this, selector)));
}

// ---------------------------------------------------------------- touches

void ChalkCuttingScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 p = convertToNodeSpace(touches.front()->getLocation());
    if (mode == kChalking && chalk->getBoundingBox().containsPoint(p)) {
        chalkActive = true;
        if (!chalkingStartedSent) {
            GoogleAnalyticsX::GA_sendEvent("Game_Play", "Chalking Started", "");
            chalkingStartedSent = true;
        }
    }
    if (!scissorsActive && mode == kCutting && scissors->getBoundingBox().containsPoint(p)) {
        SoundManager::sharedSoundManager()->playSissorEffect();
        if (!cuttingStartedSent) {
            GoogleAnalyticsX::GA_sendEvent("Game_Play", "Cutting Started", "");
            cuttingStartedSent = true;
        }
        scissorsActive = true;
        background->runAction(Sequence::create(
            DelayTime::create(0), CallFunc::create(this, callfunc_selector(ChalkCuttingScene::playScisserAnimation))));
    }
}

void ChalkCuttingScene::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 p = convertToNodeSpace(touches.front()->getLocation());
    if (mode == kChalking && chalkActive) chalkMoved(p);
    else if (mode == kCutting) scissorsMoved(p);
}

void ChalkCuttingScene::onTouchesEnded(const std::vector<Touch*>&) {
    background->runAction(Sequence::create(
        DelayTime::create(0), CallFunc::create(this, callfunc_selector(ChalkCuttingScene::stopScisserAnimation))));
    chalkActive = false;
    scissorsActive = false;
    SoundManager::sharedSoundManager()->stopSissorEffect();
}

// ---------------------------------------------------------------- chalking

void ChalkCuttingScene::chalkMoved(const Vec2& p) {
    chalk->setPosition(p);
    keepDraggedOnScreen(chalk);
    const int q = findHitQuarter(chalk);
    if (q < 0) return;
    chalkLine[q]->runAction(FadeTo::create(2.5f, 255));
    quarterDone[q] = true;
    if (allQuartersDone()) callLater(2.0f, callfunc_selector(ChalkCuttingScene::outliningDone));
}

void ChalkCuttingScene::scheduleTouchReturn(bool restart) {
    const SEL_Schedule enable = schedule_selector(ChalkCuttingScene::enableTouchHere);
    // A return already on its way is not pushed back by later calls.
    if (restart || !Director::getInstance()->getScheduler()->isScheduled(this, enable)) scheduleOnce(enable, 1.5f);
}

void ChalkCuttingScene::outliningDone() {
    scheduleTouchReturn(false);
    if (!allQuartersDone()) return;
    setTouchEnabled(false);
    mode = kChangingToCutting;
    for (Sprite* line : dottedLine) line->setOpacity(0);
    chalk->runAction(Sequence::create(MoveTo::create(0.25f, Vec2(-0.5f * backgroundSize.width, chalk->getPositionY())),
                                      CallFunc::create(this, callfunc_selector(ChalkCuttingScene::bringScissors))));
    for (bool& done : quarterDone) done = false;
}

void ChalkCuttingScene::resumeCutting() {
    if (mode != 1) return;
    for (int q = 0; q < QuarterCount; ++q) {
        if (chalkLine[q]) chalkLine[q]->setOpacity(255);
        quarterDone[q] = true;
    }
    outliningDone();
}

void ChalkCuttingScene::bringScissors() {
    chalk->setVisible(false);
    scissors->runAction(ActionHandler().getRepeatingRotateAction(1.0f, 2.0f));
    // Opacity is the node's own: the quarters, the dress and the lines on
    // the cloth stay visible.
    clothSprite->setOpacity(0);
    mode = kCutting;
    setTouchEnabled(true);
    runAction(Sequence::create(DelayTime::create(1.0f),
                               CallFunc::create(SoundManager::sharedSoundManager(),
                                                callfunc_selector(SoundManager::playVoiceStartCuttin))));
}

// ---------------------------------------------------------------- cutting

void ChalkCuttingScene::scissorsMoved(const Vec2& p) {
    if (scissorsActive) {
        scissors->setPosition(p);
        keepDraggedOnScreen(scissors);
    }
    // Cuts wherever the scissors are, whether or not this touch holds them.
    const int q = findHitQuarter(scissors);
    if (q < 0) return;
    scissors->runAction(RotateBy::create(0.25f, kQuarters[q].cutAngle));

    static const SEL_CallFunc takeOuts[QuarterCount] = {
        callfunc_selector(ChalkCuttingScene::takeOutTopLeftPiece),
        callfunc_selector(ChalkCuttingScene::takeOutTopRightPiece),
        callfunc_selector(ChalkCuttingScene::takeOutBottomLeftPiece),
        callfunc_selector(ChalkCuttingScene::takeOutBottomRightPiece),
    };
    callLater(2.0f, takeOuts[q]);
    callLater(3.0f, callfunc_selector(ChalkCuttingScene::outlineCuttingDone));

    if (!sparkleShown[q]) {
        sparkleShown[q] = true;
        ParticleSystem* sparkle = ParticleSystem::create("Particles/sparkles.plist");
        sparkle->setDuration(0.25f);
        sparkle->setName("cutSparkle");
        sparkle->setPosition(background->convertToNodeSpace(convertToWorldSpace(scissors->getPosition())));
        background->addChild(sparkle, 50);
    }
}

void ChalkCuttingScene::takeOut(int q) {
    quarterDone[q] = true;
    Sprite* holder = quarterHolder[q];
    const Vec2 at = holder->getPosition();
    const float w = holder->getContentSize().width, h = holder->getContentSize().height;
    switch (q) {
        case TopLeft:
            holder->runAction(MoveTo::create(0.25f, Vec2(at.x - w / 12, at.y + h / 8)));
            holder->runAction(RotateBy::create(1.0f, -10.0f));
            break;
        case TopRight:
            holder->runAction(MoveTo::create(0.25f, Vec2(at.x + w / 12, at.y + h / 10)));
            holder->runAction(RotateBy::create(1.0f, 10.0f));
            break;
        case BottomLeft:
            holder->runAction(MoveTo::create(1.25f, Vec2(at.x - w / 10, at.y)));
            break;
        case BottomRight:
            holder->runAction(MoveTo::create(0.25f, Vec2(at.x + w / 12, at.y - h / 10)));
            holder->runAction(RotateBy::create(1.0f, 10.0f));
            break;
        default:
            return;
    }
    scissors->setRotation(0);
    chalkLine[q]->runAction(FadeTo::create(0.25f, 0));
}

void ChalkCuttingScene::takeOutTopLeftPiece() { takeOut(TopLeft); }
void ChalkCuttingScene::takeOutTopRightPiece() { takeOut(TopRight); }
void ChalkCuttingScene::takeOutBottomLeftPiece() { takeOut(BottomLeft); }
void ChalkCuttingScene::takeOutBottomRightPiece() { takeOut(BottomRight); }

void ChalkCuttingScene::outlineCuttingDone() {
    scheduleTouchReturn(false);
    if (cuttingDone || !allQuartersDone()) return;
    cuttingDone = true;
    setTouchEnabled(false);
    // The touches stay off for 1.5 s from here, whatever was pending.
    scheduleTouchReturn(true);
    nextButton->setOpacity(255);
    nextButton->setVisible(true);
    const Vec2 at = nextButton->getPosition();
    nextButton->runAction(ActionHandler().getRepeatedToFroAction(at.x, at.x + kNextSway, at.y));
    scissors->runAction(MoveTo::create(0.5f, Vec2(-0.5f * backgroundSize.width, scissors->getPositionY())));
}

void ChalkCuttingScene::enableTouchHere(float) { setTouchEnabled(true); }

// ---------------------------------------------------------------- scissors frames

void ChalkCuttingScene::playScisserAnimation() {
    Animation* snip = Animation::createWithFiles({kScissorFrames[0], kScissorFrames[1], kScissorFrames[2]}, 0.2f, 8);
    snip->setRestoreOriginalFrame(true);
    scissors->runAction(Animate::create(snip));
}

void ChalkCuttingScene::stopScisserAnimation() { scissors->setTexture(kScissorFrames[0]); }

// ---------------------------------------------------------------- leaving

void ChalkCuttingScene::nextBtnPressed() {
    StepOrder::goNext(this);
    SoundManager::sharedSoundManager()->playButtonClick();
}

void ChalkCuttingScene::prevBtnPressed() {
    StepOrder::goPrevious(this);
    SoundManager::sharedSoundManager()->playButtonClick();
}
