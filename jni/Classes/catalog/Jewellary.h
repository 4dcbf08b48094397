// A piece of jewellery for the try room.
#pragma once

#include "BaseItem.h"

class Jewellary : public CatalogItem<Jewellary> {
public:
    static const char* gridPattern();
    static const char* inGamePattern();

private:
    friend class BaseItem;
    Jewellary() = default;
};
