// Which picture folders the scenes a scene leads to draw from. While a scene
// runs, the texture cache decodes those pictures on its worker thread, so
// building the next scene does not decode them in the frame that opens it.
#pragma once

#include <string>
#include <vector>

#include "pel/base/Geometry.h"
#include "pel/media/Texture.h"

namespace pel {
class Layer;
}

namespace ScenePictures {

// The folders of the scenes that can follow `scene` (empty for an unknown one).
std::vector<std::string> foldersAfter(const pel::Layer* scene);
// Starts decoding them, and drops the pictures decoded ahead for this step's
// scene that it has not drawn (a step's scene only: others leave them).
void preloadAfter(const pel::Layer* scene);

// The folder of the pictures the main menu, the launch's first scene, draws.
inline constexpr const char* kMenuFolder = "Images/1_MainMenu";
// Starts decoding them at the launch's start, so that they decode while the
// launch starts its services and the menu is built; on a `frame` narrower
// than 3:4 the pictures drawn for phones that stand in for them too. The
// desktop host starts them before its window opens, the largest first, on
// two workers (the background on one, the rest on the other).
void preloadMenu(pel::Size frame, pel::TextureCache::Order order = pel::TextureCache::Order::ByName, int workers = 1);

}  // namespace ScenePictures
