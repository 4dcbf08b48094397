#include "StepOrder.h"

#include <typeinfo>

#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "DecorationScene.h"
#include "EndGameScene.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "SewingScene.h"
#include "TryroomScene.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"
#include "pel/scene/Transition.h"

namespace StepOrder {

namespace {

using T = Transition;

// Going back reaches scenes whose pictures are still in the cache: only the
// way forward preloads. The sewing scene draws from the chalk scene's own
// folder, decoded while the cloth is chosen; it preloads the decoration
// scene's pictures, so that they are not held beside two scenes of that
// folder while the chalk scene fades into the sewing scene.
const std::vector<Entry> kSteps = {
    {Step::Menu, "menu", typeid(MainMenuScene), &MainMenuScene::scene, Step::Princess, T::Fade, Step::None, T::Fade,
     {"Images/2_CharacterSelection"}},
    {Step::Princess, "princess", typeid(ModeSelectionScene), &ModeSelectionScene::scene, Step::Cloth, T::Fade,
     Step::Menu, T::MoveInLeft, {"Images/3_ClothSelection", "Images/4_SprayIroning"}},
    {Step::Cloth, "cloth", typeid(ClotheSelection), &ClotheSelection::scene, Step::Chalk, T::Fade, Step::Princess,
     T::Fade, {"Images/5_ChalkSewingCutting"}},
    {Step::Chalk, "chalk", typeid(ChalkCuttingScene), &ChalkCuttingScene::scene, Step::Sewing, T::Fade, Step::Cloth,
     T::Fade, {}},
    {Step::Sewing, "sew", typeid(SewingScene), &SewingScene::scene, Step::Decoration, T::Fade, Step::Chalk, T::Fade,
     {"Images/6_DecorationScene"}},
    {Step::Decoration, "decorate", typeid(DecorationScene), &DecorationScene::scene, Step::TryRoom, T::SlideInRight,
     Step::Sewing, T::SlideInLeft, {}},
    {Step::TryRoom, "tryroom", typeid(TryroomScene), &TryroomScene::scene, Step::End, T::SlideInRight,
     Step::Decoration, T::SlideInLeft, {}},
    // Replay starts a new dress at the princess; the back key returns to the try room.
    // The end scene's own folder too: its frame and buttons come 1.5 s in,
    // and decode by then rather than in the frame that shows them.
    {Step::End, "end", typeid(EndGameScene), &EndGameScene::scene, Step::Princess, T::Fade, Step::TryRoom, T::Fade,
     {"Images/2_CharacterSelection", "Images/8_EndGame"}},
};

void go(const pel::Layer* from, bool forward) {
    const Entry* here = entryOf(from);
    const Entry* there = here ? entry(forward ? here->next : here->previous) : nullptr;
    if (!there) {
        pel::log("StepOrder: no step %s %s", forward ? "after" : "before", here ? here->name : "this scene");
        return;
    }
    pel::Director::getInstance()->replaceScene(transition(forward ? here->toNext : here->toPrevious, there->make()));
}

}  // namespace

const std::vector<Entry>& steps() { return kSteps; }

const Entry* entry(Step step) {
    for (const Entry& e : kSteps)
        if (e.step == step) return &e;
    return nullptr;
}

const Entry* entryOf(const pel::Layer* layer) {
    if (!layer) return nullptr;
    const std::type_index mine(typeid(*layer));
    for (const Entry& e : kSteps)
        if (e.layer == mine) return &e;
    return nullptr;
}

pel::Scene* transition(Transition how, pel::Scene* to) {
    switch (how) {
        case T::SlideInRight: return pel::TransitionSlideInR::create(kTransitionSeconds, to);
        case T::SlideInLeft: return pel::TransitionSlideInL::create(kTransitionSeconds, to);
        case T::MoveInLeft: return pel::TransitionMoveInL::create(kTransitionSeconds, to);
        case T::Fade: break;
    }
    return pel::TransitionFade::create(kTransitionSeconds, to, pel::Color3B::WHITE);
}

void goNext(const pel::Layer* from) { go(from, true); }
void goPrevious(const pel::Layer* from) { go(from, false); }

}  // namespace StepOrder
