// Menu items: the touchable entries of a Menu.
//
// An item is placed by its centre (anchor 0.5, 0.5) in the menu's space. Its
// callback is either a target + member taking the sender, or a function; the
// target is only observed, so an item whose target was destroyed skips the
// call with a log line.
#pragma once

#include <functional>
#include <string>

#include "pel/base/RefPtr.h"
#include "pel/scene/Node.h"

namespace pel {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    static MenuItem* create(Callback callback);
    bool initWithTarget(Ref* target, SEL_MenuHandler selector);
    bool initWithCallback(Callback callback);

    // Runs the callback with this item as the sender (enabled items only).
    virtual void activate();
    // Finger is over the item / left it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void setTarget(Ref* target, SEL_MenuHandler selector);
    void setCallback(Callback callback);
    Ref* getTarget() const { return target_.get(); }

    // The item's rectangle in its parent's space (its bounding box).
    Rect rect() const { return getBoundingBox(); }
    // True when `world` falls inside the item's own rectangle
    // (0, 0, content size), after every transform of the item and its parents.
    bool containsWorldPoint(const Vec2& world) const;

protected:
    MenuItem();

    WeakPtr<Ref> target_;
    bool hasTarget_ = false;
    SEL_MenuHandler selector_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item showing one of three nodes (usually sprites): normal, selected
// (while the finger is over it) and disabled. A missing selected or disabled
// node falls back to the normal one. The item's size is the normal node's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                  SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool initWithNodes(Node* normal, Node* selected, Node* disabled);

    void setNormalImage(Node* node);
    void setSelectedImage(Node* node);
    void setDisabledImage(Node* node);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Fades and tints reach the pictures (they are the item's look).
    void setOpacity(uint8_t o) override;
    void setColor(const Color3B& c) override;

    // The picture shown now.
    Node* getShownImage() const;

protected:
    MenuItemSprite() = default;
    void replaceImage(RefPtr<Node>& slot, Node* node);
    void placeImage(Node* node);
    void updateImages();

    RefPtr<Node> normal_, selectedImage_, disabled_;
};

// A sprite item built from picture files. An empty file name means no picture
// for that state.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Ref* target, SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Ref* target,
                                 SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback);
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile);

    void setNormalImageFile(const std::string& file);
    void setSelectedImageFile(const std::string& file);
    void setDisabledImageFile(const std::string& file);

protected:
    MenuItemImage() = default;
};

// An item wrapping a text node (a Label): tinted while selected, greyed
// while disabled. The item's size follows the label's.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, Ref* target, SEL_MenuHandler selector);
    static MenuItemLabel* create(Node* label, Callback callback);
    bool initWithLabel(Node* label);

    void setLabel(Node* label);
    Node* getLabel() const { return label_.get(); }
    // Call after the label's text changed so the touch area follows it.
    void updateSizeFromLabel();

    void setSelectedColor(const Color3B& c) { selectedColor_ = c; updateLook(); }
    void setDisabledColor(const Color3B& c) { disabledColor_ = c; updateLook(); }
    const Color3B& getSelectedColor() const { return selectedColor_; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // The colour the label shows when neither selected nor disabled.
    void setColor(const Color3B& c) override;
    void setOpacity(uint8_t o) override;

protected:
    MenuItemLabel() = default;
    void updateLook();

    RefPtr<Node> label_;
    Color3B normalColor_ = Color3B::WHITE;
    Color3B selectedColor_ = Color3B(160, 160, 160);
    Color3B disabledColor_ = Color3B(126, 126, 126);
};

}  // namespace pel
