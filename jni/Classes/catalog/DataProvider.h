// The game's built-in catalog. Each call builds a fresh array of new items,
// in grid order.
#pragma once

#include "pel/base/Containers.h"

class DataProvider {
public:
    static pel::Array* getCharacterData();
    static pel::Array* getClotheData();
    static pel::Array* getThreadData();
    static pel::Array* getPatternsData();
    static pel::Array* getEmbelishmentData();
    static pel::Array* getStonesData();
    static pel::Array* getTairaData();
    static pel::Array* getJewelleryData();
};
