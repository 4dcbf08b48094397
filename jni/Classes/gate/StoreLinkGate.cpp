#include "StoreLinkGate.h"

#include "BridgesJNI.h"
#include "GoogleAnalyticsX.h"
#include "QuiboParentalGateX.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"

namespace {
constexpr float kGateScale = 1.18f;   // as the end scene shows it
constexpr int kGateZ = 60;
constexpr float kSlideOutSeconds = 1.6f;  // the gate's 1.5 s slide-out, and a frame
pel::WeakPtr<StoreLinkGate> g_current;
}  // namespace

StoreLinkGate* StoreLinkGate::current() { return g_current.get(); }

StoreLinkGate* StoreLinkGate::open(const std::string& url, const std::string& category, const std::string& action,
                                   const std::string& label) {
    pel::Scene* scene = pel::Director::getInstance()->getRunningScene();
    if (!scene || url.empty()) return nullptr;
    // One gate at a time: a second touch while one is open does nothing.
    if (g_current) return g_current.get();
    auto* holder = new StoreLinkGate();
    holder->init();
    holder->autorelease();
    holder->url_ = url;
    holder->category_ = category;
    holder->action_ = action;
    holder->label_ = label;
    QuiboParentalGateX* gate = QuiboParentalGateX::create(holder, callfuncO_selector(StoreLinkGate::gateDone),
                                                          callfuncO_selector(StoreLinkGate::gateClosed));
    if (!gate) return nullptr;
    gate->setScale(kGateScale);
    holder->addChild(gate);
    scene->addChild(holder, kGateZ);
    g_current = holder;
    return holder;
}

void StoreLinkGate::gateDone(pel::Ref*) {
    GoogleAnalyticsX::GA_sendEvent(category_.c_str(), action_.c_str(), label_.c_str());
    openURLJNI(url_.c_str());
}

void StoreLinkGate::gateClosed(pel::Ref*) {
    if (g_current.get() == this) g_current = nullptr;
    runAction(pel::Sequence::create(pel::DelayTime::create(kSlideOutSeconds), pel::RemoveSelf::create(), nullptr));
}
