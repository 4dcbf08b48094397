// Test natives of the game's JVM checks (class org.pelmora.test.GameNative):
// the host's part of a start (a data folder and a drawing surface) and a
// finger on the main menu.
#include <jni.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "ClotheSelection.h"
#include "LinkOut.h"
#include "QuiboParentalGateX.h"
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

void tapAt(pel::Vec2 p) {
    pel::TouchDispatcher* touches = pel::Director::getInstance()->getTouchDispatcher();
    touches->touchesBegan({{0, p}});
    frames(1);
    touches->touchesEnded({{0, p}});
    frames(1);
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
    tapAt(pel::testkit::Harness::worldOf(target));
}

JNIEXPORT jboolean JNICALL Java_org_pelmora_test_GameNative_answerGate(JNIEnv*, jclass, jboolean right) {
    QuiboParentalGateX* gate = LinkOut::current();
    if (!gate) return JNI_FALSE;
    frames(100);  // it drops in
    const int answer = right ? gate->expectedAnswer : gate->expectedAnswer + 1;
    if (answer != 0)
        for (char d : std::to_string(answer))
            tapAt(pel::testkit::Harness::worldOf(gate->digitKeys->at<pel::Node>(static_cast<size_t>(d - '0'))));
    tapAt(pel::testkit::Harness::worldOf(gate->commandMenu->getChildren().at(1).get()));  // Done
    return JNI_TRUE;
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
