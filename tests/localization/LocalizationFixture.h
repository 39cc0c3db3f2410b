// Test helpers for the texts: a private data folder (stored settings), a
// private asset folder to write texts files into, the log captured, the
// system language chosen per test, and the static texts state reset before
// and after.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "localization/JsonTexts.h"
#include "localization/Texts.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/LogCapture.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/TempFolder.h"
#include "platform/headless/HeadlessHost.h"

namespace LocalizationTest {

using Kestravel::Language::JsonTexts;
using Kestravel::Language::Texts;
using LANGUAGE = Texts::LANGUAGE;
using TEXTS = Texts::TEXTS;
using Json = nlohmann::json;

// a text entry whose every language reads "<prefix>-<key>" (e.g. "start-de"),
// every font number `font`, every size `size` and every line spacing `spacing`
inline Json Entry(int id, const std::string& prefix, int font = 0, float size = 0.5f, float spacing = 1.25f) {
    Json text = Json::object(), fonts = Json::object(), sizes = Json::object(), spacings = Json::object();
    for (const char* key : JsonTexts::LanguageKeys) {
        text[key] = prefix + "-" + key;
        fonts[key] = font;
        sizes[key] = size;
        spacings[key] = spacing;
    }
    return Json{{"id", id}, {"text", text}, {"font", fonts}, {"size", sizes}, {"linespacing", spacings}};
}

// a flags object with the named languages (file keys) true and the rest false
inline Json Supported(const std::vector<std::string>& keys) {
    Json flags = Json::object();
    for (const char* key : {"ch", "de", "en", "es", "fr", "it", "nl", "prt", "ru"}) flags[key] = false;
    for (const auto& key : keys) flags[key] = true;
    return flags;
}

inline Json AllSupported() { return Supported({"ch", "de", "en", "es", "fr", "it", "nl", "prt", "ru"}); }

inline Json File(const Json& supported, const std::vector<Json>& entries) {
    return Json{{"supportedLanguages", supported}, {"texts", entries}};
}

class LocalizationFixture : public ::testing::Test {
protected:
    PlatformTest::TempFolder data{"texts-data"};
    PlatformTest::TempFolder assets{"texts-assets"};
    PlatformTest::LogCapture log;
    Engine::Scene scene;
    Engine::HeadlessHost host{scene};

    void SetUp() override {
        _previousDataPath = Engine::Application::dataPath();
        _previousAssets = Engine::Resources::AssetFolder();
        _previousLanguage = Engine::Application::systemLanguage();
        Engine::Application::SetDataPath(data.path().string());
        Engine::Settings::Load();
        Engine::Resources::SetAssetFolder(assets.path().string());
        Engine::Application::SetSystemLanguage("en");
        Texts::ResetForTests();
    }
    void TearDown() override {
        Texts::ResetForTests();
        Engine::Application::SetSystemLanguage(_previousLanguage);
        Engine::Resources::SetAssetFolder(_previousAssets);
        Engine::Application::SetDataPath(_previousDataPath);
        Engine::Settings::Load();
    }

    // writes assets/Language/texts.json in the private asset folder
    void WriteTexts(const std::string& text) {
        const std::string folder = assets / "Language";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(Engine::Files::WriteAtomic(folder + "/texts.json", text));
    }
    void WriteTexts(const Json& file) { WriteTexts(file.dump()); }
    // a Texts component on its own object; it wakes (and loads) at once
    Texts& AddTexts(std::vector<Engine::FontPtr> fonts = {}) {
        scene.BeginBuild();
        Texts& texts = scene.CreateObject("Texts").AddComponent<Texts>();
        texts.Fonts = std::move(fonts);
        scene.EndBuild();
        return texts;
    }
    // writes the file and loads it through a Texts component
    Texts& Load(const Json& file, std::vector<Engine::FontPtr> fonts = {}) {
        WriteTexts(file);
        return AddTexts(std::move(fonts));
    }
    void RemoveTexts() { std::filesystem::remove(assets / "Language/texts.json"); }

private:
    std::string _previousDataPath;
    std::string _previousAssets;
    std::string _previousLanguage;
};

}  // namespace LocalizationTest
