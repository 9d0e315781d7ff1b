#include <cstdio>
#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Main.h"
#include "engine/core/Settings.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "engine/script/Script.h"

int main(int argc, char** argv) {
    const auto started = engine::Runtime::Clock::now();
#if defined(__GLIBC__)
    // Picture-sized blocks (an atlas is 8 to 16 MiB) are mapped on their own, so that freeing one returns it
    // to the system; glibc otherwise raises this threshold at the first such free and keeps later ones.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
    engine::SettingsDefaults defaults;
    defaults.programName = "pomi-kitchen";
    defaults.version = Main::VERSION_NUMBER;

    engine::Settings settings;
    try {
        settings = engine::Settings::parse(argc, argv, defaults);
    } catch (const engine::SettingsError& e) {
        std::fprintf(stderr, "pomi-kitchen: %s\n", e.what());
        return 2;
    }
    if (settings.helpRequested()) {
        std::fputs(engine::Settings::usage(settings.programName()).c_str(), stdout);
        return 0;
    }
    if (settings.versionRequested()) {
        std::printf("%s %s\n", settings.programName().c_str(), settings.version().c_str());
        return 0;
    }

    try {
        engine::Runtime runtime(std::move(settings), started);
        return runtime.run([](engine::Context& context) { context.overlay.addChild(std::make_unique<Main>(context)); });
    } catch (const engine::ScriptError& e) {
        std::fprintf(stderr, "pomi-kitchen: bad script:\n%s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pomi-kitchen: %s\n", e.what());
        return 1;
    }
}
