#include "ChoiceFeedback.h"

#include "ActionHandler.h"
#include "GameManager.h"
#include "pel/fx/ParticleSystem.h"

using namespace pel;

void ChoiceFeedback::twinkleBurst(Node* parent, const Vec2& at) {
    if (!parent) return;
    ParticleSystem* twinkles = ParticleSystem::create("Particles/particle_blue.plist");
    twinkles->setDuration(kBurstSeconds);
    twinkles->setPosition(at);
    parent->addChild(twinkles, 50);
}

void ChoiceFeedback::showNextHint(MenuItem* next) {
    if (!next || next->isVisible()) return;
    next->setVisible(true);
    const Vec2 at = next->getPosition();
    next->runAction(ActionHandler().getRepeatingToFroAction(at.x, at.x + GameManager::getWidthAdjustedPoint(10), at.y));
}
