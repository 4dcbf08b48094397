// Actions change a node over time. The action manager steps them once per
// frame. Interval actions map elapsed time to t in [0, 1] and land exactly on
// update(1) when they finish; to-actions read their start value in
// startWithTarget, so they begin from wherever the node is then.
#pragma once

#include "pel/base/Ref.h"

namespace pel {

class Node;
struct ActionLeg;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt);
    // t in [0, 1] (or beyond for some easings); the action's effect at t.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTarget(Node* t) { target_ = t; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;  // not retained: the action manager keeps the node
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    virtual FiniteTimeAction* reverse() const = 0;
    FiniteTimeAction* clone() const override = 0;

protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;
    // Fills `out` when the action is one of the simple ones (move, scale,
    // rotate, fade, delay) and returns true; false for every other action.
    virtual bool describeLeg(ActionLeg& out) const {
        (void)out;
        return false;
    }

protected:
    bool initWithDuration(float d);
    float elapsed_ = 0;
    bool firstTick_ = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    bool done_ = false;
};

}  // namespace pel
