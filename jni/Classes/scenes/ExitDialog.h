// "Do you want to quit ?": yes ends the game, no closes the box and calls the
// caller back. The caller switches its own touches off while the box is up.
#pragma once

#include <string>

#include "pel/base/RefPtr.h"
#include "pel/scene/Scene.h"

class ExitDialog : public pel::LayerColor {
public:
    static ExitDialog* create(pel::Ref* target, const char* text, pel::SEL_CallFuncO callback);

    void destroySelf(pel::Ref* sender);  // yes
    void closeDialog();                  // no
    void quitGame();
    void removeExitDialog();

private:
    ExitDialog() = default;
    bool initDialog(pel::Ref* target, const char* text, pel::SEL_CallFuncO callback);
    void noTapped(pel::Ref*) { closeDialog(); }

    pel::WeakPtr<pel::Ref> target_;
    pel::SEL_CallFuncO callback_ = nullptr;
    std::string text_;  // kept, not shown
    pel::Size winSize_;
};
