// A princess the player can choose.
#pragma once

#include "BaseItem.h"

class Character : public CatalogItem<Character> {
public:
    static const char* gridPattern();
    static const char* inGamePattern();

    pel::String* getUndressCharacter() const;
    pel::String* getModeImage() const;

private:
    friend class BaseItem;
    Character() = default;
};
