#include "DressKeeper.h"

#include "DressSteps.h"
#include "GameManager.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scene.h"
#include "pel/scene/Scheduler.h"
#include "pel/scene/Transition.h"
#include "pel/services/FileUtils.h"
#include "pel/services/Settings.h"

namespace {

DressKeeper* g_keeper = nullptr;

pel::Layer* runningLayer() {
    pel::Scene* scene = pel::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<pel::TransitionScene*>(scene) || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<pel::Layer*>(scene->getChildren().front().get());
}

}  // namespace

DressKeeper* DressKeeper::getInstance() {
    if (!g_keeper) g_keeper = new DressKeeper();  // lives for the whole process
    return g_keeper;
}

void DressKeeper::destroyForTesting() {
    if (!g_keeper) return;
    if (g_keeper->watching_) pel::Director::getInstance()->getScheduler()->unscheduleUpdate(g_keeper);
    g_keeper->release();
    g_keeper = nullptr;
}

DressKeeper::DressKeeper() {
    std::string dir = pel::FileUtils::getInstance()->getWritablePath();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    store_ = std::make_unique<pel::Settings>(dir + kFileName);
    if (store_->loadedCorruptFile()) pel::log("dress: the dress in progress could not be read; starting without one");
    std::string why;
    DressRecord r;
    if (DressRecord::readFrom(*store_, r, why)) {
        r.clampToCatalog(GameManager::sharedGameManager(), "dress");
        if (DressSteps::isKept(r.step)) {
            kept_ = r;
            hasDress_ = true;
            pel::log("dress: in progress at %s (%s)", r.step.c_str(), r.summary().c_str());
        } else {
            pel::log("dress: stored at \"%s\", not a step to continue at; starting without one", r.step.c_str());
        }
    }
}

DressKeeper::~DressKeeper() = default;

const std::string& DressKeeper::filePath() const { return store_->getFilePath(); }

bool DressKeeper::stored(DressRecord& out) const {
    if (!hasDress_) return false;
    out = kept_;
    return true;
}

void DressKeeper::startWatching() {
    if (watching_) return;
    watching_ = true;
    pel::Director::getInstance()->getScheduler()->scheduleUpdate(this, false, [this](float dt) { look(dt); });
}

void DressKeeper::look(float dt) {
    sinceWrite_ += dt;
    pel::Layer* layer = runningLayer();
    const std::string step = DressSteps::stepOf(layer);
    // At the end scene the dress stays until the album has it (EndGameScene).
    if (!DressSteps::isKept(step)) return;
    const DressRecord now = DressSteps::recordOf(layer);
    if (hasDress_ && now == kept_) {
        pending_ = false;
        return;
    }
    const bool stepChanged = !hasDress_ || now.step != kept_.step;
    if (stepChanged || sinceWrite_ >= kChoiceInterval) write(now);
    else pending_ = true;
}

void DressKeeper::keepNow() {
    pel::Layer* layer = runningLayer();
    const std::string step = DressSteps::stepOf(layer);
    if (!DressSteps::isKept(step)) return;
    const DressRecord now = DressSteps::recordOf(layer);
    if (!hasDress_ || now != kept_ || pending_) write(now);
}

bool DressKeeper::keep(const DressRecord& record) { return write(record); }

bool DressKeeper::write(const DressRecord& record) {
    const bool stepChanged = !hasDress_ || record.step != kept_.step;
    kept_ = record;
    hasDress_ = true;
    pending_ = false;
    sinceWrite_ = 0;
    record.writeTo(*store_);
    if (!store_->flush()) {
        pel::log("dress: the dress at %s is kept in memory only", record.step.c_str());
        return false;
    }
    if (stepChanged) pel::log("dress: kept at %s (%s)", record.step.c_str(), record.summary().c_str());
    else pel::log("dress: choices kept (%s)", record.summary().c_str());
    return true;
}

void DressKeeper::forget() {
    if (!hasDress_) return;
    hasDress_ = false;
    pending_ = false;
    kept_ = DressRecord();
    DressRecord::eraseFrom(*store_);
    if (store_->flush()) pel::log("dress: finished; no dress in progress");
}
