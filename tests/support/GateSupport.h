// What tests do with a parental gate: give it known random numbers, find its
// keys in the world, type on them as an adult would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QuiboParentalGateX.h"
#include "pel/testing/Harness.h"
#include "pel/ui/MenuItem.h"

namespace testsupport {

// While alive, gates draw their numbers from `values` (in turn, round and
// round); afterwards from the system again.
class SeededGate {
public:
    explicit SeededGate(std::vector<uint32_t> values) : values_(std::make_shared<std::vector<uint32_t>>(std::move(values))) {
        auto next = std::make_shared<size_t>(0);
        auto v = values_;
        QuiboParentalGateX::setRandomSource([v, next]() { return (*v)[(*next)++ % v->size()]; });
    }
    ~SeededGate() { QuiboParentalGateX::setRandomSource(nullptr); }
    SeededGate(const SeededGate&) = delete;
    SeededGate& operator=(const SeededGate&) = delete;

private:
    std::shared_ptr<std::vector<uint32_t>> values_;
};

// The centre of digit key n (0-9) in the world.
inline pel::Vec2 gateDigitAt(const QuiboParentalGateX* gate, int n) {
    return pel::testkit::Harness::worldOf(gate->digitKeys->at<pel::MenuItem>(static_cast<size_t>(n)));
}
// The Cancel (0) and Done (1) keys.
inline pel::MenuItem* gateCommandKey(const QuiboParentalGateX* gate, int which) {
    return dynamic_cast<pel::MenuItem*>(gate->commandMenu->getChildren().at(static_cast<size_t>(which)).get());
}
inline pel::Vec2 gateCancelAt(const QuiboParentalGateX* gate) { return pel::testkit::Harness::worldOf(gateCommandKey(gate, 0)); }
inline pel::Vec2 gateDoneAt(const QuiboParentalGateX* gate) { return pel::testkit::Harness::worldOf(gateCommandKey(gate, 1)); }

// What a grown-up (right) or a guess (wrong: one more) types for the gate's
// question; "0" needs no key, the entry starts as "0".
inline std::string answerFor(const QuiboParentalGateX* gate, bool right) {
    const int answer = right ? gate->expectedAnswer : gate->expectedAnswer + 1;
    return answer == 0 ? std::string() : std::to_string(answer);
}

// Taps each digit of `digits` ("42") on the keys, a few frames apart.
inline void typeOnGate(pel::testkit::Harness& h, const QuiboParentalGateX* gate, const std::string& digits) {
    for (char c : digits) {
        h.tap(gateDigitAt(gate, c - '0'));
        h.step(3);
    }
}

// Lets `gate` drop in, types the right (or a wrong) answer and presses Done.
inline void answerGate(pel::testkit::Harness& h, const QuiboParentalGateX* gate, bool right) {
    h.stepSeconds(1.6f);
    typeOnGate(h, gate, answerFor(gate, right));
    h.tap(gateDoneAt(gate));
    h.step();
}

}  // namespace testsupport
