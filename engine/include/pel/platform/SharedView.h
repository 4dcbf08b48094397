// The drawing surface the platform made for the game ("the shared view"):
// the host creates it before the game starts, the game hands it to the
// director at launch. Not owned here.
#pragma once

namespace pel {

class View;

View* getSharedView();
void setSharedView(View* view);

}  // namespace pel
