#include "SewingScene.h"

#include "ActionHandler.h"
#include "DressHolder.h"
#include "GameManager.h"
#include "GoogleAnalyticsX.h"
#include "ItemGrid.h"
#include "ScreenEdge.h"
#include "SoundManager.h"
#include "StepOrder.h"
#include "StepTitle.h"
#include "Thread.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/scene/Director.h"
#include "pel/ui/Label.h"

using namespace pel;

namespace {

const char* const kSeamPictures[SewingScene::SeamCount] = {
    "Images/5_ChalkSewingCutting/ThreadAnimation/top_left.png",
    "Images/5_ChalkSewingCutting/ThreadAnimation/top_right.png",
    "Images/5_ChalkSewingCutting/ThreadAnimation/bottom_left.png",
    "Images/5_ChalkSewingCutting/ThreadAnimation/bottom_right.png",
};

// One leg of the dress's path under the needle: where to (fractions of the
// background) and how long the move takes.
struct Leg {
    float x, y, seconds;
};

// The path of each press of a round, first leg first (0.5 s, then the
// machine starts). Every path ends at (0.5, 0.6); on a narrow screen each
// point moves by machineShift, with the machine, and then inward as far as
// the dress needs to stay whole there.
const std::vector<Leg> kPaths[SewingScene::SeamCount] = {
    {{0.65f, 0.6f, 0.5f}, {0.6f, 0.44f, 1.0f}, {0.55f, 0.42f, 1.0f}, {0.575f, 0.35f, 1.0f}, {0.525f, 0.39f, 0.5f},
     {0.5f, 0.6f, 0.5f}},
    {{0.525f, 0.39f, 0.5f}, {0.49f, 0.368f, 1.0f}, {0.51f, 0.42f, 1.0f}, {0.42f, 0.59f, 1.0f}, {0.5f, 0.6f, 0.5f}},
    {{0.42f, 0.6f, 0.5f}, {0.28f, 0.8f, 1.5f}, {0.52f, 0.8f, 2.0f}, {0.5f, 0.6f, 0.5f}},
    {{0.52f, 0.8f, 0.5f}, {0.75f, 0.8f, 2.0f}, {0.67f, 0.6f, 2.0f}, {0.5f, 0.6f, 0.5f}},
};

constexpr float kBobSeconds = 0.05f;  // each half of a needle stroke
constexpr int kBobCount = 30;         // strokes per press: 3.0 s
constexpr float kSpinSeconds = 3.0f;  // the button's six turns; then it is ready again

}  // namespace

const SewingScene::Seam SewingScene::kSewingOrder[SeamCount] = {TopLeft, TopRight, BottomRight, BottomLeft};

SewingScene* SewingScene::create() { return make<SewingScene>(); }

Scene* SewingScene::scene() { return wrap(create()); }

bool SewingScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Sewing Screen");

    setBackground("Images/3_ClothSelection/bg_cloth_selection.png");
    addBaseButtons();
    setNavButtons(false);

    setContents();
    runAction(Sequence::create(DelayTime::create(1.0f),
                               CallFunc::create(SoundManager::sharedSoundManager(),
                                                callfunc_selector(SoundManager::playVoiceChooseThread))));
    return true;
}

void SewingScene::onEnter() {
    // Before the scene's own sweep, which would move the machine alone and
    // leave the dress behind its needle.
    const float screenWidth = Director::getInstance()->getWinSize().width;
    const float dx = ScreenEdge::shiftGroupOnto({machineBottom, machineTop, dressHolder}, screenWidth, background);
    if (dx != 0) {
        const float before = machineBottom->getPositionX();
        for (Node* n : {static_cast<Node*>(machineBottom), static_cast<Node*>(machineTop),
                        static_cast<Node*>(clothContainer)})
            ScreenEdge::shiftBy(n, dx);
        machineShift += machineBottom->getPositionX() - before;
    }
    const float dressBefore = clothContainer->convertToWorldSpace(Vec2()).x;
    BaseScene::onEnter();
    // Where the pair is wider than the screen between its margins, the sweep
    // may still move the dress in from the side: the machine follows it.
    const float follow = clothContainer->convertToWorldSpace(Vec2()).x - dressBefore;
    if (follow != 0) {
        const float before = machineBottom->getPositionX();
        for (Node* n : {static_cast<Node*>(machineBottom), static_cast<Node*>(machineTop)}) ScreenEdge::shiftBy(n, follow);
        machineShift += machineBottom->getPositionX() - before;
    }
}

// ---------------------------------------------------------------- layout

void SewingScene::setContents() {
    backgroundSize = background->getContentSize();
    addPreparedDress();
    addSewingMachine();
    setGridStructure();

    Label* title = StepTitle::create("Choose a Color");
    title->setPosition(0.5f * backgroundSize.width, 0.88f * backgroundSize.height);
    background->addChild(title);
}

void SewingScene::addPreparedDress() {
    const float W = backgroundSize.width, H = backgroundSize.height;
    Clothe* cloth = GameManager::sharedGameManager()->player->selectedCloth.get();
    const Color3B tint = cloth ? cloth->getColor() : Color3B(0, 0, 0);

    clothContainer = Sprite::create("Images/3_ClothSelection/cloth_base.png");
    clothContainer->setPosition(0.5f * W, 0.58f * H);
    clothContainer->setScale(0.75f);
    // Its own picture stays unseen: only the dress and the seams show.
    clothContainer->setOpacity(0);
    background->addChild(clothContainer, 1);
    const Size c = clothContainer->getContentSize();

    const DressHolder::Parts dress = DressHolder::addTo(clothContainer, tint);
    dressHolder = dress.holder;
    dressPiece = dress.piece;

    for (int q = 0; q < SeamCount; ++q) {
        Sprite* seam = Sprite::create(kSeamPictures[q]);
        const bool right = q == TopRight || q == BottomRight, top = q == TopLeft || q == TopRight;
        seam->setPosition(DressHolder::corner(right, top, c, seam->getContentSize()));
        seam->setOpacity(0);
        clothContainer->addChild(seam, 1);
        threadPieces[q] = seam;
    }
}

void SewingScene::addSewingMachine() {
    const Vec2 at(0.675f * backgroundSize.width, 0.65f * backgroundSize.height);
    machineBottom = Sprite::create("Images/5_ChalkSewingCutting/Machine/machine_bottom.png");
    machineBottom->setPosition(at);
    background->addChild(machineBottom);

    machineTop = Sprite::create("Images/5_ChalkSewingCutting/Machine/machine_top.png");
    machineTop->setPosition(at);
    background->addChild(machineTop, 2);
    const Size top = machineTop->getContentSize();

    needle = Sprite::create("Images/5_ChalkSewingCutting/Machine/needle.png");
    needle->setPosition(0.125f * top.width, 0.2f * top.height);
    machineTop->addChild(needle, -1);

    // One sprite serves both looks of the button.
    Sprite* look = Sprite::create("Images/5_ChalkSewingCutting/Machine/button.png");
    machineButton = MenuItemSprite::create(look, look, this, menu_selector(SewingScene::machineButtonCallback));
    const Size bottom = machineBottom->getContentSize();
    machineButton->setPosition(0.7f * bottom.width, 0.45f * bottom.height);
    Menu* menu = Menu::create({machineButton});
    menu->setPosition(Vec2());
    machineTop->addChild(menu);
    pulseButton(0.8f, 0.9f);
}

void SewingScene::pulseButton(float from, float to) {
    machineButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, from), ScaleTo::create(0.5f, to))));
}

void SewingScene::setGridStructure() {
    ItemGrid::addGrid(grid, background, 0, 0.5f * backgroundSize.width, 1.0f,
                      Vec2(GameManager::getWidthAdjustedPoint(46), GameManager::getHeightAdjustedPoint(10)));
    populateScrollView(GameManager::sharedGameManager()->threads.get());
    grid.background->setScale(0.9f);
}

void SewingScene::populateScrollView(Array* items) {
    // The box's text, line 199 included, is fixed as the step has always shown it: not this file's line.
    if (!grid.view) reportAssert("jni/Classes/SewingScene", "populateScrollView", 199);
    // The first thread at the right end of the content.
    ItemGrid::fillGrid(grid, ItemGrid::RowLayout{2.1f, 0.57f, 0.24f, "Thread"}, items, this, this,
                       menu_selector(SewingScene::menuItemCallback));
}

// ---------------------------------------------------------------- choosing a thread

void SewingScene::menuItemCallback(Ref* sender) {
    BaseItem* item = ItemGrid::itemFor(grid.items.get(), grid.catalog.get(), sender);
    if (!item || !item->category() || !item->isCategory("Thread")) return;
    // Only later presses use it: a seam keeps the colour it was begun in.
    if (auto* thread = dynamic_cast<Thread*>(item)) GameManager::sharedGameManager()->player->selectedThread = thread;
}

// ---------------------------------------------------------------- sewing

void SewingScene::machineButtonCallback(Ref*) {
    const int i = pieceIndex;
    const Seam seam = kSewingOrder[i];
    machineButton->setEnabled(false);

    Thread* thread = GameManager::sharedGameManager()->player->selectedThread.get();
    Sprite* piece = threadPieces[seam];
    piece->stopAllActions();
    piece->setColor(thread ? thread->colour : Color3B(0, 0, 0));
    piece->setOpacity(0);
    piece->runAction(FadeIn::create(3.0f));

    // The first path of a round runs on beside whatever is left of the last.
    if (i != 0) clothContainer->stopAllActions();
    const float W = backgroundSize.width, H = backgroundSize.height;
    const std::vector<Leg>& path = kPaths[i];
    std::vector<FiniteTimeAction*> legs;
    for (size_t k = 0; k < path.size(); ++k) {
        legs.push_back(MoveTo::create(path[k].seconds, Vec2(dressWholeAt(path[k].x * W + machineShift), path[k].y * H)));
        if (k == 0) legs.push_back(CallFunc::create(this, callfunc_selector(SewingScene::startMachine)));
    }
    clothContainer->runAction(Sequence::create(legs));

    pieceSewn[seam] = true;
    pieceIndex = (i + 1) % SeamCount;
    SoundManager::sharedSoundManager()->playSewingMachine_Effect();
}

float SewingScene::dressWholeAt(float x) const {
    const AffineTransform t = background->nodeToWorldTransform();
    const float perPoint = t.apply(Vec2(1, 0)).x - t.apply(Vec2(0, 0)).x;
    if (perPoint <= 0) return x;
    const Size d = dressHolder->getContentSize();
    Rect box = dressHolder->nodeToWorldTransform().applyToRect(Rect(0, 0, d.width, d.height));
    box.origin.x += (x - clothContainer->getPositionX()) * perPoint;
    const float screenWidth = Director::getInstance()->getWinSize().width;
    return x + ScreenEdge::shiftBoxOnto(box, screenWidth, background) / perPoint;
}

void SewingScene::startMachine() {
    const Size top = machineTop->getContentSize();
    needle->runAction(Repeat::create(
        Sequence::create(MoveBy::create(kBobSeconds, Vec2(0, GameManager::getHeightAdjustedPoint(30))),
                         MoveTo::create(kBobSeconds, Vec2(0.125f * top.width, 0.18f * top.height))),
        kBobCount));

    // Six whole turns from 0, ending at 2160 degrees (a rotate-to would take
    // the short way round, which is no turn at all).
    machineButton->setRotation(0);
    machineButton->stopAllActions();
    machineButton->runAction(Sequence::create(RotateBy::create(kSpinSeconds, 2160.0f),
                                              CallFunc::create(this, callfunc_selector(SewingScene::enableTouch))));
}

void SewingScene::enableTouch() {
    pulseButton(1.1f, 1.0f);
    machineButton->setEnabled(true);
    if (nextButton->isVisible()) return;
    for (bool sewn : pieceSewn)
        if (!sewn) return;
    nextButton->setVisible(true);
    const Vec2 at = nextButton->getPosition();
    nextButton->runAction(ActionHandler().getRepeatedToFroAction(at.x, at.x + kNextSway, at.y));
}

// ---------------------------------------------------------------- leaving

void SewingScene::nextBtnPressed() {
    StepOrder::goNext(this);
    SoundManager::sharedSoundManager()->playButtonClick();
}

void SewingScene::prevBtnPressed() {
    StepOrder::goPrevious(this);
    SoundManager::sharedSoundManager()->playButtonClick();
}
