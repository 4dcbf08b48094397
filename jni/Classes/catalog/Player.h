// The dress being made: what the player chose in each step. In memory only.
#pragma once

#include "BaseItem.h"
#include "Clothe.h"
#include "Embelishments.h"
#include "Jewellary.h"
#include "Patterns.h"
#include "Taira.h"
#include "Thread.h"

class Player : public BaseItem {
public:
    static Player* create();
    static Player* player() { return create(); }
    bool init() override;
    void setDefaultValues();

    pel::RefPtr<Patterns> selectedPattern;
    pel::RefPtr<Embelishments> selectedEmbellishment;
    pel::RefPtr<pel::Array> placedStones;  // of Stone, positions in dress coordinates
    pel::RefPtr<Jewellary> selectedJewellery;
    pel::RefPtr<Taira> selectedTiara;
    pel::RefPtr<Clothe> selectedCloth;
    pel::RefPtr<Thread> selectedThread;

private:
    Player() = default;
};
