// Every way out of the app: a web or store address, the store's rating page,
// a share. ask() puts the parental gate over the scene; only the gate's done
// callback (a grown-up's right answer) sends the link's analytics event and
// then hands the link to the platform, once. A wrong answer, Cancel or the
// back key close the gate and nothing leaves.
//
// This is the one place in the game that reaches the bridges which leave
// the app: their C functions are declared in LeavingJNI.h, included here
// only, and the bridge classes (RateX, ViralX, FacebookX) keep their
// operations private to this class. A new link out is a new Link here.
//
// One gate at a time: asking again while a gate waits for its answer takes
// that gate off at once (nothing is opened) and opens a new one with a new
// question. The gate goes on `parent` (the running scene when none is
// given) at z 60 and scale 1.18, less where the window is too narrow for
// the panel at that scale.
#pragma once

#include <string>

#include "pel/base/RefPtr.h"
#include "pel/scene/Node.h"

class QuiboParentalGateX;

class LinkOut {
public:
    // An analytics event sent when the link is followed; none when the
    // category is empty.
    struct Event {
        std::string category, action, label;
    };
    struct Link {
        enum class Kind { Address, RatePage, Share } kind = Kind::Address;
        std::string address;                         // Address: the web or store address
        std::string title, message, picture;         // Share: what the share sheet gets
        Event event;
    };
    static Link address(std::string url, Event event = {});
    static Link ratePage(Event event = {});
    static Link share(std::string title, std::string message, std::string picture, Event event = {});

    // Opens the gate for `link`; returns it (null, and nothing opens, for an
    // address that is empty or when no scene runs).
    static QuiboParentalGateX* ask(const Link& link, pel::Node* parent = nullptr);

    // The gate on stage waiting for its answer now; null once it has begun
    // to close or has left the stage with its scene.
    static QuiboParentalGateX* current();

    // What a link is, for the log: "the address market://...", "the store's
    // rating page", "the share".
    static std::string describe(const Link& link);

    static constexpr int kGateZ = 60;
    static constexpr float kGateScale = 1.18f;

private:
    class Ticket;
    static float gateScale(const QuiboParentalGateX* gate);
    // Sends the event and opens the link: the only call into the bridges
    // that leave the app. Runs from the gate's done callback only.
    static void follow(const Link& link);
};
