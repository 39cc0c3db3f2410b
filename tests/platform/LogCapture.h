// Collects log lines (and keeps them off stderr) for the lifetime of the object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace PlatformTest {

class LogCapture {
public:
    LogCapture() {
        // The sink keeps this object's address and copies each line's text into _lines.
        Engine::Log::SetSink([this](std::string_view line) { _lines.emplace_back(line); });
        Engine::Log::SetQuiet(true);
    }
    ~LogCapture() {
        // Resets to no sink and not quiet, whatever was set before, so captures must not overlap.
        Engine::Log::SetSink(nullptr);
        Engine::Log::SetQuiet(false);
    }
    // A copy's destructor would remove the sink while the original still needs it.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    void Clear() { _lines.clear(); }
    bool Contains(std::string_view part) const {
        for (const auto& l : _lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<std::string> _lines;
};

}  // namespace PlatformTest
