// A tiara for the try room.
#pragma once

#include "BaseItem.h"

class Taira : public PositionedCatalogItem<Taira> {
public:
    static const char* gridPattern();
    static const char* inGamePattern();

private:
    friend class BaseItem;
    Taira() = default;
};
