// Text resources under assets/ by path: "Language/texts" is assets/Language/texts.json.
//
// The assets folder is the one beside the executable when it exists, else the
// installed one (../share/<name> from the executable's folder), else the
// source tree's (a build-tree run), unless SetAssetFolder named another.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Engine {

class GameObject;
class Scene;
class Transform;

class Resources {
public:
    // texts in every language fit well within this; a larger file is refused unread
    static constexpr std::size_t MAX_TEXT_BYTES = std::size_t{8} << 20;

    // the text of the resource; none (and a log line) when absent, unreadable,
    // larger than MAX_TEXT_BYTES or refused. The path is relative to the assets folder, without extension
    // (".json", then ".txt", then the path as given), and may not leave the
    // folder ("..", absolute paths).
    static std::optional<std::string> LoadText(const std::string& path);
    // A copy of the packaged object template the scene registered under path,
    // made as a child of parent; null when there is none (silently: a caller
    // may probe for it) or when the path is refused by the same rule as LoadText.
    static GameObject* LoadTemplate(Scene& scene, const std::string& path, Transform* parent = nullptr);
    // the full file path of an asset file (with its extension), or empty when absent
    static std::string Locate(const std::string& relativeFile);
    static const std::string& AssetFolder();
    // an empty folder goes back to the default lookup
    static void SetAssetFolder(std::string folder);
};

}  // namespace Engine
