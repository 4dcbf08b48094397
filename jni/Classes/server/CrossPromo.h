// One promoted game: its display order, name, where its icon comes from and
// where the shown picture is, its store link, its implementation key and its
// package name (to ask whether it is installed).
#pragma once

#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"

class CrossPromo : public pel::Ref {
public:
    // An empty record (autoreleased).
    static CrossPromo* create();
    // A filled record (autoreleased); each text is copied into a new engine
    // string the record keeps. A null text reads as empty.
    static CrossPromo* create(int priority, const char* name, const char* imageUrl, const char* localImagePath,
                              const char* marketUrl, const char* gameImplementationKey, const char* packageName);

    virtual int getPriority() const { return priority_; }
    virtual void setPriority(int priority) { priority_ = priority; }
    // The setters keep the given string itself (retained), without a copy.
    virtual pel::String* getName() const { return name_.get(); }
    virtual void setName(pel::String* s) { name_ = s; }
    virtual pel::String* getImageUrl() const { return imageUrl_.get(); }
    virtual void setImageUrl(pel::String* s) { imageUrl_ = s; }
    virtual pel::String* getLocalImagePath() const { return localImagePath_.get(); }
    virtual void setLocalImagePath(pel::String* s) { localImagePath_ = s; }
    virtual pel::String* getMarketUrl() const { return marketUrl_.get(); }
    virtual void setMarketUrl(pel::String* s) { marketUrl_ = s; }
    virtual pel::String* getGameImplementationKey() const { return gameImplementationKey_.get(); }
    virtual void setGameImplementationKey(pel::String* s) { gameImplementationKey_ = s; }
    virtual pel::String* getPackageName() const { return packageName_.get(); }
    virtual void setPackageName(pel::String* s) { packageName_ = s; }
    virtual bool init() { return true; }

    // The texts as C strings ("" for none), for logs and lookups.
    static const char* text(const pel::String* s) { return s ? s->getCString() : ""; }

protected:
    CrossPromo() = default;

private:
    int priority_ = 0;
    pel::RefPtr<pel::String> name_;
    pel::RefPtr<pel::String> imageUrl_;
    pel::RefPtr<pel::String> localImagePath_;
    pel::RefPtr<pel::String> marketUrl_;
    pel::RefPtr<pel::String> gameImplementationKey_;
    pel::RefPtr<pel::String> packageName_;
};
