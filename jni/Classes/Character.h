// A princess the player can choose.
#pragma once

#include "BaseItem.h"

class Character : public BaseItem {
public:
    static Character* create();
    static Character* create(const std::string& name, const std::string& category, const std::string& imageName,
                  const pel::Color3B& colour);

    pel::String* getGridImageName() override;
    pel::String* getInGameImageName() override;
    pel::String* getUndressCharacter() const;
    pel::String* getModeImage() const;

private:
    friend class BaseItem;
    Character() = default;
};
