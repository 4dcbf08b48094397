#include "AutoplayDriver.h"

#include <string>

#include "Autoplay.h"
#include "InputScript.h"
#include "WindowMapping.h"
#include "pel/base/Log.h"
#include "pel/services/FileUtils.h"

namespace pel::host {

namespace {

class AutoplayDriver : public Host::Driver {
public:
    explicit AutoplayDriver(const Options& o)
        : shotsDir_(o.shotsDir.empty() ? FileUtils::getInstance()->getWritablePath() + "autoplay" : o.shotsDir),
          play_(o.autoplayRounds, autoplay::Io{[this](autoplay::Finger f, Vec2 world) { touch(f, world); },
                                               [this](const std::string& name) { shot(name); },
                                               [this] { backKey(); }}) {
        if (!FileUtils::getInstance()->createDirectory(shotsDir_))
            log("autoplay: cannot make the screenshot folder %s", shotsDir_.c_str());
        log("autoplay: %d round(s), screenshots in %s", play_.rounds(), shotsDir_.c_str());
    }

    // While a simulated ad covers the game, the player waits for it to go.
    void beforeFrame(Host& host) override {
        host_ = &host;
        const bool ad = host.adScreen().isOpen();
        if (ad && !adWasOpen_) play_.interrupted();
        adWasOpen_ = ad;
        if (!ad) play_.beforeFrame();
    }
    bool afterFrame(Host& host) override {
        host_ = &host;
        if (host.adScreen().isOpen()) {
            if (!adWasOpen_) play_.interrupted();
            adWasOpen_ = true;
            return true;
        }
        return play_.afterFrame();
    }
    std::string where() const override {
        return play_.step().empty() ? "between scenes" : play_.step() + " of round " + std::to_string(play_.round());
    }
    int exitStatus() const override {
        if (play_.finished()) return kAutoplayDone;
        if (play_.stuck()) {
            log("autoplay: failed: %s", play_.failure().c_str());
            return kAutoplayStuck;
        }
        log("autoplay: the game ended at step \"%s\" of round %d before the last round was played",
            play_.step().c_str(), play_.round());
        return kAutoplayCutShort;
    }

private:
    void touch(autoplay::Finger f, Vec2 world) {
        if (!host_) return;
        InputEvent e;
        e.kind = f == autoplay::Finger::Down ? InputEvent::Kind::Down
                 : f == autoplay::Finger::Move ? InputEvent::Kind::Move
                                                : InputEvent::Kind::Up;
        // The flip between world points and frame pixels is its own inverse.
        const Vec2 p = framePixelsToWorld(world, host_->frameSize());
        e.x = p.x;
        e.y = p.y;
        host_->deliver(e);
    }
    void backKey() {
        if (!host_) return;
        InputEvent e;
        e.kind = InputEvent::Kind::Back;
        host_->deliver(e);
    }
    void shot(const std::string& name) {
        if (!host_) return;
        const std::string path = shotsDir_ + (shotsDir_.back() == '/' ? "" : "/") + name + ".png";
        if (!host_->captureFrameTo(path)) return;
        log("autoplay: screenshot %s", path.c_str());
        host_->reportLayout();
    }

    std::string shotsDir_;
    Host* host_ = nullptr;
    bool adWasOpen_ = false;
    autoplay::Autoplay play_;
};

}  // namespace

std::unique_ptr<Host::Driver> makeAutoplayDriver(const Options& options) {
    return std::make_unique<AutoplayDriver>(options);
}

}  // namespace pel::host
