// A sewing thread: its colour tints the seams it sews.
#pragma once

#include "BaseItem.h"

class Thread : public CatalogItem<Thread> {
public:
    static const char* gridPattern();
    static const char* inGamePattern();

private:
    friend class BaseItem;
    Thread() = default;
};
