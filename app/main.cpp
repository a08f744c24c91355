// Tumblewick: entry point. SDL_main.h turns this main into the entry SDL calls on platforms that
// start the program themselves (Android); on the desktop it changes nothing.

#include <SDL_main.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tumblewick: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::fputs(app::VersionText().c_str(), stdout);
        return 0;
    }
    return app::RunApp(parsed.options);
}
