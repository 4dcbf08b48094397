// pelmora-host: the game without a Java VM. It does what the Java launch
// does - set up the host, call the game's renderer-initialisation entry with
// the frame size, run the loop - with every bridge answering as it does
// without a VM.
#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameHooks.h"
#include "Host.h"
#include "HostOptions.h"
#include "pel/base/Log.h"
#include "pel/platform/Application.h"

// The game's entry, as Java would call it; weak so the host also links
// against a game that does not have it yet.
extern "C" void Java_org_pelmora_engine_PelRenderer_nativeInit(JNIEnv*, jclass, jint, jint) __attribute__((weak));

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    pel::host::ParseResult parsed = pel::host::parseOptions(args);
    if (parsed.options.help) {
        std::fputs(pel::host::helpText(), stdout);
        return 0;
    }
    if (!parsed.errors.empty()) {
        for (const std::string& e : parsed.errors) std::fprintf(stderr, "pelmora: %s\n", e.c_str());
        std::fprintf(stderr, "%s\n", pel::host::usageLine().c_str());
        return 2;
    }

    pel::host::Host host;
    if (!host.setup(parsed.options, pel::host::gameHooks())) return 1;
    pel::Size frame = host.frameSize();
    if (Java_org_pelmora_engine_PelRenderer_nativeInit) {
        Java_org_pelmora_engine_PelRenderer_nativeInit(nullptr, nullptr, jint(frame.width), jint(frame.height));
    } else if (pel::Application* app = pel::Application::getInstance()) {
        if (!app->run()) return 1;
    } else {
        pel::log("host: this build has no game entry; showing an empty frame");
    }
    host.run();
    pel::log("host: %ld frames run", host.framesRun());
    const int status = host.exitStatus();
    host.shutdownAtExit();
    return status;
}
