#include "pel/actions/ActionInstant.h"

#include "pel/base/Log.h"
#include "pel/scene/Node.h"

namespace pel {

// Instant actions mark themselves done in update() too: a Sequence drives
// its parts through update() and must not run a finished one twice.

#define PEL_MAKE_INSTANT(Type) \
    Type* a = new Type();      \
    a->autorelease()

// --- visibility ----------------------------------------------------------------------

Show* Show::create() {
    PEL_MAKE_INSTANT(Show);
    return a;
}
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    done_ = true;
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    PEL_MAKE_INSTANT(Hide);
    return a;
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    done_ = true;
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    PEL_MAKE_INSTANT(ToggleVisibility);
    return a;
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }
void ToggleVisibility::update(float) {
    done_ = true;
    if (target_) target_->setVisible(!target_->isVisible());
}

// --- Place / RemoveSelf ------------------------------------------------------------------

Place* Place::create(const Vec2& position) {
    PEL_MAKE_INSTANT(Place);
    a->position_ = position;
    return a;
}
Place* Place::clone() const { return create(position_); }
Place* Place::reverse() const {
    log("Place::reverse: placing has no reverse; placing at the same point");
    return clone();
}
void Place::update(float) {
    done_ = true;
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    PEL_MAKE_INSTANT(RemoveSelf);
    a->cleanup_ = cleanup;
    return a;
}
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
RemoveSelf* RemoveSelf::reverse() const {
    log("RemoveSelf::reverse: removal has no reverse; removing again");
    return clone();
}
void RemoveSelf::update(float) {
    done_ = true;
    if (!target_) return;
    // Cleanup stops this very action (target_ becomes null); hold the node.
    RefPtr<Node> node = target_;
    node->removeFromParentAndCleanup(cleanup_);
}

// --- CallFunc ------------------------------------------------------------------------------

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    if (!target || !selector) log("CallFunc: missing target or member; the call does nothing");
    PEL_MAKE_INSTANT(CallFunc);
    a->callTarget_ = target;
    a->selector_ = selector;
    return a;
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    PEL_MAKE_INSTANT(CallFunc);
    a->fn_ = std::move(fn);
    return a;
}

CallFunc* CallFunc::clone() const {
    CallFunc* c = new CallFunc();
    c->callTarget_ = callTarget_;
    c->selector_ = selector_;
    c->fn_ = fn_;
    c->autorelease();
    return c;
}

CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float) {
    done_ = true;
    // No node: never started, or stopped because the node was cleaned up.
    if (!target_) return;
    // The action (and so the callee it keeps) may be released by the call
    // itself, e.g. when the callback removes the node: hold both.
    RefPtr<Ref> self = this;
    execute();
}

void CallFunc::execute() {
    if (fn_) {
        fn_();
    } else if (callTarget_ && selector_) {
        RefPtr<Ref> callee = callTarget_;
        (callee.get()->*selector_)();
    }
}

// --- CallFuncN -------------------------------------------------------------------------------

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    if (!target || !selector) log("CallFuncN: missing target or member; the call does nothing");
    PEL_MAKE_INSTANT(CallFuncN);
    a->callTarget_ = target;
    a->selectorN_ = selector;
    return a;
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    PEL_MAKE_INSTANT(CallFuncN);
    a->fnN_ = std::move(fn);
    return a;
}

CallFuncN* CallFuncN::clone() const {
    CallFuncN* c = new CallFuncN();
    c->callTarget_ = callTarget_;
    c->selectorN_ = selectorN_;
    c->fnN_ = fnN_;
    c->autorelease();
    return c;
}

CallFuncN* CallFuncN::reverse() const { return clone(); }

void CallFuncN::execute() {
    RefPtr<Node> node = target_;
    if (fnN_) {
        fnN_(node.get());
    } else if (callTarget_ && selectorN_) {
        RefPtr<Ref> callee = callTarget_;
        (callee.get()->*selectorN_)(node.get());
    }
}

// --- CallFuncO -------------------------------------------------------------------------------

CallFuncO* CallFuncO::create(Ref* target, SEL_CallFuncO selector, Ref* object) {
    if (!target || !selector) log("CallFuncO: missing target or member; the call does nothing");
    PEL_MAKE_INSTANT(CallFuncO);
    a->callTarget_ = target;
    a->selectorO_ = selector;
    a->object_ = object;
    return a;
}

CallFuncO* CallFuncO::clone() const {
    return create(callTarget_.get(), selectorO_, object_.get());
}

CallFuncO* CallFuncO::reverse() const { return clone(); }

void CallFuncO::execute() {
    if (!callTarget_ || !selectorO_) return;
    RefPtr<Ref> callee = callTarget_;
    RefPtr<Ref> object = object_;
    (callee.get()->*selectorO_)(object.get());
}

}  // namespace pel
