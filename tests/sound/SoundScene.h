// Test helpers for sound: a private data folder for the stored settings, and
// a sound manager with named silent clips ("clip0", "clip1", ...).
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "sound/SoundManager.h"

namespace SoundTest {

// a fresh, empty data folder for the lifetime of the object; the store is loaded from it
struct TempDataDir {
    std::filesystem::path path;
    std::string previous;
    TempDataDir() : previous(Engine::Application::dataPath()) {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("brascotto-sound-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
        Engine::Application::SetDataPath(path.string());
        Engine::Settings::Load();
        Engine::Settings::DeleteAll();
        Engine::Audio::ResetCounts();
    }
    ~TempDataDir() {
        Engine::Application::SetDataPath(previous);
        Engine::Settings::Load();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

inline std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(clip->sampleRate)), 0);
    return clip;
}

// a manager on its own object with count clips named clip0..clipN-1, each `seconds` long
inline Kestravel::Core::SoundManager& AddSoundManager(Engine::Scene& scene, int count, float seconds) {
    scene.BeginBuild();
    auto& go = scene.CreateObject("Sound");
    auto& manager = go.AddComponent<Kestravel::Core::SoundManager>();
    for (int i = 0; i < count; ++i) manager._clips.push_back(Clip("clip" + std::to_string(i), seconds));
    scene.EndBuild();
    return manager;
}

}  // namespace SoundTest
