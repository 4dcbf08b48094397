// MessageBoxDisplay through SDL's simple message box.
#include <SDL.h>

#include "SdlBackends.h"
#include "pel/services/MessageBoxDisplay.h"

namespace pel::sdl {

namespace {

class SdlMessageBoxDisplay : public MessageBoxDisplay {
public:
    void show(const std::string& title, const std::string& message) override {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr);
    }
};

}  // namespace

std::unique_ptr<MessageBoxDisplay> makeMessageBoxDisplay() { return std::make_unique<SdlMessageBoxDisplay>(); }

}  // namespace pel::sdl
