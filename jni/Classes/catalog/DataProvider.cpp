#include "DataProvider.h"

#include <string>

#include "Character.h"
#include "Clothe.h"
#include "Embelishments.h"
#include "Jewellary.h"
#include "Patterns.h"
#include "Stone.h"
#include "Taira.h"
#include "Thread.h"

namespace {

using pel::Color3B;

// Cloths and threads share their colours row by row.
const Color3B kClothColours[] = {{207, 10, 6},  {244, 240, 217}, {91, 16, 184},  {17, 88, 224},   {202, 14, 166},
                                 {198, 113, 7}, {230, 232, 11},  {84, 191, 11},  {111, 110, 110}};
// Patterns and embellishments share theirs.
const Color3B kPatternColours[] = {{0, 0, 0},       {0, 0, 150},     {0, 150, 0}, {100, 100, 255},
                                   {255, 100, 100}, {100, 0, 100},   {0, 255, 0}, {255, 255, 255}};
const Color3B kCharacterColours[] = {{0, 0, 0}, {0, 0, 150}, {0, 150, 0}};

std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

}  // namespace

pel::Array* DataProvider::getCharacterData() {
    pel::Array* out = pel::Array::create();
    for (int i = 1; i <= 3; ++i)
        out->addObject(Character::create(numbered("Character_", i), "Character", numbered("princess_", i),
                                         kCharacterColours[i - 1]));
    return out;
}

pel::Array* DataProvider::getClotheData() {
    pel::Array* out = pel::Array::create();
    for (int i = 1; i <= 9; ++i)
        out->addObject(Clothe::create(numbered("Cloth_", i), "Cloth", numbered("cloth_", i), kClothColours[i - 1]));
    return out;
}

pel::Array* DataProvider::getThreadData() {
    pel::Array* out = pel::Array::create();
    for (int i = 1; i <= 9; ++i)
        out->addObject(Thread::create("Thread", "Thread", numbered("thread_", i), kClothColours[i - 1]));
    return out;
}

pel::Array* DataProvider::getPatternsData() {
    pel::Array* out = pel::Array::create();
    for (int i = 1; i <= 8; ++i)
        out->addObject(Patterns::create(numbered("Pattern_", i), "Pattern", numbered("pattern_", i),
                                        kPatternColours[i - 1], pel::Vec2()));
    return out;
}

pel::Array* DataProvider::getEmbelishmentData() {
    pel::Array* out = pel::Array::create();
    for (int i = 1; i <= 8; ++i)
        out->addObject(Embelishments::create(numbered("Embelishment_", i), "Embelishment",
                                             numbered("embelishment_", i), kPatternColours[i - 1], pel::Vec2()));
    return out;
}

pel::Array* DataProvider::getStonesData() {
    pel::Array* out = pel::Array::create();
    for (int i = 1; i <= 7; ++i)
        out->addObject(Stone::create(numbered("stone_", i), "Stone", numbered("stone_", i), Color3B(0, 0, 0),
                                     pel::Vec2()));
    return out;
}

pel::Array* DataProvider::getTairaData() {
    pel::Array* out = pel::Array::create();
    for (int i = 1; i <= 7; ++i)
        out->addObject(Taira::create(numbered("taira_", i), "Taira", numbered("taira_", i), Color3B(0, 0, 0),
                                     pel::Vec2()));
    return out;
}

pel::Array* DataProvider::getJewelleryData() {
    pel::Array* out = pel::Array::create();
    for (int i = 1; i <= 8; ++i)
        out->addObject(Jewellary::create(numbered("jewellery_", i), "Jewellery", numbered("jewellery_", i),
                                         Color3B(207, 10, 6)));
    return out;
}
