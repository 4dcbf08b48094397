// A fresh game run with a fresh cross-promotion manager, and promoted-game
// records as the server delivers them: icons in the writable directory,
// present or not.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "CrossPromo.h"
#include "CrossPromoX.h"
#include "GameFixture.h"
#include "pel/media/Texture.h"

namespace promotest {

class PromoTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        h().director()->setContentScaleFactor(GameManager::contentScaleFor(frameSize()));
        CrossPromoX::resetForTesting();
    }
    void TearDown() override {
        CrossPromoX::resetForTesting();
        pel::TextureCache::getInstance()->removeAllTextures();
        GameTest::TearDown();
    }

    // A server record for game `n` ("Game n", package "com.example.gameN");
    // with `icon` its picture is on disk (a copy of a built-in icon).
    CrossPromo* serverGame(int n, bool icon = true) {
        const std::string name = "Game " + std::to_string(n);
        const std::string local = data_.path() + "icon" + std::to_string(n) + ".png";
        if (icon) {
            const std::string source = pel::FileUtils::getInstance()->fullPathForFilename("CrossPromoX/cpx_icon_1.png");
            std::filesystem::copy_file(source, local, std::filesystem::copy_options::overwrite_existing);
        }
        const std::string package = "com.example.game" + std::to_string(n);
        return CrossPromo::create(n, name.c_str(), ("http://127.0.0.1/" + name).c_str(), local.c_str(),
                                  ("market://details?id=" + package).c_str(), "", package.c_str());
    }
    // Records 1..count; those numbered in `missing` have no icon on disk.
    pel::Array* serverGames(int count, std::vector<int> missing = {}) {
        pel::Array* games = pel::Array::create();
        for (int n = 1; n <= count; ++n) {
            bool icon = true;
            for (int m : missing) icon = icon && m != n;
            games->addObject(serverGame(n, icon));
        }
        return games;
    }
    CrossPromoX* cpx() { return CrossPromoX::sharedCrossPromoX(); }
};

// The texts of a record, "" for none.
inline std::string nameOf(const CrossPromo* g) { return CrossPromo::text(g->getName()); }
inline std::string packageOf(const CrossPromo* g) { return CrossPromo::text(g->getPackageName()); }

}  // namespace promotest
