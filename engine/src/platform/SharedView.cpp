#include "pel/platform/SharedView.h"

namespace pel {

namespace {
View* g_shared = nullptr;
}

View* getSharedView() { return g_shared; }
void setSharedView(View* view) { g_shared = view; }

}  // namespace pel
