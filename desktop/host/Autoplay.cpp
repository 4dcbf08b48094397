#include "Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>
#include <vector>

#include "Album.h"
#include "AlbumScene.h"
#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "DecorationScene.h"
#include "DressKeeper.h"
#include "EndGameScene.h"
#include "LinkOut.h"
#include "GameManager.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "QuiboParentalGateX.h"
#include "SewingScene.h"
#include "StepOrder.h"
#include "TryroomScene.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scene.h"
#include "pel/scene/Transition.h"
#include "pel/ui/Menu.h"
#include "pel/ui/ScrollView.h"

using pel::Vec2;

namespace autoplay {

namespace {

// Every step of a round, in play order, from 1: the game's steps, with the
// phases autoplay plays as steps of their own after the step whose scene
// shows them, the replay, and the album where the round ends.
const std::vector<std::string>& playOrder() {
    static const std::vector<std::string> order = [] {
        std::vector<std::string> steps;
        for (const StepOrder::Entry& e : StepOrder::steps()) {
            steps.push_back(e.name);
            if (e.step == StepOrder::Step::Cloth) steps.insert(steps.end(), {"spray", "iron"});
            if (e.step == StepOrder::Step::Chalk) steps.push_back("cut");
        }
        steps.push_back("replay");
        steps.push_back("album");
        return steps;
    }();
    return order;
}

int stepNumber(const std::string& step) {
    const std::vector<std::string>& order = playOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (step == order[i]) return static_cast<int>(i) + 1;
    return 0;
}

Vec2 worldOf(const pel::Node* n) {
    const pel::Size& s = n->getContentSize();
    return n->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

template <class T>
T* as(pel::Layer* layer) {
    return dynamic_cast<T*>(layer);
}

}  // namespace

Autoplay::Autoplay(int rounds, Io io, unsigned seed) : io_(std::move(io)), rounds_(std::max(1, rounds)), rng_(seed) {}

// ---------------------------------------------------------------- the finger

void Autoplay::down(Vec2 p) {
    queue_.push_back({Event::Down, p});
    finger_ = p;
}

void Autoplay::up() { queue_.push_back({Event::Up, finger_}); }

void Autoplay::wait(float seconds) {
    const int frames = std::max(1, static_cast<int>(std::lround(seconds * pel::kFramesPerSecond)));
    queue_.push_back({Event::Wait, finger_, frames});
}

void Autoplay::tap(Vec2 p) {
    down(p);
    wait(0.05f);
    up();
    wait(0.1f);
}

void Autoplay::tap(const pel::Node* node) {
    if (node) tap(worldOf(node));
}

void Autoplay::glide(Vec2 to, float stepLen) {
    const Vec2 from = finger_;
    const float len = (to - from).length();
    const int n = std::max(1, static_cast<int>(len / std::max(stepLen, 0.5f)));
    for (int i = 1; i <= n; ++i) queue_.push_back({Event::Move, from + (to - from) * (static_cast<float>(i) / n)});
    finger_ = to;
}

void Autoplay::drag(Vec2 from, const std::vector<Vec2>& route, float stepLen) {
    down(from);
    wait(0.05f);
    for (const Vec2& p : route) glide(p, stepLen);
    up();
}

void Autoplay::shot() {
    if (stepShot_) return;
    stepShot_ = true;
    queue_.push_back({Event::Shot, finger_, 0, step_});
}

// One event a frame: a finger event, or one frame of a wait.
void Autoplay::beforeFrame() {
    if (queue_.empty()) return;
    Event& e = queue_.front();
    switch (e.kind) {
    case Event::Wait:
        if (--e.frames <= 0) queue_.pop_front();
        return;
    case Event::Shot:
        return;  // taken after the frame is drawn
    case Event::Down:
        if (!fingerDown_ && io_.touch) io_.touch(Finger::Down, e.at);
        fingerDown_ = true;
        break;
    case Event::Move:
        if (fingerDown_ && io_.touch) io_.touch(Finger::Move, e.at);
        break;
    case Event::Up:
        if (fingerDown_ && io_.touch) io_.touch(Finger::Up, e.at);
        fingerDown_ = false;
        break;
    }
    queue_.pop_front();
}

// ---------------------------------------------------------------- watching

pel::Layer* Autoplay::runningLayer() const {
    pel::Scene* scene = pel::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<pel::TransitionScene*>(scene) || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<pel::Layer*>(scene->getChildren().front().get());
}

std::string Autoplay::stepOf(pel::Layer* layer) const {
    if (!layer) return "";
    if (as<AlbumScene>(layer)) return "album";
    const StepOrder::Entry* step = StepOrder::entryOf(layer);
    if (!step) return std::string("a scene autoplay does not know (") + typeid(*layer).name() + ")";
    switch (step->step) {
        case StepOrder::Step::Princess: return replayTapped_ ? "replay" : step->name;
        case StepOrder::Step::Cloth: {
            auto* c = as<ClotheSelection>(layer);
            if (c->phase == ClotheSelection::kChoosing) return step->name;
            return c->phase == ClotheSelection::kSpraying ? "spray" : "iron";
        }
        case StepOrder::Step::Chalk:
            return as<ChalkCuttingScene>(layer)->mode == ChalkCuttingScene::kCutting ? "cut" : step->name;
        default: return step->name;
    }
}

void Autoplay::takeShot(int number, const std::string& step) {
    char name[96];
    std::snprintf(name, sizeof name, "r%02d-%02d-%s", round_, number, step.c_str());
    shots_.push_back(name);
    if (io_.shot) io_.shot(name);
}

void Autoplay::enterStep(const std::string& step) {
    // A step that moved on before its planner took its picture gets it now,
    // on its last frame.
    if (!step_.empty() && !stepShot_ && stepNumber_ > 0) takeShot(stepNumber_, step_);
    // A finger still down from the step before is lifted first.
    queue_.clear();
    if (fingerDown_) up();
    step_ = step;
    stepNumber_ = stepNumber(step);
    stepStage_ = 0;
    stepFrames_ = 0;
    stepShot_ = false;
    pel::log("autoplay: round %d, step %s", round_, step.c_str());
}

int Autoplay::pick(int count) {
    if (count <= 1) return 0;
    return static_cast<int>(std::uniform_int_distribution<int>(0, count - 1)(rng_));
}

void Autoplay::fail(const std::string& why) {
    stuck_ = true;
    failure_ = why;
    pel::log("autoplay: %s", why.c_str());
}

void Autoplay::endRound() {
    pel::log("autoplay: round %d of %d played", round_, rounds_);
    if (onRoundEnd) onRoundEnd(round_);
    replayTapped_ = false;
    if (round_ >= rounds_) {
        finished_ = true;
        return;
    }
    ++round_;
}

void Autoplay::interrupted() {
    // Whatever the finger was doing is lost; the step's planner picks up
    // from what the scene shows when the play resumes.
    queue_.clear();
    fingerDown_ = false;
}

bool Autoplay::afterFrame() {
    if (finished_ || stuck_) return false;
    if (!queue_.empty() && queue_.front().kind == Event::Shot) {
        takeShot(stepNumber_, queue_.front().name);
        queue_.pop_front();
    }
    ++stepFrames_;
    pel::Layer* layer = runningLayer();
    const std::string step = stepOf(layer);
    if (!step.empty() && step != step_) enterStep(step);
    if (stepFrames_ > static_cast<long>(kStepTimeLimit * pel::kFramesPerSecond)) {
        char why[256];
        std::snprintf(why, sizeof why, "stuck at step \"%s\" of round %d: nothing moved on for %.0f s",
                      step_.empty() ? "start" : step_.c_str(), round_, static_cast<double>(kStepTimeLimit));
        fail(why);
        return false;
    }
    if (layer && step == step_ && meetGate()) return true;
    if (layer && queue_.empty() && step == step_) plan(layer);
    return !finished_;
}

bool Autoplay::meetGate() {
    QuiboParentalGateX* gate = LinkOut::current();
    if (!gate) {
        gate_ = nullptr;
        return false;
    }
    if (gate != gate_.get()) {  // a new one: whatever the finger did gives way
        gate_ = gate;
        ++gatesMet_;
        queue_.clear();
        if (fingerDown_) up();
        wait(1.8f);  // it drops in
        return true;
    }
    if (!queue_.empty()) return true;
    // Dropped in (or the keys went astray and it still waits): the keys.
    if (gatesMet_ % 2 == 0) {
        int a = 0, b = 0;
        char sign = 0;
        if (std::sscanf(gate->questionLabel->getString().c_str(), "%d %c %d", &a, &sign, &b) == 3) {
            pel::log("autoplay: a grown-up answers the parental gate");
            ++gatesAnswered_;
            const int answer = sign == '+' ? a + b : a - b;
            if (answer != 0)
                for (char c : std::to_string(answer)) tap(gate->digitKeys->at<pel::Node>(static_cast<size_t>(c - '0')));
            tap(gate->commandMenu->getChildren().at(1).get());  // Done
            wait(3.0f);  // the result blinks, the gate slides away
            return true;
        }
    }
    pel::log("autoplay: the parental gate is cancelled");
    tap(gate->commandMenu->getChildren().at(0).get());  // Cancel
    wait(1.8f);
    return true;
}

void Autoplay::plan(pel::Layer* layer) {
    if (step_ == "menu") planMenu(layer);
    else if (step_ == "princess") planPrincess(layer);
    else if (step_ == "cloth") planCloth(layer);
    else if (step_ == "spray") planSpray(layer);
    else if (step_ == "iron") planIron(layer);
    else if (step_ == "chalk") planChalk(layer);
    else if (step_ == "cut") planCut(layer);
    else if (step_ == "sew") planSew(layer);
    else if (step_ == "decorate") planDecorate(layer);
    else if (step_ == "tryroom") planTryroom(layer);
    else if (step_ == "end") planEnd(layer);
    else if (step_ == "replay") planReplay(layer);
    else if (step_ == "album") planAlbum(layer);
    else wait(1.0f);  // not a step it knows: wait, and be stuck in the end
}

// ---------------------------------------------------------------- the steps

void Autoplay::planMenu(pel::Layer* layer) {
    auto* menu = as<MainMenuScene>(layer);
    if (albumChecked_) {
        // Back from the album: the round is over; the next one starts here.
        albumChecked_ = false;
        endRound();
        if (finished_) return;
        stepShot_ = false;
        stepStage_ = 0;
    }
    if (toAlbum_) {
        stepShot_ = true;  // passing through: the menu's picture is the round's first
        switch (stepStage_++) {
        case 0: wait(1.0f); break;
        default:
            tap(menu->albumButton);
            wait(2.0f);
            break;
        }
        return;
    }
    switch (stepStage_++) {
    case 0: wait(1.5f); break;
    case 1:
        shot();
        // A dress left unfinished by an earlier run is played on first.
        if (!continued_ && menu->continueButton && menu->continueButton->isVisible()) {
            DressRecord dress;
            if (DressKeeper::getInstance()->stored(dress)) {
                continued_ = true;
                pel::log("autoplay: continuing at %s", dress.step.c_str());
                tap(menu->continueButton);
                wait(2.0f);
                break;
            }
        }
        continued_ = true;
        tap(menu->playButton);
        wait(2.0f);
        break;
    default:
        stepStage_ = 1;  // still here: the tap went astray, once more
        break;
    }
}

void Autoplay::planPrincess(pel::Layer* layer) {
    auto* mode = as<ModeSelectionScene>(layer);
    const pel::Size bg = mode->backgroundSize;
    switch (stepStage_++) {
    case 0: wait(1.3f); break;
    case 1: {
        // Round 1 the first princess, then the others in turn: one by an
        // arrow, one by a swipe, as a child would.
        const int which = (round_ - 1) % 3;
        if (which == 1) {
            tap(mode->rightArrow);
        } else if (which == 2) {
            const Vec2 from = mode->background->convertToWorldSpace(Vec2(0.6f * bg.width, 0.4f * bg.height));
            drag(from, {from - Vec2(160, 10)}, 6);
        }
        wait(1.4f);
        break;
    }
    case 2:
        shot();
        tap(mode->background->convertToWorldSpace(Vec2(0.5f * bg.width, 0.11f * bg.height)));
        wait(2.0f);
        break;
    default:
        stepStage_ = 2;
        break;
    }
}

void Autoplay::planCloth(pel::Layer* layer) {
    auto* cloth = as<ClotheSelection>(layer);
    pel::ScrollView* view = cloth->grid.view;
    switch (stepStage_++) {
    case 0: wait(2.5f); break;
    case 1:
        if (round_ % 2 == 0) scrollStrip(view);  // the other end of the strip, every second round
        break;
    case 2:
        tap(visibleItem(view, cloth->grid.items.get()));  // one of the cloths in sight
        wait(0.6f);
        break;
    default:
        leaveBy(cloth->nextButton, 3, 2);  // without the button, no cloth is taken yet
        break;
    }
}

void Autoplay::planSpray(pel::Layer* layer) {
    auto* cloth = as<ClotheSelection>(layer);
    const float percent = cloth->progressFill ? cloth->progressFill->getPercentage() : 0;
    switch (stepStage_) {
    case 0:
        ++stepStage_;
        wait(2.2f);  // the bottle flies in
        return;
    case 1:
        if (!cloth->sprayBottle) {
            wait(0.2f);
            return;
        }
        ++stepStage_;
        down(worldOf(cloth->sprayBottle));
        wait(0.05f);
        return;
    case 2: {
        if (percent >= 100) {
            up();
            ++stepStage_;
            return;
        }
        if (!fingerDown_) {  // the touch was taken away: pick the bottle up again
            stepStage_ = 1;
            return;
        }
        if (percent > 60) shot();
        // Round and round, so that the nozzle passes over each drop.
        const pel::Rect nozzle = cloth->nozzleArea->getBoundingBox();
        const Vec2 nozzleFromBottle =
            cloth->clothSprite->convertToNodeSpace(cloth->sprayBottle->convertToWorldSpace(nozzle.origin)) -
            cloth->sprayBottle->getPosition() + Vec2(nozzle.size.width, nozzle.size.height) * 0.5f;
        for (pel::Sprite* drop : cloth->waterDrops)
            glide(cloth->clothSprite->convertToWorldSpace(drop->getPosition() - nozzleFromBottle), 3);
        return;
    }
    default: wait(0.5f); return;
    }
}

void Autoplay::planIron(pel::Layer* layer) {
    auto* cloth = as<ClotheSelection>(layer);
    const pel::Size bg = cloth->backgroundSize;
    switch (stepStage_) {
    case 0:
        ++stepStage_;
        wait(2.8f);  // the bottle leaves, the iron slides in
        return;
    case 1:
        if (!cloth->iron || cloth->phase != ClotheSelection::kIroning) {
            wait(0.2f);
            return;
        }
        ++stepStage_;
        down(worldOf(cloth->iron));
        wait(0.05f);
        glide(cloth->background->convertToWorldSpace(Vec2(0.3f * bg.width, 0.45f * bg.height)), 4);
        return;
    case 2:
        if (cloth->phase != ClotheSelection::kIroning) {
            up();
            ++stepStage_;
            return;
        }
        if (!fingerDown_) {
            stepStage_ = 1;
            return;
        }
        shot();  // the iron on the cloth, before the scrubbing
        glide(cloth->background->convertToWorldSpace(Vec2(0.7f * bg.width, 0.5f * bg.height)), 4);
        glide(cloth->background->convertToWorldSpace(Vec2(0.3f * bg.width, 0.45f * bg.height)), 4);
        return;
    default: wait(0.5f); return;
    }
}

void Autoplay::planChalk(pel::Layer* layer) {
    auto* chalk = as<ChalkCuttingScene>(layer);
    using Q = ChalkCuttingScene::Quarter;
    switch (stepStage_) {
    case 0:
        ++stepStage_;
        wait(1.2f);
        return;
    case 1: {
        if (chalk->mode != ChalkCuttingScene::kChalking) {
            wait(0.2f);
            return;
        }
        ++stepStage_;
        std::vector<Vec2> route;
        for (Q q : {Q::BottomLeft, Q::TopLeft, Q::TopRight, Q::BottomRight}) route.push_back(worldOf(chalk->dottedLine[q]));
        drag(worldOf(chalk->chalk), route, 5);
        wait(1.6f);
        return;
    }
    default: {
        int outlined = 0;
        for (bool d : chalk->quarterDone) outlined += d;
        if (chalk->mode == ChalkCuttingScene::kChalking && outlined < 4) {
            stepStage_ = 1;  // missed a quarter: once more
            return;
        }
        shot();
        wait(0.5f);
        return;
    }
    }
}

void Autoplay::planCut(pel::Layer* layer) {
    auto* chalk = as<ChalkCuttingScene>(layer);
    using Q = ChalkCuttingScene::Quarter;
    switch (stepStage_) {
    case 0:
        ++stepStage_;
        wait(1.2f);
        return;
    case 1: {
        if (!chalk->isTouchEnabled()) {
            wait(0.2f);
            return;
        }
        ++stepStage_;
        down(worldOf(chalk->scissors));
        wait(0.05f);
        for (Q q : {Q::BottomLeft, Q::TopLeft, Q::TopRight, Q::BottomRight}) {
            glide(worldOf(chalk->dottedLine[q]), 5);
            wait(0.4f);
        }
        up();
        wait(3.5f);
        return;
    }
    default:
        if (chalk->cuttingDone && chalk->nextButton->isVisible()) {
            wait(0.6f);
            shot();
            tap(chalk->nextButton);
            wait(1.0f);
            return;
        }
        if (!chalk->cuttingDone && chalk->isTouchEnabled()) {
            stepStage_ = 1;  // a quarter still on: cut again
            return;
        }
        wait(0.3f);
        return;
    }
}

void Autoplay::leaveBy(const pel::Node* next, int stage, int retryStage) {
    if (next && next->isVisible()) {
        stepStage_ = stage;  // stays here until the scene changes
        shot();
        tap(next);
        wait(2.0f);
    } else {
        stepStage_ = retryStage;
    }
}

// A button the strip shows whole, picked at random; null when none. (A child
// taps what it sees, not a button half under the strip's edge.)
const pel::Node* Autoplay::visibleItem(pel::ScrollView* view, pel::Array* items) {
    std::vector<const pel::Node*> whole;
    const pel::Rect window = view ? view->getViewRectInWorld() : pel::Rect();
    if (items)
        for (size_t i = 0; i < items->count(); ++i) {
            auto* item = items->at<pel::Node>(i);
            if (!item || !item->isVisible()) continue;
            const pel::Size s = item->getContentSize();
            const Vec2 a = item->convertToWorldSpace(Vec2()), b = item->convertToWorldSpace(Vec2(s.width, s.height));
            if (!view || (window.containsPoint(a) && window.containsPoint(b))) whole.push_back(item);
        }
    return whole.empty() ? nullptr : whole[static_cast<size_t>(pick(static_cast<int>(whole.size())))];
}

// Slides a strip by a finger's drag (every second round, the other way).
void Autoplay::scrollStrip(pel::ScrollView* view) {
    if (!view) return;
    const pel::Rect r = view->getViewRectInWorld();
    const float d = (round_ % 2 == 0 ? 1.0f : -1.0f) * std::min(200.0f, 0.35f * r.size.width);
    drag(Vec2(r.getMidX() + d, r.getMidY()), {Vec2(r.getMidX() - d, r.getMidY())}, 8);
    wait(1.5f);
}

void Autoplay::planSew(pel::Layer* layer) {
    auto* sew = as<SewingScene>(layer);
    switch (stepStage_) {
    case 0:
        ++stepStage_;
        wait(1.5f);
        return;
    case 1:
        ++stepStage_;
        if (round_ % 2 == 0) scrollStrip(sew->grid.view);
        return;
    case 2:
        ++stepStage_;
        tap(visibleItem(sew->grid.view, sew->grid.items.get()));
        wait(0.5f);
        return;
    default:
        if (sew->nextButton && sew->nextButton->isVisible()) {
            wait(0.5f);
            shot();
            tap(sew->nextButton);
            wait(2.0f);
        } else if (sew->machineButton && sew->machineButton->isEnabled()) {
            tap(sew->machineButton);
            wait(0.5f);
        } else {
            wait(0.25f);
        }
        return;
    }
}

void Autoplay::planDecorate(pel::Layer* layer) {
    auto* deco = as<DecorationScene>(layer);
    pel::ScrollView* strip = deco->strip.view;
    pel::Array* items = deco->strip.items.get();
    const int stage = stepStage_++;
    switch (stage) {
    case 0: wait(1.5f); return;
    case 1: tap(deco->patternsButton); wait(1.2f); return;
    case 2: tap(visibleItem(strip, items)); wait(0.6f); return;
    case 3: tap(deco->embellishmentsButton); wait(1.2f); return;
    case 4: tap(visibleItem(strip, items)); wait(0.6f); return;
    case 5: tap(deco->stonesButton); wait(1.2f); if (round_ % 2 == 0) scrollStrip(strip); return;
    case 6: case 8: case 10:
        tap(visibleItem(strip, items));  // a stone lands on the dress
        wait(0.5f);
        return;
    case 7: case 9: case 11: {
        // The stone placed last, dragged with a finger to a spot of its own.
        if (!deco->stoneSprites || deco->stoneSprites->count() == 0 || !deco->dress) return;
        const pel::Node* stone = deco->stoneSprites->at<pel::Node>(deco->stoneSprites->count() - 1);
        const pel::Size d = deco->dress->getContentSize();
        std::uniform_real_distribution<float> x(0.3f, 0.7f), y(0.15f, 0.6f);
        const Vec2 to = deco->dress->convertToWorldSpace(Vec2(x(rng_) * d.width, y(rng_) * d.height));
        drag(worldOf(stone), {to}, 5);
        wait(0.4f);
        return;
    }
    default:
        leaveBy(deco->nextButton, stage, 1);  // without the button, nothing is on the dress yet
        return;
    }
}

void Autoplay::planTryroom(pel::Layer* layer) {
    auto* room = as<TryroomScene>(layer);
    pel::ScrollView* strip = room->strip.view;
    pel::Array* items = room->strip.items.get();
    const int stage = stepStage_++;
    switch (stage) {
    case 0: wait(1.5f); return;
    case 1: tap(room->tiaraButton); wait(1.2f); if (round_ % 2 == 1) scrollStrip(strip); return;
    case 2: tap(visibleItem(strip, items)); wait(0.6f); return;
    case 3: tap(room->jewelleryButton); wait(1.2f); return;
    case 4: tap(visibleItem(strip, items)); wait(0.8f); return;
    default:
        leaveBy(room->nextButton, stage, 1);  // without the button, nothing is put on yet
        return;
    }
}

void Autoplay::planEnd(pel::Layer* layer) {
    auto* end = as<EndGameScene>(layer);
    switch (stepStage_) {
    case 0:
        ++stepStage_;
        wait(1.4f);
        return;
    case 1:
        if (!end->replayButton) {  // the frame comes 1.5 s in (later when an ad paused the game)
            wait(0.2f);
            return;
        }
        ++stepStage_;
        wait(1.3f);  // the photo's flash fades
        return;
    case 2:
        shot();
        // Share, every round: the gate is met as any gate is (answered
        // every second time).
        tap(end->shareButton);
        wait(1.8f);
        stepStage_ = 4;
        return;
    case 4:
        ++stepStage_;
        roundDress_ = DressRecord::ofGame(GameManager::sharedGameManager());
        roundDress_.step = "end";
        replayTapped_ = true;
        tap(end->replayButton);
        wait(2.0f);
        return;
    default:
        stepStage_ = 4;  // still here: the tap went astray
        return;
    }
}

void Autoplay::planReplay(pel::Layer*) {
    switch (stepStage_++) {
    case 0: wait(1.3f); break;
    case 1: shot(); break;
    case 2:
        if (!io_.back) {  // no back key to reach the menu: the round ends here
            endRound();
            break;
        }
        toAlbum_ = true;
        io_.back();  // to the main menu, and from there into the album
        wait(2.0f);
        break;
    default:
        stepStage_ = 2;  // still here: once more
        break;
    }
}

void Autoplay::planAlbum(pel::Layer* layer) {
    auto* album = as<AlbumScene>(layer);
    switch (stepStage_++) {
    case 0: wait(1.0f); break;
    case 1: {
        shot();
        const std::vector<Album::Dress>& dresses = Album::getInstance()->dresses();
        if (dresses.empty() || dresses.front().choices != roundDress_ || album->cellIds.empty() ||
            album->cellIds.front() != dresses.front().id) {
            fail("the album does not show the dress of round " + std::to_string(round_) + " first");
            return;
        }
        pel::log("autoplay: round %d, the album shows its dress first (%zu dresses)", round_, dresses.size());
        toAlbum_ = false;
        albumChecked_ = true;
        tap(album->backButtonItem);
        wait(2.0f);
        break;
    }
    default:
        stepStage_ = 1;
        break;
    }
}

}  // namespace autoplay
