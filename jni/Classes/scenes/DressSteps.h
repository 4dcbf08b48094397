// The steps a dress in progress can be at, by name (StepOrder's names, with
// the phases of the cloth and chalk scenes as steps of their own), and the
// scene each one is:
//
//   cloth spray iron  ClotheSelection (choosing, spraying, ironing)
//   chalk cut         ChalkCuttingScene (chalking, cutting)
//   sew               SewingScene
//   decorate          DecorationScene
//   tryroom           TryroomScene
//
// A dress in progress is at one of these steps; the main menu, the princess
// choice and the end scene are steps too ("menu", "princess", "end") but no
// dress is kept at them.
#pragma once

#include <string>

#include "DressRecord.h"

namespace pel {
class Layer;
class Scene;
}  // namespace pel

namespace DressSteps {

// The steps a dress in progress can be at, in play order.
extern const char* const kKept[];
extern const int kKeptCount;
bool isKept(const std::string& step);
// True from the cutting on: the cloth is a dress then.
bool isCutOut(const std::string& step);

// The step the scene `layer` shows ("" for a scene that is no step).
std::string stepOf(pel::Layer* layer);
// The dress as the scene `layer` holds it now, at its step (the cloth only
// once one was tapped: the cloth scene starts on a default one).
DressRecord recordOf(pel::Layer* layer);

// The scene of `record`'s step with everything of the record put back: the
// game manager's princess and choices, and the scene taken on to the step.
// Null for a record at a step that is not kept.
pel::Scene* open(const DressRecord& record);

}  // namespace DressSteps
