#include "CrossPromo.h"

namespace {
pel::String* copyOf(const char* text) { return pel::String::create(text ? text : ""); }
}  // namespace

CrossPromo* CrossPromo::create() {
    auto* record = new CrossPromo();
    record->init();
    record->autorelease();
    return record;
}

CrossPromo* CrossPromo::create(int priority, const char* name, const char* imageUrl, const char* localImagePath,
                               const char* marketUrl, const char* gameImplementationKey, const char* packageName) {
    CrossPromo* record = create();
    record->setPriority(priority);
    record->setName(copyOf(name));
    record->setImageUrl(copyOf(imageUrl));
    record->setLocalImagePath(copyOf(localImagePath));
    record->setMarketUrl(copyOf(marketUrl));
    record->setGameImplementationKey(copyOf(gameImplementationKey));
    record->setPackageName(copyOf(packageName));
    return record;
}
