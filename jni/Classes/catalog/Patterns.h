// A pattern printed over the dress.
#pragma once

#include "BaseItem.h"

class Patterns : public PositionedCatalogItem<Patterns> {
public:
    static const char* gridPattern();
    static const char* inGamePattern();

private:
    friend class BaseItem;
    Patterns() = default;
};
