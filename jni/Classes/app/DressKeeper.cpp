#include "DressKeeper.h"

#include "DressSteps.h"
#include "GameManager.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scene.h"
#include "pel/scene/Scheduler.h"
#include "pel/scene/Transition.h"
#include "pel/services/AtomicFile.h"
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

DressKeeper::~DressKeeper() {
    writer_.reset();  // finishes the writes given
}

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
    deliverWrites();
    sinceWrite_ += dt;
    pel::Layer* layer = runningLayer();
    const std::string step = DressSteps::stepOf(layer);
    // At the end scene the dress stays until the album has it (EndGameScene).
    if (!DressSteps::isKept(step)) return;
    const DressRecord now = DressSteps::recordOf(layer);
    if (hasDress_ && now == kept_) {
        choicePending_ = false;
        return;
    }
    const bool stepChanged = !hasDress_ || now.step != kept_.step;
    if (stepChanged || sinceWrite_ >= kChoiceInterval) write(now);
    else choicePending_ = true;
}

void DressKeeper::keepNow() {
    pel::Layer* layer = runningLayer();
    const std::string step = DressSteps::stepOf(layer);
    if (DressSteps::isKept(step)) {
        const DressRecord now = DressSteps::recordOf(layer);
        if (!hasDress_ || now != kept_ || choicePending_) write(now);
    }
    // Whatever was given before (the end of a finished dress among it) is on
    // disk before the app may go.
    finishWrites();
}

bool DressKeeper::keep(const DressRecord& record) { return write(record); }

bool DressKeeper::write(const DressRecord& record) {
    const bool stepChanged = !hasDress_ || record.step != kept_.step;
    kept_ = record;
    hasDress_ = true;
    choicePending_ = false;
    sinceWrite_ = 0;
    record.writeTo(*store_);
    const std::string said = stepChanged ? "dress: kept at " + record.step + " (" + record.summary() + ")"
                                         : "dress: choices kept (" + record.summary() + ")";
    if (!save(said)) {
        pel::log("dress: the dress at %s is kept in memory only", record.step.c_str());
        return false;
    }
    return true;
}

void DressKeeper::forget() {
    if (!hasDress_) return;
    hasDress_ = false;
    choicePending_ = false;
    kept_ = DressRecord();
    DressRecord::eraseFrom(*store_);
    save("dress: finished; no dress in progress");
}

bool DressKeeper::save(std::string said) {
    // A store that must not write over its file says why, once, and keeps
    // the dress in memory.
    if (!store_->whyNotSaving().empty()) return store_->flush();
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(pending_->mutex);
        start = !pending_->waiting;
        pending_->waiting = true;
        pending_->text = store_->serialize();
        pending_->said = std::move(said);
    }
    if (!start) return true;  // the job already posted writes this newer text
    if (!writer_) writer_ = std::make_unique<BackgroundWorker>();
    const std::string path = store_->getFilePath();
    writer_->post([pending = pending_, path]() -> BackgroundWorker::Answer {
        std::string text, said;
        {
            std::lock_guard<std::mutex> lock(pending->mutex);
            text.swap(pending->text);
            said.swap(pending->said);
            pending->waiting = false;
        }
        std::string error;
        const bool ok = pel::AtomicFile::write(path, text, &error);
        return [ok, said, error, path] {
            if (ok) pel::log("%s", said.c_str());
            else pel::log("%s; the dress is kept in memory only until a later write of %s", error.c_str(), path.c_str());
        };
    });
    return true;
}

void DressKeeper::finishWrites() {
    if (!writer_) return;
    writer_->finish();
    deliverWrites();
}

void DressKeeper::deliverWrites() {
    if (writer_) writer_->deliver();
}
