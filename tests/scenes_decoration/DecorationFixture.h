// The decoration scene as the sewing step leaves the game: a princess and a
// cloth chosen (the fourth cloth), and, as after a visit to the try room,
// choices of an earlier round still in the record.
#pragma once

#include "DecorationScene.h"
#include "Embelishments.h"
#include "Jewellary.h"
#include "Patterns.h"
#include "StepSceneFixture.h"
#include "Stone.h"
#include "Taira.h"

namespace decorationtest {

class DecorationSceneTest : public testsupport::StepSceneTest<DecorationScene> {
protected:
    void prepare() override {
        gm()->selectedCharacter = gm()->characters->at<Character>(1);
        Player* p = gm()->player.get();
        p->selectedCloth = gm()->cloths->at<Clothe>(3);
        p->selectedPattern = gm()->patterns->at<Patterns>(0);
        p->selectedEmbellishment = gm()->embellishments->at<Embelishments>(0);
        p->selectedTiara = gm()->tiaras->at<Taira>(0);
        p->selectedJewellery = gm()->jewellery->at<Jewellary>(0);
        p->placedStones->addObject(Stone::create("stone_1", "Stone", "stone_1", pel::Color3B(0, 0, 0), pel::Vec2(5, 5)));
    }

    DecorationScene* s() const { return layer(); }
    pel::Node* stripButton(int i) const { return s()->strip.items->at<pel::Node>(static_cast<size_t>(i)); }
    Stone* placed(int i) const { return gm()->player->placedStones->at<Stone>(static_cast<size_t>(i)); }
    size_t placedCount() const { return gm()->player->placedStones->count(); }
    pel::Node* stoneSprite(int i) const { return s()->stoneSprites->at<pel::Node>(static_cast<size_t>(i)); }

    // A real tap on a category button, and the strip's hint swing let end.
    void tapCategory(pel::Node* button) {
        testsupport::tapNode(h(), button);
        h().stepSeconds(2.1f);
    }
    // Scrolls the strip to show item i, then taps it for real.
    void tapItem(int i) { testsupport::tapInStrip(h(), s()->strip.view, stripButton(i)); }
    // A point on the dress (dress coordinates) in the world.
    pel::Vec2 onDress(pel::Vec2 p) const { return s()->dress->convertToWorldSpace(p); }
    // A finger drag from a point of the dress to another, in small moves.
    void dragOnDress(pel::Vec2 from, pel::Vec2 to) { fingerDrag(onDress(from), onDress(to), 24); }

    // StepSceneTest's own fixture access for the game manager in const helpers.
    GameManager* gm() const { return GameManager::sharedGameManager(); }
};

}  // namespace decorationtest
