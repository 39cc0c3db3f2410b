// Pictures kept on disk: a sound file comes back as stored; a damaged one is
// ignored, repainted and replaced.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/TextureCache.h"
#include "scene/art/Canvas.h"

namespace {

namespace fs = std::filesystem;
using Engine::Texture;

// The cache is static and shared by the process, so each test gives it a folder and takes it away
// again afterwards.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("texture-cache-test-" + std::to_string(::getpid()));
        // Only clears leftovers and does not create the folder; the test with the cache off relies
        // on it being absent.
        fs::remove_all(folder);
        Engine::TextureCache::SetFolder(folder.string());
    }
    void TearDown() override {
        // Comes first so that no pending store writes into the folder during or after its removal.
        Engine::TextureCache::Flush();
        Engine::TextureCache::SetFolder("");
        fs::remove_all(folder);
    }
    static Texture Picture() {
        Texture t;
        t.width = 3;
        t.height = 2;
        // 3 * 2 pixels of 4 bytes make 24. The values run from 0 to 230 in tens, so no two bytes
        // are equal and none overflows.
        for (int i = 0; i < 24; ++i) t.rgba.push_back(static_cast<std::uint8_t>(i * 10));
        return t;
    }
    // the one file in the folder
    fs::path OnlyFile() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        // The check above does not stop the function, so an empty folder must not lead to indexing
        // an empty list.
        return files.empty() ? fs::path() : files[0];
    }
    fs::path folder;
};

TEST_F(TextureCacheTest, AStoredPictureComesBackUnderItsKeyOnly) {
    Texture none;
    EXPECT_FALSE(Engine::TextureCache::Load("a", none));
    Engine::TextureCache::Store("a", Picture());
    Engine::TextureCache::Flush();
    Texture back;
    ASSERT_TRUE(Engine::TextureCache::Load("a", back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, Picture().rgba);
    EXPECT_FALSE(Engine::TextureCache::Load("b", back));
    // another key's file under this key's name (as if the names collided) is no match
    const fs::path fileOfA = OnlyFile();
    // Stored only to learn which file name "b" gets. The loop then puts the bytes of "a" into that
    // file, an intact picture that Load must refuse because it belongs to another key.
    Engine::TextureCache::Store("b", Picture());
    Engine::TextureCache::Flush();
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path() != fileOfA) fs::copy_file(fileOfA, e.path(), fs::copy_options::overwrite_existing);
    EXPECT_FALSE(Engine::TextureCache::Load("b", back));
}

TEST_F(TextureCacheTest, OffWhenNoFolderIsSet) {
    Engine::TextureCache::SetFolder("");
    Engine::TextureCache::Store("a", Picture());
    Engine::TextureCache::Flush();
    Texture back;
    EXPECT_FALSE(Engine::TextureCache::Load("a", back));
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(TextureCacheTest, ADamagedFileIsRepaintedAndReplaced) {
    int painted = 0;
    const auto shade = [&](float u, float v) {
        ++painted;
        return Engine::Color(u, v, 0.5f, 1);
    };
    // Nothing is cached yet, so this paints the picture and stores it, which gives the sound file
    // the damages start from.
    const Engine::TexturePtr first = Brascotto::Art::Paint("Test", 4, 3, shade);
    Engine::TextureCache::Flush();
    const fs::path file = OnlyFile();
    std::vector<std::uint8_t> sound;
    ASSERT_TRUE(Engine::Files::ReadAll(file.string(), sound));

    struct Damage {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> apply;
    };
    // The pixels come last, 4 * 3 * 4 = 48 bytes, so b.back() is a pixel byte and the width is
    // found by counting back from the end: 48 for the pixels and 24 more. The last entry claims a
    // key far longer than the file, which must not be believed.
    const std::vector<Damage> damages = {
        {"empty", [](auto& b) { b.clear(); }},
        {"only the magic", [](auto& b) { b.resize(4); }},
        {"cut in the key", [](auto& b) { b.resize(10); }},
        {"one pixel byte short", [](auto& b) { b.pop_back(); }},
        {"a byte too many", [](auto& b) { b.push_back(0); }},
        {"a pixel changed", [](auto& b) { b.back() ^= 0x40; }},
        {"another magic", [](auto& b) { b[0] ^= 1; }},
        {"a width of zero", [](auto& b) { std::fill(b.end() - 48 - 24, b.end() - 48 - 20, 0); }},
        {"a huge key length", [](auto& b) { b[7] = 0x7f; }},
    };
    for (const Damage& d : damages) {
        std::vector<std::uint8_t> bytes = sound;
        d.apply(bytes);
        ASSERT_TRUE(Engine::Files::WriteAtomic(file.string(), bytes));
        // Counts this round alone.
        painted = 0;
        const Engine::TexturePtr again = Brascotto::Art::Paint("Test", 4, 3, shade);
        // One call for each of the 4 * 3 pixels shows that nothing was taken from the damaged
        // file.
        EXPECT_EQ(painted, 12) << d.what;
        EXPECT_EQ(again->rgba, first->rgba) << d.what;
        EXPECT_EQ(again->width, 4) << d.what;
        // The new file must be on disk before it is read back.
        Engine::TextureCache::Flush();
        std::vector<std::uint8_t> rewritten;
        ASSERT_TRUE(Engine::Files::ReadAll(file.string(), rewritten));
        // Equal to the byte, so the file may depend only on the key and the picture; a time stamp
        // in it would fail here.
        EXPECT_EQ(rewritten, sound) << d.what;
    }
    // and a sound file is taken as it is
    painted = 0;
    // The last round left the file sound, so this call must find it and never run the shader.
    EXPECT_EQ(Brascotto::Art::Paint("Test", 4, 3, shade)->rgba, first->rgba);
    EXPECT_EQ(painted, 0);
}

TEST(TextureCacheFolder, FollowsXdgCacheHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_CACHE_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before the first setenv, which may invalidate what getenv returned. Afterwards the
    // old pointers only tell whether a variable was set at all.
    const std::string keptXdg = oldXdg ? oldXdg : "", keptHome = oldHome ? oldHome : "";
    ::setenv("XDG_CACHE_HOME", "/x/cache", 1);
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(Engine::TextureCache::DefaultFolder("Prog"), "/x/cache/Prog");
    // a relative XDG_CACHE_HOME does not count
    ::setenv("XDG_CACHE_HOME", "cache", 1);
    EXPECT_EQ(Engine::TextureCache::DefaultFolder("Prog"), "/home/u/.cache/Prog");
    ::unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(Engine::TextureCache::DefaultFolder("Prog"), "/home/u/.cache/Prog");
    ::unsetenv("HOME");
    // With neither variable there is nothing to build a path from.
    EXPECT_EQ(Engine::TextureCache::DefaultFolder("Prog"), "");
    // Both variables are unset by now, so one that was missing at the start needs no restoring.
    if (oldXdg) ::setenv("XDG_CACHE_HOME", keptXdg.c_str(), 1);
    if (oldHome) ::setenv("HOME", keptHome.c_str(), 1);
}

}  // namespace
