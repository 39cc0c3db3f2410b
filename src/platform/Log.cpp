/*
 * Writes each line to stderr unless quiet, then hands it to the one installed sink.
 */
#include "platform/Log.h"

#include <cstdio>

namespace Engine::Log {
namespace {
std::function<void(std::string_view)> g_sink;
bool g_quiet = false;
}  // namespace

void Line(std::string_view text) {
    if (!g_quiet) {
        // Written by length, since a string_view need not end in a null.
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (g_sink) g_sink(text);
}

void SetSink(std::function<void(std::string_view)> sink) { g_sink = std::move(sink); }
void SetQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace Engine::Log
