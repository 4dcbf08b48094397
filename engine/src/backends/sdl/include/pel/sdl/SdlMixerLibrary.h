// SDL_mixer is not linked: the sound backend opens it when the audio device
// first opens. A host that will play sound soon calls this once at its
// start: the library (and the many it links) then loads on a side thread
// while the window opens and the first scene is made, and the device opens
// at the start of the first frame after that load (AudioEngine::openWhenLoaded),
// so that no frame waits for it.
#pragma once

namespace pel::sdl {

void startLoadingMixer();
// Waits for that load to end; the host calls it as it ends, so that the
// process never ends while the side thread is in the middle of it.
void finishLoadingMixer();

}  // namespace pel::sdl
