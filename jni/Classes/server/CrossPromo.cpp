#include "CrossPromo.h"

#include <cstring>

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
    const char* texts[kFields] = {name, imageUrl, localImagePath, marketUrl, gameImplementationKey, packageName};
    size_t lengths[kFields];
    size_t total = 0;
    for (int f = 0; f < kFields; ++f) {
        lengths[f] = texts[f] ? std::strlen(texts[f]) : 0;
        total += lengths[f] + 1;
    }
    record->texts_.reserve(total);
    for (int f = 0; f < kFields; ++f) {
        record->starts_[f] = static_cast<uint32_t>(record->texts_.size());
        record->texts_.append(texts[f] ? texts[f] : "", lengths[f]);
        record->texts_.push_back('\0');
    }
    record->copied_ = (1u << kFields) - 1;
    return record;
}

pel::String* CrossPromo::string(Field f) const {
    if (!strings_[f] && (copied_ >> f & 1u)) strings_[f] = pel::String::create(texts_.c_str() + starts_[f]);
    return strings_[f].get();
}

void CrossPromo::keep(Field f, pel::String* s) {
    copied_ &= static_cast<uint8_t>(~(1u << f));
    strings_[f] = s;
}
