#include "Player.h"

Player* Player::create() {
    auto* p = new Player();
    p->init();
    p->autorelease();
    return p;
}

bool Player::init() {
    setDefaultValues();
    return true;
}

void Player::setDefaultValues() {
    selectedCloth = Clothe::create();
    selectedThread = Thread::create();
    placedStones = pel::Array::create();
    selectedPattern = nullptr;
    selectedEmbellishment = nullptr;
    selectedJewellery = nullptr;
    selectedTiara = nullptr;
}
