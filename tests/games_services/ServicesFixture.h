// Test helpers for the games services: a private data folder with an empty
// settings store, the log captured, the static wrapper and reporter back to a
// fresh process, a headless scene, and a client that records what it is sent.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games_services/GPGInterface.h"
#include "games_services/GamesServicesClient.h"
#include "games_services/LocalGamesClient.h"
#include "games_services/ScoreReporter.h"
#include "platform/Application.h"
#include "platform/FrontDoor.h"
#include "platform/LogCapture.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/TempFolder.h"
#include "platform/headless/HeadlessHost.h"
#include "rules/PersistentStats.h"

namespace ServicesTest {

using Brascotto::ScoreReporter;
using Kestravel::GPG::GamesServicesClient;
using Kestravel::GPG::GPGInterface;
using Kestravel::GPG::LocalGamesClient;

// A client that answers a sign-in when told to and writes down every call.
class RecordingClient : public GamesServicesClient {
public:
    struct Sent {
        std::string id;
        long long amount;
        bool operator==(const Sent&) const = default;
    };
    int initializeCalls = 0;
    bool signedIn = false;
    std::vector<Callback> pendingSignIns;
    std::vector<Sent> increments;
    std::vector<Sent> scores;
    int achievementScreens = 0;
    int leaderboardScreens = 0;
    int signOuts = 0;

    RecordingClient() { Engine::FrontDoor<GamesServicesClient>::Register(this); }
    ~RecordingClient() override { Engine::FrontDoor<GamesServicesClient>::Release(this); }

    void Initialize() override { ++initializeCalls; }
    bool IsSignedIn() const override { return signedIn; }
    void SignIn(Callback callback) override { pendingSignIns.push_back(std::move(callback)); }
    void SignOut() override {
        ++signOuts;
        signedIn = false;
    }
    void ReportScore(std::int64_t score, const std::string& id, Callback) override { scores.push_back({id, score}); }
    void IncrementAchievement(const std::string& id, int steps, Callback) override {
        increments.push_back({id, steps});
    }
    void ShowAchievements() override { ++achievementScreens; }
    void ShowLeaderboards() override { ++leaderboardScreens; }

    // the service's answer to every open sign-in
    void Answer(bool success) {
        signedIn = success;
        auto open = std::move(pendingSignIns);
        pendingSignIns.clear();
        for (auto& cb : open) cb(success);
    }
};

class ServicesFixture : public ::testing::Test {
protected:
    PlatformTest::TempFolder data{"services"};
    PlatformTest::LogCapture log;
    std::string previousDataPath;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Engine::HeadlessHost> host;
    // the answers ScoreReporter::OnAuthenticated gave, in order
    std::vector<bool> answers;

    void SetUp() override {
        previousDataPath = Engine::Application::dataPath();
        Engine::Application::SetDataPath(data.path().string());
        Engine::Settings::Load();
        Engine::Settings::DeleteAll();
        ResetStatics();
        Brascotto::ScoreReporter::OnAuthenticated.Add([this](bool success) { answers.push_back(success); });
        scene = std::make_unique<Engine::Scene>();
        host = std::make_unique<Engine::HeadlessHost>(*scene);
    }
    void TearDown() override {
        // the scene goes first: its client writes its record on the way out
        host.reset();
        scene.reset();
        ResetStatics();
        Engine::Application::SetDataPath(previousDataPath);
        Engine::Settings::Load();
    }
    static void ResetStatics() {
        Brascotto::ScoreReporter::ResetAll();
        GPGInterface::ResetAll();
        Brascotto::PersistentStats::ResetAll();
    }

    // a local client on its own object, awake at once
    LocalGamesClient& AddLocalClient(int signInFrames = 3) {
        scene->BeginBuild();
        auto& client = scene->CreateObject("GamesClient").AddComponent<LocalGamesClient>();
        client.SignInFrames = signInFrames;
        scene->EndBuild();
        return client;
    }
    // runs frames until the reporter has answered, at most limit; true when it did
    bool RunUntilAnswered(std::size_t count, int limit = 30) {
        return host->RunUntil([&] { return answers.size() >= count; }, limit);
    }
    std::string RecordPath() const { return data / "games_services.json"; }
};

}  // namespace ServicesTest
