#include "platform/Resources.h"

#include <filesystem>
#include <system_error>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Scene.h"

#ifndef ENGINE_ASSET_DIR
#define ENGINE_ASSET_DIR "assets"
#endif
#ifndef ENGINE_INSTALLED_ASSETS
#define ENGINE_INSTALLED_ASSETS ""
#endif

namespace Engine {
namespace fs = std::filesystem;
namespace {

// empty until SetAssetFolder names one
std::string& ChosenFolder() {
    static std::string folder;
    return folder;
}

// A program unpacked in one folder carries assets/ beside its executable; one
// installed in a prefix (bin/ and share/) finds them in share/<name>, named
// by ENGINE_INSTALLED_ASSETS relative to bin/; a run from the build tree finds
// neither and uses the source tree's. Found from the executable, never from
// the working directory, so the program runs from anywhere.
const std::string& DefaultFolder() {
    static const std::string folder = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            for (const char* relative : {"assets", ENGINE_INSTALLED_ASSETS}) {
                if (relative[0] == '\0') continue;
                const fs::path candidate = (exe.parent_path() / relative).lexically_normal();
                if (fs::is_directory(candidate, ec)) return candidate.string();
            }
        }
        return std::string(ENGINE_ASSET_DIR);
    }();
    return folder;
}

// A resource path stays inside the asset folder: no absolute paths, no "..".
// Both separators count, so a path written for another system is caught too.
bool InsideAssets(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (fs::path(path).has_root_name()) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string Join(const std::string& relative) { return Resources::AssetFolder() + "/" + relative; }

}  // namespace

const std::string& Resources::AssetFolder() { return ChosenFolder().empty() ? DefaultFolder() : ChosenFolder(); }

void Resources::SetAssetFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    ChosenFolder() = std::move(folder);
}

std::string Resources::Locate(const std::string& relativeFile) {
    if (!InsideAssets(relativeFile)) {
        Log::Line("Resources: refused a path outside the assets folder: " + relativeFile);
        return {};
    }
    std::string full = Join(relativeFile);
    return Files::Exists(full) ? full : std::string();
}

GameObject* Resources::LoadTemplate(Scene& scene, const std::string& path, Transform* parent) {
    if (!InsideAssets(path)) {
        Log::Line("Resources: refused a path outside the assets folder: " + path);
        return nullptr;
    }
    return scene.InstantiateTemplate(path, parent);
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (!InsideAssets(path)) {
        Log::Line("Resources: refused a path outside the assets folder: " + path);
        return std::nullopt;
    }
    for (const char* extension : {".json", ".txt", ""}) {
        const std::string full = Join(path + extension);
        if (!Files::Exists(full)) continue;
        std::string text;
        std::string problem;
        if (Files::ReadText(full, text, MAX_TEXT_BYTES, problem)) return text;
        Log::Line("Resources: " + full + " " + problem);
        return std::nullopt;
    }
    Log::Line("Resources: no text resource \"" + path + "\" in " + AssetFolder());
    return std::nullopt;
}

}  // namespace Engine
