// Test natives of the game's JVM checks (class org.pelmora.test.GameNative):
// the host's part of a start (a data folder and a drawing surface) and a
// finger on the main menu.
#include <jni.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "ClotheSelection.h"
#include "MainMenuScene.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/input/TouchDispatcher.h"
#include "pel/platform/SharedView.h"
#include "pel/scene/Director.h"
#include "pel/services/FileUtils.h"
#include "pel/services/Jni.h"
#include "pel/services/Settings.h"
#include "pel/testing/Harness.h"

namespace {

std::unique_ptr<pel::testkit::NullView> g_view;

void frames(int n) {
    for (int i = 0; i < n; ++i) pel::Director::getInstance()->mainLoop(pel::testkit::kFrame);
}

pel::Node* runningLayer() {
    pel::Scene* scene = pel::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren()[0].get();
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_pelmora_test_GameNative_prepare(JNIEnv* env, jclass, jstring dataDir, jint width,
                                                                jint height) {
    std::string dir = pel::jni::toString(env, dataDir).value_or("/tmp/pelmora-jvm-game/");
    pel::FileUtils::getInstance()->createDirectory(dir);
    pel::FileUtils::getInstance()->setWritablePath(dir);
    pel::Settings::resetForPath(pel::FileUtils::getInstance()->getWritablePath());
    g_view = std::make_unique<pel::testkit::NullView>(
        pel::Size(static_cast<float>(width), static_cast<float>(height)));
    pel::setSharedView(g_view.get());
}

JNIEXPORT void JNICALL Java_org_pelmora_test_GameNative_step(JNIEnv*, jclass, jint n) { frames(n); }

JNIEXPORT void JNICALL Java_org_pelmora_test_GameNative_tapMainMenu(JNIEnv* env, jclass, jstring button) {
    auto* menu = dynamic_cast<MainMenuScene*>(runningLayer());
    if (!menu) return;
    std::string which = pel::jni::toString(env, button).value_or("");
    pel::Node* target = nullptr;
    if (which == "play") target = menu->playButton;
    if (which == "feedback") target = menu->feedbackButton;
    // The other buttons are found by their picture's place in the menu.
    if (!target && menu->playButton) {
        auto& items = menu->playButton->getParent()->getChildren();
        if (which == "appofday" && items.size() > 1) target = items[1].get();
        if (which == "parents" && items.size() > 3) target = items[3].get();
    }
    if (!target) return;
    pel::Vec2 p = pel::testkit::Harness::worldOf(target);
    pel::TouchDispatcher* touches = pel::Director::getInstance()->getTouchDispatcher();
    touches->touchesBegan({{0, p}});
    frames(1);
    touches->touchesEnded({{0, p}});
    frames(1);
}

JNIEXPORT void JNICALL Java_org_pelmora_test_GameNative_openScene(JNIEnv* env, jclass, jstring which) {
    if (pel::jni::toString(env, which).value_or("") == "cloth")
        pel::Director::getInstance()->replaceScene(ClotheSelection::scene());
    frames(1);
}

JNIEXPORT jstring JNICALL Java_org_pelmora_test_GameNative_runningLayer(JNIEnv* env, jclass) {
    pel::Node* layer = runningLayer();
    std::string name = layer ? typeid(*layer).name() : "none";
    // Itanium names are "<length><name>" for classes at namespace scope.
    size_t i = 0;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
    return pel::jni::newString(env, name.substr(i).c_str());
}

}  // extern "C"
