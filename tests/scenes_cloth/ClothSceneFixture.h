// The cloth scene opened in a fresh game run, with helpers that touch its
// pieces where they are drawn (node points taken to world points) and bring
// it to each phase the way a player does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ClotheSelection.h"
#include "GameFixture.h"
#include "SceneQueries.h"
#include "pel/scene/Scene.h"

namespace clothtest {

using pel::Vec2;
using pel::testkit::Harness;
using testsupport::effectPlaying;
using testsupport::EffectStarts;
using testsupport::findNode;

class ClothSceneTest : public gametest::GameTest {
protected:
    ClotheSelection* open() { return cloth_ = testsupport::openScene<ClotheSelection>(h()); }
    ClotheSelection* s() const { return cloth_; }

    // World point of a point in the background's / the cloth's space.
    Vec2 bgWorld(float x, float y) const { return cloth_->background->convertToWorldSpace(Vec2(x, y)); }
    Vec2 clothWorld(Vec2 p) const { return cloth_->clothSprite->convertToWorldSpace(p); }
    float H() const { return cloth_->backgroundSize.height; }
    float percent() const { return cloth_->progressFill->getPercentage(); }
    pel::MenuItem* gridButton(size_t i) const { return cloth_->grid.items->at<pel::MenuItem>(i); }

    // A tap on a grid button; the click is looked for before the one-shot
    // sound can end.
    bool pressGridButton(size_t i) {
        Vec2 at = Harness::worldOf(gridButton(i));
        EffectStarts click("Sounds/click.wav");
        h().touchDown(at);
        h().step();
        h().touchUp(at);
        bool clicked = click.any();
        h().step();
        return clicked;
    }
    // Waits out the grid's hint swing, picks a cloth and presses next; the
    // bottle has landed when this returns.
    void startSpraying(size_t clothButton = 8) {
        h().stepSeconds(2.1f);
        pressGridButton(clothButton);
        h().tap(Harness::worldOf(cloth_->nextButton));
        h().stepSeconds(2.05f);
    }
    // Moves the finger between two points (cloth space) n times, one frame each.
    void wiggle(Vec2 a, Vec2 b, int n) {
        for (int i = 0; i < n; ++i) {
            h().touchMove(clothWorld(i % 2 ? b : a));
            h().step();
        }
    }
    // A full spray: 281 moves with the bottle held at its landing place, then the
    // finger lifts and the iron comes up.
    void sprayToFull() {
        Vec2 at = cloth_->sprayBottle->getPosition();
        h().touchDown(clothWorld(at));
        h().step();
        wiggle(at, at + Vec2(2, 0), 281);
        h().touchUp(clothWorld(at));
        h().step();
        h().stepSeconds(1.55f + 1.05f);  // the bottle's jump, then the iron's slide
    }
    // Picks the iron up and moves it `n` times between two points of the
    // ironing band, one frame each; the finger stays down.
    void ironMoves(int n) {
        h().touchDown(Harness::worldOf(cloth_->iron));
        h().step();
        const Vec2 a = ironA(), b = ironB();
        for (int i = 0; i < n; ++i) {
            h().touchMove(i % 2 ? b : a);
            h().step();
        }
    }
    Vec2 ironA() const { return bgWorld(300, 0.1f * H()); }
    Vec2 ironB() const { return bgWorld(304, 0.1f * H()); }

    ClotheSelection* cloth_ = nullptr;
};

}  // namespace clothtest
