// The try room as the decoration step leaves the game: a princess and a
// cloth chosen, a pattern, an embellishment and three stones placed (dress
// coordinates), and a tiara and jewellery of an earlier visit in the record.
#pragma once

#include "Embelishments.h"
#include "Jewellary.h"
#include "Patterns.h"
#include "StepSceneFixture.h"
#include "Stone.h"
#include "Taira.h"
#include "TryroomScene.h"

namespace tryroomtest {

class TryroomSceneTest : public testsupport::StepSceneTest<TryroomScene> {
protected:
    void prepare() override {
        gm()->selectedCharacter = gm()->characters->at<Character>(2);
        Player* p = gm()->player.get();
        p->selectedCloth = gm()->cloths->at<Clothe>(4);
        p->selectedPattern = gm()->patterns->at<Patterns>(5);
        p->selectedEmbellishment = gm()->embellishments->at<Embelishments>(1);
        for (size_t i = 0; i < 3; ++i) {
            Stone* s = gm()->stones->at<Stone>(i * 2);
            p->placedStones->addObject(Stone::create(s->nameText(), s->categoryText(), s->imageText(), s->colour,
                                                     stonePlace(i)));
        }
        p->selectedTiara = gm()->tiaras->at<Taira>(3);
        p->selectedJewellery = gm()->jewellery->at<Jewellary>(3);
    }

    // Where the decoration step left the stones, in dress coordinates (the
    // last one off the dress's left edge).
    static pel::Vec2 stonePlace(size_t i) {
        static const pel::Vec2 places[3] = {pel::Vec2(110, 330), pel::Vec2(200, 300), pel::Vec2(-20, 150)};
        return places[i];
    }

    TryroomScene* s() const { return layer(); }
    pel::Node* stripButton(int i) const { return s()->strip.items->at<pel::Node>(static_cast<size_t>(i)); }
    GameManager* gm() const { return GameManager::sharedGameManager(); }

    void tapCategory(pel::Node* button) {
        testsupport::tapNode(h(), button);
        h().stepSeconds(2.1f);
    }
    // Scrolls the strip to show item i, then taps it for real.
    void tapItem(int i) { testsupport::tapInStrip(h(), s()->strip.view, stripButton(i)); }
};

}  // namespace tryroomtest
