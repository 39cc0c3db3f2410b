/*
 * Turns the command line into an Options struct with CLI11 and refuses bad values with a message.
 * ParseOptions binds the options to fields of the struct and gives some of them checks, which
 * return an empty string to accept a value or the reason to refuse it. LanguageCode and
 * KnownLanguage serve the check of --lang, and Quoted puts the refused value into messages. Once
 * the whole line is parsed, a last pass refuses options that clash with --replay. An empty result
 * lets the program go on; otherwise it is the exit code.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/Crowd.h"
#include "localization/Texts.h"

namespace {

// "fr", "pt-BR", "zh_Hans": two or three letters, then an optional region or
// script that the language setting does not use; the result is the letters in lower case
std::string LanguageCode(const std::string& value) {
    // n counts the leading letters: "pt-BR" stops at 2, "english" runs to 7 and fails the length
    // test below. The casts to unsigned char matter because isalpha and its kin are undefined for
    // a negative char, which a byte of UTF-8 can be.
    std::size_t n = 0;
    while (n < value.size() && std::isalpha(static_cast<unsigned char>(value[n]))) ++n;
    if (n < 2 || n > 3) return {};
    if (n < value.size()) {
        // A separator needs something after it, so "pt-" is refused. The rest may hold letters and
        // digits only: "zh_Hans" passes, while "zh-Hans-CN" fails at its second hyphen.
        if ((value[n] != '-' && value[n] != '_') || n + 1 == value.size()) return {};
        for (std::size_t i = n + 1; i < value.size(); ++i)
            if (!std::isalnum(static_cast<unsigned char>(value[i]))) return {};
    }
    std::string code = value.substr(0, n);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

// one of the languages the texts know: every other code reads as English
bool KnownLanguage(const std::string& code) {
    using Kestravel::Language::Texts;
    // English needs its own test, since LanguageFromCode gives ENGLISH both for "en" and for a
    // code it does not know.
    return code == "en" || Texts::LanguageFromCode(code) != Texts::LANGUAGE::ENGLISH;
}

// A value quoted in a message, cut short: a bad value may be any length.
std::string Quoted(const std::string& value) {
    // Counted in bytes: a value of 24 is shown whole, one of 25 is cut to 24 and gets the dots.
    constexpr std::size_t Shown = 24;
    return "\"" + (value.size() > Shown ? value.substr(0, Shown) + "..." : value) + "\"";
}

}  // namespace

// Values go into out while CLI11 works through the options, so when an exit code comes back, out
// may hold only some of them.
std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App app{"Brascotto: cut the pizzas into exactly the pieces each wave asks for."};
    app.set_version_flag("--version", "brascotto 0.1");

    // These calls only bind references to the fields of out; nothing is written before app.parse.
    // A field whose option is not given keeps the default from Options.h.
    app.add_flag("--headless", out.headless, "Run without a window; every frame is 1/60 s");
    app.add_option("--seconds", out.seconds, "Quit after S seconds of frames (headless: S x 60 frames), at most a year")
        ->check(CLI::Validator(
            [](std::string& value) {
                char* end = nullptr;
                // strtod leaves end at the first character it could not read, so "10s" is refused
                // for its "s", and "inf" fails the upper bound. The longest run, 31,536,000 s at
                // 60 frames a second, makes 1,892,160,000 frames, still below the 2,147,483,647 of
                // a 32-bit int.
                const double s = std::strtod(value.c_str(), &end);
                // NaN fails both comparisons; a year of frames still fits the frame counter
                if (value.empty() || *end != '\0' || !(s > 0 && s <= Options::MAX_SECONDS))
                    return "not a number of seconds above 0 and at most " +
                           std::to_string(static_cast<long>(Options::MAX_SECONDS)) + " (a year): " + Quoted(value);
                return std::string();
            },
            "S"));
    app.add_option("--seed", out.seed, "Seed of the shared random generator");
    // With the empty name refused, an empty dataDir after parsing means that the option was not
    // given.
    app.add_option("--data-dir", out.dataDir, "Folder for settings and statistics (default: the user's data folder)")
        ->check(CLI::Validator(
            [](const std::string& value) {
                // empty would fall back to the player's own folder, which the option is there to avoid
                return value.empty() ? std::string("an empty folder name; leave the option out for the default")
                                     : std::string();
            },
            "DIR"));
    app.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame before quitting (window only)");
    app.add_option("--frame-file", out.frameFile,
                   "Keep the number of frames drawn so far in FILE, for scripts that drive the window (window only)");
    app.add_option("--width", out.width, "Window width in pixels (headless: the screen's)")
        ->check(CLI::Range(160, 7680));
    app.add_option("--height", out.height, "Window height in pixels (headless: the screen's)")
        ->check(CLI::Range(120, 4320));
    app.add_flag("--fullscreen", out.fullscreen, "Start in full screen");
    app.add_option("--dpi", out.dpi,
                   "The screen's dots per inch, which size the buttons for a finger with --touch "
                   "(96 makes a pixel a CSS pixel; default: the window system's, headless 96)")
        ->check(CLI::Validator(
            [](std::string& value) {
                // Read the same way as --seconds, but here both bounds, 24 and 2400, are
                // themselves allowed.
                char* end = nullptr;
                const double d = std::strtod(value.c_str(), &end);
                // NaN fails both comparisons
                if (value.empty() || *end != '\0' || !(d >= 24 && d <= 2400))
                    return "not a density from 24 to 2400 dots per inch: " + Quoted(value);
                return std::string();
            },
            "D"));
    // This is a transform and not a check because CLI11 drops whatever a check does to the value,
    // while a transform's change reaches the field.
    app.add_option("--lang", out.lang,
                   "Language overriding the system's: en ru es fr de nl it zh pt (a region may follow: pt-BR, zh_CN)")
        ->transform(CLI::Validator(
            [](std::string& value) {
                const std::string code = LanguageCode(value);
                if (code.empty())
                    return "not a language code (two or three letters, as in en or pt-BR): " + Quoted(value);
                // Tested after the form, so "english" is told that it is no language code, and a
                // well-formed code without texts gets the list of languages.
                if (!KnownLanguage(code))
                    return "not one of the game's languages (en ru es fr de nl it zh pt): " + Quoted(value);
                // The field receives the bare code: "zh_CN" is stored as "zh".
                value = code;
                return std::string();
            },
            "CODE"));
    app.add_flag("--touch", out.touch, "Report a phone and read touches instead of the mouse");
    app.add_flag("--gles", out.gles, "Window: use an OpenGL ES 3.0 context, as phones do");
    app.add_flag("--bench", out.bench, "Draw the rendering benchmark scene and print frame timings");
    app.add_flag("--fixed-step", out.fixedStep,
                 "Window: every frame moves the game on by exactly 1/60 s, unpaced and unsynced, so a seeded "
                 "run draws the same frames every time as fast as the machine can (--seconds S: S x 60 frames); "
                 "the figures at exit are split by screen");
    app.add_flag("--demo", out.demo, "Show the engine's demo scene instead of the game");
    app.add_flag("--showcase", out.showcase, "Show the framework's parts the game does not use, each working");
    app.add_flag(
        "--autoplay", out.autoplay,
        "Let the built-in player tap through the menus and play, with synthetic mouse strokes (a finger with --touch)");
    app.add_flag("--summary", out.summary, "Print one line of JSON with the game's figures when quitting");
    // The range applies only to a number given on the command line; the default 0, which turns the
    // mode off, never passes through it.
    app.add_option("--crowd", out.crowd,
                   "Measure: the game keeps N pizzas in the air and loses no lives; the figures at exit "
                   "say how many were up on average")
        ->check(CLI::Range(Brascotto::Crowd::MIN, Brascotto::Crowd::MAX));
    // Both names set the same field, so the clash test for --replay covers either spelling.
    app.add_option("--script,--input-script", out.inputScript,
                   "Replay the timed input of FILE (taps, strokes, keys), frame by frame")
        ->check(CLI::ExistingFile);
    app.add_option("--screens", out.screens,
                   "Window: write a PNG of every screen the game shows into DIR, and log each screen's name")
        ->check(CLI::ExistingDirectory);

    app.add_option("--replay", out.replay,
                   "Play the recorded session of FILE again: in a window at its pace, or with --headless as "
                   "fast as possible (exit code 3 for a file that is not a sound recording, 4 for another version's)");
    app.add_option("--record", out.record, "Write the session's recording to FILE when quitting");
    app.add_option("--games-server", out.gamesServer,
                   "Use the scores service at URL (http://host:port) for sign-in, achievements and the shared "
                   "leaderboard, and sign in at start; kept in the settings, \"none\" goes back to the local client")
        ->check([](const std::string& url) -> std::string {
            // rfind with position 0 can match only at the very start, which makes it a prefix
            // test. It is case-sensitive, and an empty value is refused too.
            if (url == "none" || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return "";
            return "an address beginning with http:// or https://, or none";
        });

    // CLI11 reports help and version as exceptions derived from ParseError, so their handlers must
    // come before the general one, or --help would end with 2. app.exit prints the text or the
    // error message; for real errors its own return value is dropped in favour of 2.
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
    // a replay's seed, input, language and platform are the recording's
    if (!out.replay.empty()) {
        // Checked after parsing, so the order on the command line does not matter. The seed is
        // tested with has_value because 0 is a seed like any other. Options such as --headless,
        // --seconds and --data-dir are not listed and may go with a replay.
        const std::pair<bool, const char*> clashes[] = {
            {out.seed.has_value(), "--seed"},
            {out.autoplay, "--autoplay"},
            {!out.inputScript.empty(), "--script"},
            {out.crowd > 0, "--crowd"},
            {!out.lang.empty(), "--lang"},
            {out.touch, "--touch"},
            {!out.record.empty(), "--record"},
            {out.bench || out.demo || out.showcase, "--bench, --demo or --showcase"}};
        // Stops at the first clash in the table's order: with --seed and --touch both given, only
        // --seed is named.
        for (const auto& [given, name] : clashes)
            if (given) {
                std::fprintf(stderr, "brascotto: --replay takes the recording's own; it cannot be combined with %s\n",
                             name);
                return 2;
            }
    }
    return std::nullopt;
}
