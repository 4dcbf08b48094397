// The root of every choosable item: a name, a category word and the base name
// its pictures are built from. The catalog classes derive from CatalogItem
// (below) and add their picture-name patterns.
#pragma once

#include <string>

#include "pel/base/Containers.h"
#include "pel/base/Geometry.h"
#include "pel/base/RefPtr.h"

class BaseItem : public pel::Ref {
public:
    virtual bool init() { return true; }
    virtual pel::String* getInGameImageName();
    virtual pel::String* getGridImageName();

    pel::String* name() const { return name_.get(); }
    pel::String* category() const { return category_.get(); }
    pel::String* imageName() const { return imageName_.get(); }
    // Safe text views (empty when the string is missing).
    const char* nameText() const { return name_ ? name_->getCString() : ""; }
    const char* categoryText() const { return category_ ? category_->getCString() : ""; }
    const char* imageText() const { return imageName_ ? imageName_->getCString() : ""; }
    bool isCategory(const char* word) const { return category_ && category_->compare(word) == 0; }

    // Every item carries an RGB colour (only cloths and threads use theirs).
    pel::Color3B colour{0, 0, 0};

protected:
    BaseItem() = default;
    void setStrings(const std::string& name, const std::string& category, const std::string& imageName);
    // A new autoreleased string: `pattern` with the image base name for %s.
    pel::String* formatImage(const char* pattern) const;

    // Shared body of the subclasses' factories.
    template <class T>
    static T* make(const std::string& name, const std::string& category, const std::string& imageName,
                   const pel::Color3B& colour) {
        T* item = new T();
        if (!item->init()) {
            delete item;
            return nullptr;
        }
        item->setStrings(name, category, imageName);
        item->colour = colour;
        item->autorelease();
        return item;
    }
    template <class T>
    static T* makeEmpty() {
        return make<T>("", "", "", pel::Color3B(0, 0, 0));
    }

private:
    pel::RefPtr<pel::String> name_, category_, imageName_;
};

// Decoration items also carry a position in the decoration scene's space.
class PositionedItem {
public:
    void setPosition(const pel::Vec2& p) { position_ = p; }
    const pel::Vec2& getPosition() const { return position_; }

private:
    pel::Vec2 position_;
};

// The shared body of the catalog item classes: their factories and their
// grid and in-game picture names. A class T declares only its picture-name
// patterns ("%s" stands for the image base name), as
//   static const char* gridPattern();
//   static const char* inGamePattern();
// (public), and befriends BaseItem, which constructs it.
template <class T>
class CatalogItem : public BaseItem {
public:
    static T* create() { return makeEmpty<T>(); }
    static T* create(const std::string& name, const std::string& category, const std::string& imageName,
                     const pel::Color3B& colour) {
        return make<T>(name, category, imageName, colour);
    }
    pel::String* getGridImageName() override { return formatImage(T::gridPattern()); }
    pel::String* getInGameImageName() override { return formatImage(T::inGamePattern()); }
};

// The same for the items that also carry a position.
template <class T>
class PositionedCatalogItem : public CatalogItem<T>, public PositionedItem {
public:
    static T* create() { return CatalogItem<T>::create(); }
    static T* create(const std::string& name, const std::string& category, const std::string& imageName,
                     const pel::Color3B& colour, const pel::Vec2& position) {
        T* item = CatalogItem<T>::create(name, category, imageName, colour);
        if (item) item->setPosition(position);
        return item;
    }
};
