// The save-data file: any bytes as "persistent.bin" in a data folder of its
// own, loaded through PersistenceManager<SyncDataBase>.
//
// Checked: Load never writes; it keeps what a record decodes from the bytes
// when the decode reads cleanly and the defaults otherwise; what it keeps
// saves to bytes that load back to the same record (the version becomes the
// current one) and save again to the same bytes; and when the file was
// refused, the Save after it keeps the file's bytes aside.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "platform/Application.h"
#include "platform/Binary.h"
#include "save_data/PersistenceManager.h"
#include "save_data/SyncDataBase.h"

namespace {

using Kestravel::Persistence::PersistenceManager;
using Kestravel::Persistence::SyncDataBase;
using Manager = PersistenceManager<SyncDataBase>;

// equal in everything a file carries but the version, which a save renews
bool SameContent(const SyncDataBase& a, const SyncDataBase& b) {
    return a.SaveTag == b.SaveTag && a.GoogleID == b.GoogleID && a.FirstTime == b.FirstTime &&
           a.Blocks() == b.Blocks() && a.Items.IsEqual(b.Items);
}

std::vector<std::uint8_t> Saved(const SyncDataBase& record) {
    Engine::BinaryWriter writer;
    record.Save(writer);
    return writer.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    const std::vector<std::uint8_t> input = folder.Stage("persistent.bin", data, size);
    Engine::Application::SetDataPath(folder.path());

    // what the record's own decoder makes of the bytes
    SyncDataBase decoded;
    Engine::BinaryReader reader(input);
    decoded.Load(reader);
    const bool clean = reader.ok();
    SyncDataBase defaults;
    defaults.SetToDefault("none");

    Manager::Forget();
    Manager::Load();
    FUZZ_CHECK(folder.Names() == std::vector<std::string>{"persistent.bin"});
    FUZZ_CHECK(folder.Read("persistent.bin") == input);
    FUZZ_CHECK(Manager::Data);
    const SyncDataBase loaded = *Manager::Data;
    if (clean) {
        FUZZ_CHECK(SameContent(loaded, decoded) && loaded.Version() == decoded.Version());
    } else {
        FUZZ_CHECK(SameContent(loaded, defaults) && loaded.Version() == defaults.Version());
    }
    FUZZ_CHECK(!Manager::IsDirty());

    Manager::Save(false);
    const auto first = folder.Read("persistent.bin");
    FUZZ_CHECK(first && *first == Saved(loaded));
    if (!clean)
        FUZZ_CHECK(folder.Read("persistent.bin.corrupt") == input);
    else
        FUZZ_CHECK(folder.Names() == std::vector<std::string>{"persistent.bin"});

    Manager::Forget();
    Manager::Load();
    FUZZ_CHECK(Manager::Data && SameContent(*Manager::Data, loaded));
    FUZZ_CHECK(Manager::Data->Version() == loaded.SaveVersion());
    FUZZ_CHECK(Saved(*Manager::Data) == *first);

    // the counts a file gives go on from there without leaving the int range
    const SyncDataBase before = *Manager::Data;
    Manager::Save(true);
    FUZZ_CHECK(Manager::Data->SaveTag == (before.SaveTag == INT_MAX ? INT_MAX : before.SaveTag + 1));
    Manager::AddBlocks(1);
    FUZZ_CHECK(Manager::Data->Blocks() == (before.Blocks() == INT_MAX ? INT_MAX : before.Blocks() + 1));
    const int balance = Manager::Data->Blocks();
    const bool spent = Manager::SpendBlocks(1);
    FUZZ_CHECK(spent == (balance >= 1));
    FUZZ_CHECK(Manager::Data->Blocks() == (spent ? balance - 1 : balance));
    Manager::Forget();
    return 0;
}
