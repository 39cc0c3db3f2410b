// The command line as ParseOptions reads it: values kept, values refused.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// The outcome of one parse; exit is empty when the parser lets the program go on, and otherwise
// holds the code to stop with.
struct Parsed {
    std::optional<int> exit;
    Options options;
    // what the parser printed on standard error
    std::string message;
};

// Runs ParseOptions on a made-up command line, with the program name put first as argv[0]. The
// pointers in argv are taken only once words is complete, because a growing vector could move its
// strings and leave them dangling.
Parsed Parse(const std::vector<std::string>& args) {
    std::vector<std::string> words{"brascotto"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    Parsed p;
    std::ostringstream err;
    // Standard error is redirected for the length of the call. The old buffer has to be put back
    // before err is destroyed, or std::cerr would go on writing to a dead one.
    std::streambuf* const previous = std::cerr.rdbuf(err.rdbuf());
    p.exit = ParseOptions(static_cast<int>(argv.size()), argv.data(), p.options);
    std::cerr.rdbuf(previous);
    p.message = err.str();
    return p;
}

}  // namespace

// Each refused value stops the program with 2 and a message short enough to read.
TEST(Options, OutOfRangeAndUnknownValuesAreRefusedWithAShortMessage) {
    // Each entry is an option and its value. 31536001 seconds is just past the limit, as 31536000
    // is accepted in the next test. "5s" shows that a number with text after it is refused, and
    // "en-" that a separator needs something behind it.
    const std::vector<std::vector<std::string>> refused{
        {"--seconds", "1e10"}, {"--seconds", "71582800"}, {"--seconds", "31536001"}, {"--seconds", "nan"},
        {"--seconds", "inf"},  {"--seconds", "-inf"},     {"--seconds", "1e308"},    {"--seconds", "0"},
        {"--seconds", "-1"},   {"--seconds", "5s"},       {"--lang", "xx"},          {"--lang", "eng"},
        {"--lang", "en-"},     {"--lang", "123"},         {"--data-dir", ""},        {"--dpi", "0"},
        {"--dpi", "-96"},      {"--dpi", "nan"},          {"--dpi", "9600"},         {"--dpi", "x"},
    };
    for (const auto& args : refused) {
        const Parsed p = Parse(args);
        EXPECT_EQ(p.exit, 2) << args[0] << " " << args[1];
        EXPECT_FALSE(p.message.empty()) << args[0] << " " << args[1];
        EXPECT_LT(p.message.size(), 200u) << p.message;
    }
}

TEST(Options, AcceptedValuesAreKeptAsTheProgramUsesThem) {
    struct Case {
        std::vector<std::string> args;
        std::optional<double> seconds;
        std::string lang;
    };
    // Language codes are cut at the separator and lowered, so zh_CN is kept as zh and EN as en. An
    // option that was not given keeps its default: no seconds, an empty lang.
    const Case cases[] = {
        {{"--seconds", "31536000"}, 31536000.0, ""}, {{"--seconds", "0.5"}, 0.5, ""},
        {{"--lang", "zh_CN"}, std::nullopt, "zh"},   {{"--lang", "pt-BR"}, std::nullopt, "pt"},
        {{"--lang", "EN"}, std::nullopt, "en"},      {{"--lang", "ru"}, std::nullopt, "ru"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        EXPECT_EQ(p.exit, std::nullopt) << c.args[0] << " " << c.args[1] << ": " << p.message;
        EXPECT_EQ(p.options.seconds, c.seconds) << c.args[1];
        EXPECT_EQ(p.options.lang, c.lang) << c.args[1];
    }
    for (const char* code : {"en", "ru", "es", "fr", "de", "nl", "it", "zh", "pt"})
        EXPECT_EQ(Parse({"--lang", code}).options.lang, code);
    EXPECT_EQ(Parse({"--data-dir", "/tmp/x"}).options.dataDir, "/tmp/x");
    // a phone's density: three device pixels to the CSS pixel; none leaves the backend's own
    EXPECT_EQ(Parse({"--dpi", "288"}).options.dpi, 288.0f);
    EXPECT_EQ(Parse({}).options.dpi, std::nullopt);
}
