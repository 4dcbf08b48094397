// SDL_mixer is not linked: the sound backend opens it when the audio device
// first opens. A host that will play sound soon calls this once at its
// start: the library (and the many it links) then loads on a side thread
// while the host goes on, and the device opens
// at the start of the first frame after that load (AudioEngine::openWhenLoaded),
// so that no frame waits for it.
#pragma once

namespace pel::sdl {

void startLoadingMixer();
// The same, with the load itself left to a later startLoadingMixer(): until
// then the device waits as it waits for the load. For a host whose start
// opens libraries or looks up symbols in them (a Java VM binding the natives
// it calls): a load holds the dynamic loader's lock, and each of those would
// wait for the whole of it.
void loadMixerAside();
// Waits for that load to end; the host calls it as it ends, so that the
// process never ends while the side thread is in the middle of it.
void finishLoadingMixer();

}  // namespace pel::sdl
