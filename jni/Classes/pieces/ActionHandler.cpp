#include "ActionHandler.h"

using namespace pel;

namespace {
Sequence* toFro(float x1, float x2, float y) {
    return Sequence::create(MoveTo::create(0.5f, Vec2(x2, y)), MoveTo::create(0.5f, Vec2(x1, y)));
}
}  // namespace

ActionInterval* ActionHandler::getRepeatingScaleAction(float duration, float scaleB, float scaleA) {
    return RepeatForever::create(Sequence::create(ScaleTo::create(duration, scaleA), ScaleTo::create(duration, scaleB)));
}

ActionInterval* ActionHandler::getRepeatedToFroAction(float x1, float x2, float y) {
    return Repeat::create(toFro(x1, x2, y), 10);
}

ActionInterval* ActionHandler::getRepeatingToFroAction(float x1, float x2, float y) {
    return RepeatForever::create(toFro(x1, x2, y));
}

ActionInterval* ActionHandler::getRepeatingRotateAction(float duration, float angle) {
    RotateBy* rock = RotateBy::create(duration, angle);
    ActionInterval* back = rock->reverse();
    ActionInterval* further = back->clone();
    return RepeatForever::create(Sequence::create(rock, back, further, RotateBy::create(duration, angle)));
}
