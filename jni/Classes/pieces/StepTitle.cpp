#include "StepTitle.h"

#include "pel/scene/Director.h"
#include "pel/ui/Label.h"

namespace StepTitle {

pel::Label* create(const char* text) {
    const float scale = pel::Director::getInstance()->getContentScaleFactor();
    pel::Label* label = pel::Label::create(text, "Fonts/GROBOLD.ttf", kFontSize / scale);
    label->setColor(kColour);
    label->setOutline(kOutlineColour, kOutlineWidth / scale);
    return label;
}

}  // namespace StepTitle
