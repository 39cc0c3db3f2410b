#include "platform/Settings.h"

#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/JsonBrief.h"
#include "platform/Log.h"
#include "platform/SharedFile.h"
#include "platform/Stash.h"

namespace Engine {
namespace {

struct Store {
    // always a JSON object whose values are ints or strings
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
    // a damaged file could not be moved aside: saving would destroy it
    bool mustNotSave = false;
    // keys set or deleted since the last load or save, and whether DeleteAll
    // came first: what a save lays over what other copies saved meanwhile
    std::set<std::string> changed;
    bool clearedAll = false;
};

Store& TheStore() {
    static Store s;
    return s;
}

Store& Loaded() {
    Store& s = TheStore();
    if (!s.loaded) Settings::Load();
    return s;
}

// The value as an int, or none when it is not an integer or does not fit: 2147483648 gives none,
// and so does 3.0, which JSON parsing keeps as a float. Unsigned comes first because
// is_number_integer is also true for unsigned values.
std::optional<int> AsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    }
    return std::nullopt;
}

// what is wrong with the file's text, or empty when it is a valid store
std::string Problem(const std::string& text, nlohmann::json& parsed) {
    // With exceptions off, bad syntax yields a discarded value instead of a throw.
    parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return "is not valid JSON";
    if (!parsed.is_object()) return std::string("holds a JSON ") + parsed.type_name() + ", not an object";
    for (const auto& [key, value] : parsed.items()) {
        // One unsuitable value, such as true, null or a nested object, rejects the whole file;
        // this is what lets the getters expect only ints and strings.
        if (value.is_string() || AsInt(value)) continue;
        return "has " + JsonBrief(key) + " = " + JsonBrief(value) + ", neither an int nor a string";
    }
    return {};
}

// Leaves the values alone: Load has already emptied them before it gets here.
void MoveAside(Store& s, const std::string& path, const std::string& problem) {
    std::string error;
    const std::string aside = Files::MoveAside(path, error, Settings::CORRUPT_COPIES_KEPT);
    if (aside.empty()) {
        s.mustNotSave = true;
        Log::Line("Settings: " + path + " " + problem + " and could not be moved aside (" + error +
                  "); starting empty and leaving the file alone: settings will not be saved");
        return;
    }
    Log::Line("Settings: " + path + " " + problem + "; kept it as " + aside + " and starting empty");
}

}  // namespace

std::string Settings::FilePath() { return Application::dataPath() + "/settings.json"; }

void Settings::Park(Stash& stash) { stash.Keep(TheStore(), Store{}); }

void Settings::Load() {
    Store& s = TheStore();
    s.values = nlohmann::json::object();
    s.loaded = true;
    s.mustNotSave = false;
    s.changed.clear();
    s.clearedAll = false;

    const std::string path = FilePath();
    // a save killed before its rename leaves its temporary, even on a first run
    Files::RemoveStaleTemporaries(path);
    const SharedFile::Found found = SharedFile::Read(path, Settings::MAX_FILE_BYTES);
    if (found.kind == SharedFile::Found::KIND::MISSING) return;  // first run: an empty store
    if (found.kind == SharedFile::Found::KIND::UNREADABLE) {
        MoveAside(s, path, found.problem);
        return;
    }
    nlohmann::json parsed;
    const std::string problem = Problem(std::string(found.bytes.begin(), found.bytes.end()), parsed);
    if (!problem.empty()) {
        MoveAside(s, path, problem);
        return;
    }
    s.values = std::move(parsed);
}

bool Settings::Save() {
    Store& s = Loaded();
    const std::string path = FilePath();
    if (s.mustNotSave) {
        Log::Line("Settings: not saving over the damaged " + path + ", which could not be moved aside");
        return false;
    }
    // Another copy of the program may have saved since: its values stay, with
    // this copy's changes laid over them (the last change of a key wins). The
    // store keeps its own values: this copy goes on as its player set it (a
    // sound switch another window turned off stays on here, and the next tap
    // on this window's button turns it off), and only Refresh takes theirs.
    auto merged = std::make_shared<nlohmann::json>();
    SharedFile::Save save;
    save.path = path;
    save.maxBytes = MAX_FILE_BYTES;
    save.who = "Settings";
    save.keep = CORRUPT_COPIES_KEPT;
    save.merge = [merged](const std::vector<std::uint8_t>* found, std::string& damage) {
        const Store& s = TheStore();
        nlohmann::json disk;
        if (found) damage = Problem(std::string(found->begin(), found->end()), disk);
        if (!found || !damage.empty() || s.clearedAll) {
            *merged = s.values;
        } else {
            *merged = std::move(disk);
            for (const std::string& key : s.changed) {
                const auto it = s.values.find(key);
                if (it == s.values.end())
                    merged->erase(key);
                else
                    (*merged)[key] = *it;
            }
        }
        // invalid UTF-8 in a value is written as U+FFFD rather than failing the save
        const std::string text = merged->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    save.commit = [] {
        Store& s = TheStore();
        s.changed.clear();
        s.clearedAll = false;
    };
    return SharedFile::Run(std::move(save));
}

void Settings::Refresh() {
    Store& s = Loaded();
    const SharedFile::Found found = SharedFile::Read(FilePath(), MAX_FILE_BYTES);
    nlohmann::json disk;
    if (s.clearedAll || found.kind != SharedFile::Found::KIND::READ ||
        !Problem(std::string(found.bytes.begin(), found.bytes.end()), disk).empty())
        return;
    for (const std::string& key : s.changed) {
        const auto it = s.values.find(key);
        if (it == s.values.end())
            disk.erase(key);
        else
            disk[key] = *it;
    }
    s.values = std::move(disk);
}

int Settings::GetInt(const std::string& key, int defaultValue) {
    const nlohmann::json& values = Loaded().values;
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // A key holding a string also gives the default, just as GetString does for a key holding an
    // int.
    return AsInt(*it).value_or(defaultValue);
}

void Settings::SetInt(const std::string& key, int value) {
    Store& s = Loaded();
    s.values[key] = value;
    s.changed.insert(key);
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json& values = Loaded().values;
    const auto it = values.find(key);
    if (it == values.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Settings::SetString(const std::string& key, const std::string& value) {
    Store& s = Loaded();
    s.values[key] = value;
    s.changed.insert(key);
}

bool Settings::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void Settings::DeleteKey(const std::string& key) {
    Store& s = Loaded();
    s.values.erase(key);
    s.changed.insert(key);
}

void Settings::DeleteAll() {
    Store& s = Loaded();
    s.values = nlohmann::json::object();
    s.changed.clear();
    s.clearedAll = true;
}

}  // namespace Engine
