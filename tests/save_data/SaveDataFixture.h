// A fresh data folder per test, the class-level record forgotten before and
// after, and a byte assembler that writes the save format independently of
// the engine's writer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "save_data/PersistenceManager.h"
#include "save_data/SyncDataBase.h"

namespace SaveDataTest {

using Bytes = std::vector<std::uint8_t>;

struct Assembler {
    Bytes bytes;
    Assembler& I32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(u >> shift));
        return *this;
    }
    Assembler& Str(const std::string& s) { return Length(s.size()).Raw(Bytes(s.begin(), s.end())); }
    // the length prefix alone: 7 bits a byte, low bits first, high bit = more follows
    Assembler& Length(std::uint64_t n) {
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n != 0) b |= 0x80;
            bytes.push_back(b);
        } while (n != 0);
        return *this;
    }
    Assembler& Byte(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    Assembler& Raw(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};

template <typename Record = Kestravel::Persistence::SyncDataBase>
class SaveDataFixture : public ::testing::Test {
protected:
    using Manager = Kestravel::Persistence::PersistenceManager<Record>;

    void SetUp() override {
        _previous = Engine::Application::dataPath();
        Engine::Application::SetDataPath(folder.path().string());
        Manager::Forget();
        Manager::OnBlocksChanged.Clear();
    }
    void TearDown() override {
        Manager::Forget();
        Manager::OnBlocksChanged.Clear();
        Engine::Application::SetDataPath(_previous);
    }

    std::string File() const { return folder / Record().FileName(); }
    Bytes Read(const std::string& path) const {
        Bytes bytes;
        Engine::Files::ReadAll(path, bytes);
        return bytes;
    }
    void Write(const Bytes& bytes) const { ASSERT_TRUE(Engine::Files::WriteAtomic(File(), bytes)); }

    PlatformTest::TempFolder folder{"save-data"};

private:
    std::string _previous;
};

}  // namespace SaveDataTest
