// A cloth: its colour tints the cloth pictures of the tailoring steps.
#pragma once

#include "BaseItem.h"

class Clothe : public CatalogItem<Clothe> {
public:
    static const char* gridPattern();
    static const char* inGamePattern();

    pel::String* getDressImageName() const;
    const pel::Color3B& getColor() const { return colour; }

private:
    friend class BaseItem;
    Clothe() = default;
};
