// A store address behind the parental gate: leaving the app needs an adult's
// correct answer first. The holder puts the gate over the running scene;
// after a correct answer it sends the analytics event and opens the address.
// It removes itself once the gate has slid away (or with the scene).
#pragma once

#include <string>

#include "pel/scene/Scene.h"

class StoreLinkGate : public pel::Layer {
public:
    // Opens the gate over the running scene for `url`; the event
    // (category, action, label) is sent only after a correct answer.
    static StoreLinkGate* open(const std::string& url, const std::string& category, const std::string& action,
                               const std::string& label);

    void gateDone(pel::Ref* = nullptr);
    void gateClosed(pel::Ref* = nullptr);

    // The gate on screen now (null before it opens and after it closed).
    static StoreLinkGate* current();

private:
    StoreLinkGate() = default;
    std::string url_, category_, action_, label_;
};
