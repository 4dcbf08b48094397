// A fresh game run for each test: its own data directory (settings, cache),
// a new game manager, and a deterministic harness at the chosen frame size.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Character.h"
#include "Album.h"
#include "Clothe.h"
#include "DressKeeper.h"
#include "GameManager.h"
#include "JavaCalls.h"
#include "TempDir.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/services/FileUtils.h"
#include "pel/services/MessageBox.h"
#include "pel/scene/Scene.h"
#include "pel/services/Settings.h"
#include "pel/testing/Harness.h"

namespace gametest {

// Starts a "run of the app" on a data directory: settings and the game
// manager are created anew, as after a process start.
inline void startRun(const std::string& dataDir) {
    GameManager::destroyForTesting();
    DressKeeper::destroyForTesting();
    Album::destroyForTesting();
    pel::FileUtils::getInstance()->setWritablePath(dataDir);
    pel::FileUtils::getInstance()->setResourceDirectory("Images");
    pel::Settings::resetForPath(dataDir);
    pel::logcapture::clear();
    pel::messagebox::clear();
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        pel::logcapture::setEcho(false);
        harness_ = std::make_unique<pel::testkit::Harness>(frameSize());
        startRun(data_.path());
    }
    void TearDown() override {
        harness_.reset();
        DressKeeper::destroyForTesting();
        Album::destroyForTesting();
        GameManager::destroyForTesting();
        pel::Settings::resetForPath("");
        pel::AutoreleasePool::current().drain();
        pel::logcapture::setEcho(true);
    }
    virtual pel::Size frameSize() const { return pel::Size(768, 1024); }
    pel::testkit::Harness& h() { return *harness_; }
    GameManager* gm() { return GameManager::sharedGameManager(); }

    // How often the game called this Java method (without a VM the bridges
    // still look their methods up).
    size_t javaLookups(const std::string& method) const { return java_.count(method); }

    // Enters the scene `make` builds (in place of the one running) as the
    // earlier steps leave the game, the first cloth and the first princess
    // chosen, with the content scale of a real start on this frame; lets one
    // frame pass and answers the scene's layer (null when it has none).
    pel::Node* enterScene(const std::function<pel::Scene*()>& make) {
        h().director()->setContentScaleFactor(GameManager::contentScaleFor(frameSize()));
        gm()->player->selectedCloth = gm()->cloths->at<Clothe>(0);
        gm()->selectedCharacter = gm()->characters->at<Character>(0);
        if (h().scene()) h().director()->replaceScene(make());
        else h().director()->runWithScene(make());
        h().step();
        pel::Scene* scene = h().scene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }

    testsupport::TempDir data_;
    testsupport::JavaCalls java_;
    std::unique_ptr<pel::testkit::Harness> harness_;
};

}  // namespace gametest
