#include "StripLayouts.h"

namespace StripLayouts {

using L = ItemGrid::StripLayout;

// Window and corner in strip widths and heights (the corner's y in design
// points), content in strip widths and heights, cells in widths and heights
// of the reference picture, the row in content heights.
const L kStones = L().window(0.87f, 0.9f).corner(0.065f, 0).content(2.0f, 0.9f)
                      .cells("6_DecorationScene/Stones/stone_1.png", 2.0f, 0.85f).row(0.25f).scale(1.0f);
const L kPatterns = L().window(0.87f, 0.9f).corner(0.065f, -20).content(2.5f, 0.9f)
                        .cells("Images/6_DecorationScene/Patterns/pattern_1_grid.png", 1.3f, 1.6f).row(0.1f).scale(1.0f);
const L kEmbellishments = L().window(0.87f, 0.9f).corner(0.065f, 0).content(2.5f, 0.9f)
                              .cells("Images/6_DecorationScene/Emblishment/embelishment_1_grid.png", 1.3f, 0.81f)
                              .row(0.25f).scale(0.85f);
const L kJewellery = L().window(0.87f, 1.3f).corner(0.08f, -10).content(2.0f, 2.0f)
                         .cells("7_TryRoom/Jewellery/jewellery_1.png", 1.5f, 2.2f).row(0.125f).scale(0.65f);
const L kTiaras = L().window(0.87f, 0.9f).corner(0.08f, 0).content(2.0f, 0.9f)
                      .cells("7_TryRoom/Tiara/taira_1.png", 1.5f, 1.0f).row(1.0f / 3.0f).scale(1.0f);

}  // namespace StripLayouts
