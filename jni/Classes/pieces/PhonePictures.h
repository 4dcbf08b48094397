// Pictures drawn for frames narrower than 3:4, in place of a scene's own.
//
// A phone shows only the middle of a 768-point-wide background at the full
// 1024-point height: what a background keeps near its sides is cut, and the
// floor under a scene reads as a wide bare band. A few backgrounds have a
// picture of their own for phones (the same path under Images/Phone/, the
// same size, the same room, what the sides kept brought in), which a phone
// shows instead; every other frame shows the scene's own, so 3:4 frames and
// wider look as they always have.
#pragma once

#include <string>
#include <vector>

#include "pel/base/Geometry.h"

namespace PhonePictures {

// The picture to show for `path` on the running frame: the phone's picture
// of it on a phone when there is one, `path` itself otherwise.
std::string pictureFor(const std::string& path);

// On a phone, the folders holding phone pictures that stand in for pictures
// of `folder` (to decode them ahead with it); otherwise none.
std::vector<std::string> foldersFor(const std::string& folder);
// The same for a frame of `frame` (before the director has one).
std::vector<std::string> foldersFor(const std::string& folder, pel::Size frame);

}  // namespace PhonePictures
