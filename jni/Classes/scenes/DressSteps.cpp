#include "DressSteps.h"

#include <typeinfo>

#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "DecorationScene.h"
#include "GameManager.h"
#include "SewingScene.h"
#include "StepOrder.h"
#include "Stone.h"
#include "TryroomScene.h"
#include "pel/base/Log.h"
#include "pel/scene/Scene.h"

namespace DressSteps {

const char* const kKept[] = {"cloth", "spray", "iron", "chalk", "cut", "sew", "decorate", "tryroom"};
const int kKeptCount = static_cast<int>(sizeof kKept / sizeof kKept[0]);

bool isKept(const std::string& step) {
    for (const char* s : kKept)
        if (step == s) return true;
    return false;
}

bool isCutOut(const std::string& step) {
    for (const char* s : {"cloth", "spray", "iron", "chalk"})
        if (step == s) return false;
    return true;
}

std::string stepOf(pel::Layer* layer) {
    const StepOrder::Entry* entry = StepOrder::entryOf(layer);
    if (!entry) return "";
    // The phases of the cloth and chalk scenes are steps of their own.
    if (entry->step == StepOrder::Step::Cloth) {
        auto* c = static_cast<ClotheSelection*>(layer);
        if (c->phase == ClotheSelection::kChoosing) return entry->name;
        return c->phase == ClotheSelection::kSpraying ? "spray" : "iron";
    }
    if (entry->step == StepOrder::Step::Chalk) return static_cast<ChalkCuttingScene*>(layer)->mode == 2 ? "cut" : entry->name;
    return entry->name;
}

DressRecord recordOf(pel::Layer* layer) {
    DressRecord r = DressRecord::ofGame(GameManager::sharedGameManager());
    r.step = stepOf(layer);
    if (auto* c = dynamic_cast<ClotheSelection*>(layer))
        if (c->phase == ClotheSelection::kChoosing && !c->nextShownOnce) r.cloth = -1;
    return r;
}

namespace {

template <class T>
pel::Scene* sceneOf(T* layer) {
    if (!layer) return nullptr;
    pel::Scene* scene = pel::Scene::create();
    scene->addChild(layer);
    return scene;
}

}  // namespace

pel::Scene* open(const DressRecord& record) {
    if (!isKept(record.step)) {
        pel::log("dress: no step \"%s\" to continue at", record.step.c_str());
        return nullptr;
    }
    GameManager* gm = GameManager::sharedGameManager();
    const std::string& step = record.step;
    // The scenes start their own part of the record afresh: it is put back
    // before (for what they read) and after (for what they reset).
    record.applyTo(gm);
    if (step == "cloth" || step == "spray" || step == "iron") {
        ClotheSelection* layer = ClotheSelection::create();
        if (!layer) return nullptr;
        record.applyTo(gm);
        if (record.cloth < 0) gm->player->selectedCloth = gm->cloths->at<Clothe>(0);
        layer->resumeAt(step == "cloth" ? ClotheSelection::kChoosing
                                        : step == "spray" ? ClotheSelection::kSpraying : ClotheSelection::kIroning,
                        record.cloth >= 0);
        return sceneOf(layer);
    }
    if (step == "chalk" || step == "cut") {
        ChalkCuttingScene* layer = ChalkCuttingScene::create();
        if (layer && step == "cut") layer->resumeCutting();
        return sceneOf(layer);
    }
    if (step == "sew") return sceneOf(SewingScene::create());
    if (step == "decorate") {
        DecorationScene* layer = DecorationScene::create();
        if (!layer) return nullptr;
        record.applyTo(gm);
        Player* p = gm->player.get();
        pel::RefPtr<pel::Array> stones = p->placedStones;
        pel::RefPtr<Patterns> pattern = p->selectedPattern;
        pel::RefPtr<Embelishments> embellishment = p->selectedEmbellishment;
        p->placedStones = pel::Array::create();  // putting each stone back records it again
        layer->restoreChoices(pattern.get(), embellishment.get(), stones.get());
        return sceneOf(layer);
    }
    TryroomScene* layer = TryroomScene::create();
    if (!layer) return nullptr;
    record.applyTo(gm);
    Player* p = gm->player.get();
    layer->restoreChoices(p->selectedTiara.get(), p->selectedJewellery.get());
    return sceneOf(layer);
}

}  // namespace DressSteps
