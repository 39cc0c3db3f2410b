#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace Files = Engine::Files;
using Engine::Resources;
using PlatformTest::LogCapture;
using PlatformTest::TempFolder;

namespace {

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    return out;
}

}  // namespace

TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    TempFolder folder("files");
    const std::string path = folder / "data.bin";
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("old contents")));
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    ASSERT_TRUE(Files::WriteAtomic(path, bytes));

    std::vector<std::uint8_t> read;
    ASSERT_TRUE(Files::ReadAll(path, read));
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"data.bin"});

    ASSERT_TRUE(Files::WriteAtomic(path, std::string()));
    std::string text = "x";
    EXPECT_TRUE(Files::ReadText(path, text));
    EXPECT_EQ(text, "");
}

TEST(Files, FailedAtomicWriteRemovesItsTemporary) {
    TempFolder folder("files");
    // renaming a file over a non-empty folder fails after the temporary was written
    const std::string path = folder / "taken";
    ASSERT_TRUE(Files::MakeFolder(path + "/inner"));
    EXPECT_FALSE(Files::WriteAtomic(path, std::string("data")));
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"taken"});
    EXPECT_TRUE(std::filesystem::is_directory(path + "/inner"));

    EXPECT_FALSE(Files::WriteAtomic(folder / "no/such/folder/file", std::string("data")));
}

TEST(Files, ReadsFailOnMissingFilesAndFolders) {
    TempFolder folder("files");
    std::vector<std::uint8_t> bytes{9};
    EXPECT_FALSE(Files::ReadAll(folder / "missing", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(Files::ReadAll(folder.path().string(), bytes));
    EXPECT_FALSE(Files::Exists(folder / "missing"));
    EXPECT_FALSE(Files::Exists(folder.path().string()));
    EXPECT_TRUE(Files::MakeFolder(folder / "x/y/z"));
    EXPECT_TRUE(Files::MakeFolder(folder / "x/y/z"));
}

// each damaged copy gets a name of its own; an earlier one is never replaced
TEST(Files, MoveAsideTakesTheFirstFreeCorruptName) {
    TempFolder folder("files");
    const std::string path = folder / "data.bin";
    const char* const expected[] = {".corrupt", ".corrupt-1", ".corrupt-2"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Files::WriteAtomic(path, std::string(1, static_cast<char>('a' + i))));
        std::string error;
        EXPECT_EQ(Files::MoveAside(path, error), path + expected[i]);
        EXPECT_FALSE(Files::Exists(path));
    }
    for (int i = 0; i < 3; ++i) {
        std::string text;
        ASSERT_TRUE(Files::ReadText(path + expected[i], text));
        EXPECT_EQ(text, std::string(1, static_cast<char>('a' + i)));
    }

    std::string error;
    EXPECT_EQ(Files::MoveAside(folder / "missing", error), "");
    EXPECT_FALSE(error.empty());
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::MakeFolder(assets / "Language");
        Resources::SetAssetFolder(assets.path().string());
    }
    void TearDown() override { Resources::SetAssetFolder(""); }
    TempFolder assets{"assets"};
};

TEST_F(ResourcesTest, TextIsFoundByPathTryingJsonThenTxtThenAsGiven) {
    ASSERT_TRUE(Files::WriteAtomic(assets / "Language/texts.json", std::string("{\"json\":1}")));
    ASSERT_TRUE(Files::WriteAtomic(assets / "Language/texts.txt", std::string("txt")));
    ASSERT_TRUE(Files::WriteAtomic(assets / "plain.dat", std::string("dat")));
    EXPECT_EQ(Resources::LoadText("Language/texts"), "{\"json\":1}");
    std::filesystem::remove(assets / "Language/texts.json");
    EXPECT_EQ(Resources::LoadText("Language/texts"), "txt");
    EXPECT_EQ(Resources::LoadText("plain.dat"), "dat");
    EXPECT_EQ(Resources::Locate("plain.dat"), assets / "plain.dat");
    EXPECT_EQ(Resources::Locate("plain"), "");

    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Language/missing"));
    EXPECT_TRUE(log.Contains("Language/missing"));
}

TEST_F(ResourcesTest, PathsLeavingTheAssetFolderAreRefused) {
    // a file just outside the asset folder that a traversal would reach
    ASSERT_TRUE(Files::WriteAtomic(assets.path().parent_path() / (assets.path().filename().string() + "-secret.json"),
                                   std::string("secret")));
    const std::string outside = "../" + assets.path().filename().string() + "-secret";
    const std::vector<std::string> refused{outside, "Language/../../x", "..", "../", "/etc/passwd", "..\\x", "a/..\\..\\b", ""};
    for (const std::string& path : refused) {
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_TRUE(log.Contains("refused")) << path;
        EXPECT_EQ(Resources::Locate(path + ".json"), "") << path;
    }
    std::filesystem::remove(assets.path().parent_path() / (assets.path().filename().string() + "-secret.json"));
}

TEST(ResourcesTemplates, TemplatesComeFromTheSceneRegistryAndPathsLeavingTheAssetsAreRefused) {
    Engine::Scene scene;
    const auto builder = [](Engine::Scene& s, Engine::Transform* parent) -> Engine::GameObject& {
        return s.CreateObject("made", parent);
    };
    scene.RegisterTemplate("Shelf/Jar001", builder);
    Engine::GameObject* made = Resources::LoadTemplate(scene, "Shelf/Jar001");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "made");
    {
        LogCapture log;
        EXPECT_EQ(Resources::LoadTemplate(scene, "Shelf/Jar002"), nullptr);
        EXPECT_TRUE(log.lines().empty()) << "a missing template is an answer, not a problem";
    }
    // registered under refused names, so only the path rule can stop them
    for (const std::string path : {"../Shelf/Jar001", "Shelf/../../Jar001", "/Shelf/Jar001", "..\\Jar001", ""}) {
        scene.RegisterTemplate(path, builder);
        LogCapture log;
        EXPECT_EQ(Resources::LoadTemplate(scene, path), nullptr) << path;
        EXPECT_TRUE(log.Contains("refused")) << path;
    }
}
