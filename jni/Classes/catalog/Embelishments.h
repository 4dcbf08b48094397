// An embellishment over the dress (its pictures live in the Emblishment folder).
#pragma once

#include "BaseItem.h"

class Embelishments : public PositionedCatalogItem<Embelishments> {
public:
    static const char* gridPattern();
    static const char* inGamePattern();

private:
    friend class BaseItem;
    Embelishments() = default;
};
