#include "LinkOut.h"

#include <algorithm>

#include "GoogleAnalyticsX.h"
#include "LeavingJNI.h"
#include "QuiboParentalGateX.h"
#include "RateX.h"
#include "ScreenEdge.h"
#include "ViralX.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scene.h"

namespace {
pel::WeakPtr<QuiboParentalGateX> g_waiting;  // the gate that still waits for its answer
}  // namespace

// What the gate calls back: a node that lives on the gate, so it goes when
// the gate goes, and holds the link until a right answer follows it.
class LinkOut::Ticket : public pel::Node {
public:
    static Ticket* create(const Link& link) {
        auto* t = new Ticket();
        t->init();
        t->autorelease();
        t->link_ = link;
        return t;
    }
    void gateDone(pel::Ref*) {
        if (followed_) return;  // a gate answers once; followed once whatever happens
        followed_ = true;
        LinkOut::follow(link_);
    }
    void gateClosed(pel::Ref*) {
        if (g_waiting.get() == dynamic_cast<QuiboParentalGateX*>(getParent())) g_waiting = nullptr;
        if (!followed_) pel::log("link out: the gate closed, %s stays shut", LinkOut::describe(link_).c_str());
    }

private:
    Ticket() = default;
    Link link_;
    bool followed_ = false;
};

LinkOut::Link LinkOut::address(std::string url, Event event) {
    Link l;
    l.kind = Link::Kind::Address;
    l.address = std::move(url);
    l.event = std::move(event);
    return l;
}

LinkOut::Link LinkOut::ratePage(Event event) {
    Link l;
    l.kind = Link::Kind::RatePage;
    l.event = std::move(event);
    return l;
}

LinkOut::Link LinkOut::share(std::string title, std::string message, std::string picture, Event event) {
    Link l;
    l.kind = Link::Kind::Share;
    l.title = std::move(title);
    l.message = std::move(message);
    l.picture = std::move(picture);
    l.event = std::move(event);
    return l;
}

std::string LinkOut::describe(const Link& link) {
    switch (link.kind) {
    case Link::Kind::Address: return "the address " + link.address;
    case Link::Kind::RatePage: return "the store's rating page";
    case Link::Kind::Share: return "the share";
    }
    return "a link";
}

// As the end scene has always shown it, but never wider than the window: on
// the narrowest phones the panel was already fitted to the width at scale 1.
float LinkOut::gateScale(const QuiboParentalGateX* gate) {
    const float panel = gate->panelBackground->getContentSize().width * gate->panelBackground->getScaleX();
    const float room = gate->winSize.width - 2 * ScreenEdge::sideMargin(gate->winSize.width);
    return panel > 0 && kGateScale * panel > room ? std::max(room / panel, 0.5f) : kGateScale;
}

QuiboParentalGateX* LinkOut::current() {
    QuiboParentalGateX* gate = g_waiting.get();
    return gate && gate->isRunning() ? gate : nullptr;  // a gate whose scene has gone waits for nothing
}

QuiboParentalGateX* LinkOut::ask(const Link& link, pel::Node* parent) {
    if (link.kind == Link::Kind::Address && link.address.empty()) {
        pel::log("link out: an address link without an address, nothing to follow");
        return nullptr;
    }
    if (!parent) parent = pel::Director::getInstance()->getRunningScene();
    if (!parent) return nullptr;
    if (QuiboParentalGateX* old = g_waiting.get()) {
        g_waiting = nullptr;
        old->removeFromParent();  // at once, without its callbacks: nothing was answered
    }
    Ticket* ticket = Ticket::create(link);
    QuiboParentalGateX* gate = QuiboParentalGateX::create(ticket, callfuncO_selector(LinkOut::Ticket::gateDone),
                                                          callfuncO_selector(LinkOut::Ticket::gateClosed));
    if (!gate) return nullptr;
    gate->addChild(ticket);
    gate->setScale(gateScale(gate));
    parent->addChild(gate, kGateZ);
    g_waiting = gate;
    pel::log("link out: the parental gate asks before %s", describe(link).c_str());
    return gate;
}

void LinkOut::follow(const Link& link) {
    const Event& e = link.event;
    if (!e.category.empty()) GoogleAnalyticsX::GA_sendEvent(e.category.c_str(), e.action.c_str(), e.label.c_str());
    pel::log("link out: a grown-up opens %s", describe(link).c_str());
    switch (link.kind) {
    case Link::Kind::Address: openURLJNI(link.address.c_str()); break;
    case Link::Kind::RatePage: RateX::rateApp(""); break;
    case Link::Kind::Share: ViralX::viralShare(link.title.c_str(), link.message.c_str(), link.picture.c_str()); break;
    }
}
