// One promoted game: its display order, name, where its icon comes from and
// where the shown picture is, its store link, its implementation key and its
// package name (to ask whether it is installed).
#pragma once

#include <cstdint>
#include <string>

#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"

class CrossPromo : public pel::Ref {
public:
    // An empty record (autoreleased).
    static CrossPromo* create();
    // A filled record (autoreleased); each text is copied into the record,
    // which makes it an engine string when it is first asked for (a
    // configuration answer brings thousands of records, most of whose texts
    // nothing but the log reads). A null text reads as empty.
    static CrossPromo* create(int priority, const char* name, const char* imageUrl, const char* localImagePath,
                              const char* marketUrl, const char* gameImplementationKey, const char* packageName);

    virtual int getPriority() const { return priority_; }
    virtual void setPriority(int priority) { priority_ = priority; }
    // The setters keep the given string itself (retained), without a copy.
    virtual pel::String* getName() const { return string(kName); }
    virtual void setName(pel::String* s) { keep(kName, s); }
    virtual pel::String* getImageUrl() const { return string(kImageUrl); }
    virtual void setImageUrl(pel::String* s) { keep(kImageUrl, s); }
    virtual pel::String* getLocalImagePath() const { return string(kLocalImagePath); }
    virtual void setLocalImagePath(pel::String* s) { keep(kLocalImagePath, s); }
    virtual pel::String* getMarketUrl() const { return string(kMarketUrl); }
    virtual void setMarketUrl(pel::String* s) { keep(kMarketUrl, s); }
    virtual pel::String* getGameImplementationKey() const { return string(kGameImplementationKey); }
    virtual void setGameImplementationKey(pel::String* s) { keep(kGameImplementationKey, s); }
    virtual pel::String* getPackageName() const { return string(kPackageName); }
    virtual void setPackageName(pel::String* s) { keep(kPackageName, s); }
    virtual bool init() { return true; }

    // The texts as C strings ("" for none), for logs and lookups.
    static const char* text(const pel::String* s) { return s ? s->getCString() : ""; }

protected:
    CrossPromo() = default;

private:
    enum Field { kName, kImageUrl, kLocalImagePath, kMarketUrl, kGameImplementationKey, kPackageName, kFields };
    // The field's string: the one kept, else the copied text made a string
    // (once), else none.
    pel::String* string(Field f) const;
    void keep(Field f, pel::String* s);

    int priority_ = 0;
    // The copied texts back to back, each ending in '\0', and where each
    // starts; bit f of `copied_` says field f reads from them until set.
    std::string texts_;
    uint32_t starts_[kFields] = {};
    uint8_t copied_ = 0;
    mutable pel::RefPtr<pel::String> strings_[kFields];
};
