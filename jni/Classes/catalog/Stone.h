// A stone the player drags onto the dress; placed stones are drawn from the grid picture.
#pragma once

#include "BaseItem.h"

class Stone : public PositionedCatalogItem<Stone> {
public:
    static const char* gridPattern();
    static const char* inGamePattern();

private:
    friend class BaseItem;
    Stone() = default;
};
