// Actions that happen at once: visibility, placing, removing the node, and
// calling functions. They are usually steps of a Sequence.
//
// The call-function actions keep (retain) their target and object while the
// action lives. They call nothing once their node has been cleaned up: the
// node's actions are removed then, so a delayed call on a scene that was left
// never reaches it.
#pragma once

#include <functional>

#include "pel/actions/Action.h"
#include "pel/base/Geometry.h"
#include "pel/base/RefPtr.h"

namespace pel {

// Member callbacks that take the node the action runs on.
typedef void (Ref::*SEL_CallFuncN)(Node* node);
#define callfuncN_selector(_SEL) static_cast<pel::SEL_CallFuncN>(&_SEL)

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;  // Hide
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;  // Show
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    Place* reverse() const override;  // logs; places at the same point
    void update(float t) override;

protected:
    Vec2 position_;
};

// Removes the node from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;  // logs; the same removal
    void update(float t) override;

protected:
    bool cleanup_ = true;
};

// Calls a member of a target, or a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    static CallFunc* create(std::function<void()> fn);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;  // the same call
    void update(float t) override;
    Ref* getTargetCallback() const { return callTarget_.get(); }

protected:
    virtual void execute();
    RefPtr<Ref> callTarget_;
    SEL_CallFunc selector_ = nullptr;
    std::function<void()> fn_;
};

// Calls a member of a target (or a function) with the node it runs on.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

protected:
    void execute() override;
    SEL_CallFuncN selectorN_ = nullptr;
    std::function<void(Node*)> fnN_;
};

// Calls a member of a target with one object argument (which may be null).
class CallFuncO : public CallFunc {
public:
    static CallFuncO* create(Ref* target, SEL_CallFuncO selector, Ref* object);
    CallFuncO* clone() const override;
    CallFuncO* reverse() const override;
    Ref* getObject() const { return object_.get(); }

protected:
    void execute() override;
    SEL_CallFuncO selectorO_ = nullptr;
    RefPtr<Ref> object_;
};

}  // namespace pel
