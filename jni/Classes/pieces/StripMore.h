// The strip picture's "more this way" chevron, made to answer a tap: the
// strip scrolls one item further towards its right end, animated, and stops
// there. The chevron keeps its look (it is drawn in the strip picture's
// right margin); what answers is an unseen button over it, named "more",
// made finger-sized (96 design points at the frame's visible scale, within
// the screen's side margin) where the margin alone is narrower. Where it
// has to reach into the strip's window it takes taps there too, so it rests
// (disabled) once the strip stands at its right end and nothing more lies
// that way. A drag begun on it slides the strip as a drag anywhere on the
// strip does.
#pragma once

#include "pel/base/RefPtr.h"
#include "pel/scene/Node.h"
#include "pel/scene/Sprite.h"
#include "pel/ui/Menu.h"
#include "pel/ui/MenuItem.h"
#include "pel/ui/ScrollView.h"
#include "pel/ui/TouchInterceptor.h"

class StripMore : public pel::Node, public pel::TouchInterceptor {
public:
    static constexpr float kScrollSeconds = 0.3f;
    static constexpr float kSmallestPoints = 96.0f;  // design points

    // Over the chevron of `stripBackground` (the strip picture, which carries
    // `view`); a tap scrolls by `itemWidth` (the distance between two items
    // in the view's content).
    static StripMore* addTo(pel::Sprite* stripBackground, pel::ScrollView* view, float itemWidth);

    pel::MenuItem* button() const { return button_; }
    // Scrolls one item on, as a tap does.
    void scrollOne();

    void update(float dt) override;

    bool allowsDescendantTouchAt(const pel::Vec2&) const override { return true; }
    void descendantTouchBegan(pel::Touch* touch) override;
    bool descendantTouchMoved(pel::Touch* touch) override;
    void descendantTouchEnded(pel::Touch* touch) override;
    void descendantTouchCancelled(pel::Touch* touch) override;

private:
    StripMore() = default;
    // Sizes and places the button for where the strip stands on screen.
    void layOut();

    pel::WeakPtr<pel::ScrollView> view_;
    float itemWidth_ = 0;
    pel::Menu* menu_ = nullptr;
    pel::MenuItem* button_ = nullptr;
    pel::AffineTransform laidOutFor_;
    bool laidOut_ = false;
};
