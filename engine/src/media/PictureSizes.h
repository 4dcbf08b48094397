// The pixel size of every picture of the game, as the asset tools measured it
// ("picture-sizes.txt" at the asset root, "WIDTH HEIGHT PATH" a line; see
// tools/assets/picture-sizes). A picture that is missing or cannot be
// decoded is drawn as a placeholder of this size.
#pragma once

#include <string>

namespace pel {
namespace media {

constexpr const char* kPictureSizesFile = "picture-sizes.txt";

// The recorded size of the picture `name` (a name as given to the texture
// cache, or a full path under the asset root); false when none is recorded.
// The list is read again whenever the asset root changes.
bool recordedPictureSize(const std::string& name, int& width, int& height);

}  // namespace media
}  // namespace pel
