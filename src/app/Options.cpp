#include "app/Options.h"

#include <CLI/CLI.hpp>

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App app{"Brascotto: cut the pizzas into exactly the pieces each wave asks for."};
    app.set_version_flag("--version", "brascotto 0.1");

    app.add_flag("--headless", out.headless, "Run without a window; every frame is 1/60 s");
    app.add_option("--seconds", out.seconds, "Quit after S seconds of frames (headless: S x 60 frames)")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", out.seed, "Seed of the shared random generator");
    app.add_option("--data-dir", out.dataDir, "Folder for settings and statistics (default: the user's data folder)");
    app.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame before quitting (window only)");
    app.add_option("--width", out.width, "Window width in pixels")->check(CLI::Range(160, 7680));
    app.add_option("--height", out.height, "Window height in pixels")->check(CLI::Range(120, 4320));
    app.add_flag("--fullscreen", out.fullscreen, "Start in full screen");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }
    return std::nullopt;
}
