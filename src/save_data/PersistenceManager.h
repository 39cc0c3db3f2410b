// Kestravel::Persistence::PersistenceManager<T>: the one save record of type
// T, held at class level, with its dirty flag, its block balance operations
// and its file "<data folder>/<T::FileName>".
//
// Load and Save read and write the whole file at once, so no stream is ever
// left open between operations. Other processes may share the file: Save
// merges the record with the file as it is then, under the data folder's lock
// (SyncDataBase::MergeSaved, Engine::SharedFile), and the record takes the
// result; Load first removes the temporaries that
// saves killed before their rename left behind (Files::RemoveStaleTemporaries). Save writes atomically (temporary file,
// flush, rename): an interrupted save leaves the old file whole. A failed
// save is logged, keeps the record dirty and does not count (SaveTag goes
// back), so a later SaveIfDirty tries again.
//
// A file that cannot be read whole (short, a string length or item count
// beyond its size, a repeated item ID, unreadable or not a regular file, larger than the record's
// MaxFileBytes, which is refused unread) is logged and leaves the
// record at its defaults and the file as it is; the next save first keeps the
// damaged file aside as "<file>.corrupt" (or ".corrupt-1", ...) and refuses to
// write when it cannot, so the player's data is never overwritten unseen.
//
// Every operation that needs the record makes it first when there is none,
// as Load and Save do. Main thread only.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Binary.h"
#include "platform/Event.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SharedFile.h"
#include "save_data/ItemLock.h"
#include "save_data/SyncDataBase.h"

namespace Kestravel::Persistence {

template <typename T>
requires std::derived_from<T, SyncDataBase> && std::default_initializable<T> && std::movable<T>
class PersistenceManager {
public:
    // the record; null until the first Load, Save or other operation makes it
    static inline std::unique_ptr<T> Data;
    // the new balance, after every change through this class
    static inline Engine::Event<int> OnBlocksChanged;

private:
    // the record has changes that are not on disk
    static inline bool _dirty = false;

public:
    // true while there is no record yet
    static bool RunForTheFirstTime() { return !Data || Data->FirstTime; }
    // only an existing record that changes is marked dirty
    static void SetRunForTheFirstTime(bool value) {
        if (!Data || Data->FirstTime == value) return;
        Data->FirstTime = value;
        SetDirty();
    }

    static void SetDirty() { _dirty = true; }
    static bool IsDirty() { return _dirty; }

    static void SaveIfDirty(bool incrementTag) {
        if (!_dirty) return;
        Engine::Log::Line("Dirty");
        Save(incrementTag);
    }

    static void Save(bool incrementTag) {
        Engine::Log::Line("SAVE");
        T& data = Record();
        const int tagBefore = data.SaveTag;
        // a file may hold any count: the last one stays the last
        if (incrementTag && data.SaveTag < std::numeric_limits<int>::max()) ++data.SaveTag;
        // Another process may have saved since this one last read or wrote the
        // file: the record laid over the file as it is now (MergeSaved), taken
        // when the save runs.
        auto merged = std::make_shared<T>();
        Engine::SharedFile::Save save;
        save.path = FilePath();
        save.maxBytes = data.MaxFileBytes();
        save.who = "Persistence";
        save.merge = [merged](const std::vector<std::uint8_t>* found, std::string& damage) {
            *merged = *Data;
            T disk;
            if (found) damage = Decode(*found, disk);
            if (found && damage.empty()) merged->MergeSaved(Saved(), disk);
            Engine::BinaryWriter writer;
            merged->Save(writer);
            return writer.bytes();
        };
        save.commit = [merged] {
            *Data = *merged;
            Saved() = *merged;
            _dirty = false;
        };
        // a failed save does not count: the next one counts again
        if (!Engine::SharedFile::Run(std::move(save))) data.SaveTag = tagBefore;
    }

    // The dirty flag is left as it was.
    static void Load() {
        T& data = Record();
        const std::string path = FilePath();
        // a save killed before its rename leaves its temporary, even on a first run
        Engine::Files::RemoveStaleTemporaries(path);
        const Engine::SharedFile::Found found = Engine::SharedFile::Read(path, data.MaxFileBytes());
        if (found.kind == Engine::SharedFile::Found::KIND::MISSING) {
            data.SetToDefault("none");
            Saved() = data;
            return;
        }
        std::string problem = found.problem;
        T loaded;
        if (found.kind == Engine::SharedFile::Found::KIND::READ) problem = Decode(found.bytes, loaded);
        if (!problem.empty()) {
            // a fresh record first, so a derived record's own fields go back too
            data = T();
            data.SetToDefault("none");
            Saved() = data;
            Engine::Log::Line("Persistence: " + path + " " + problem +
                              "; starting from defaults, the file is kept aside before the next save");
            return;
        }
        data = std::move(loaded);
        Saved() = data;
    }

    static void AddBlocks(int amount) {
        Record().AddBlocks(amount);
        SetDirty();
        OnBlocksChanged.Raise(Data->Blocks());
    }

    static bool SpendBlocks(int amount) {
        if (Record().Blocks() < amount) return false;
        Data->DeductBlocks(amount);
        SetDirty();
        OnBlocksChanged.Raise(Data->Blocks());
        return true;
    }

    static bool ItemIsLocked(const ItemLock& itemLock) {
        if (itemLock.UnlockedByDefault) return false;
        return Record().Items.IsItemLocked(itemLock.ID);
    }

    static void UnlockItem(const std::string& itemID, bool deferSave) {
        Record().Items.UnLock(itemID);
        if (deferSave)
            SetDirty();
        else
            Save(true);
    }

    // unlocks and pays; the record is left dirty, not saved
    static bool UnlockItemWithBlocks(const ItemLock& itemLock) {
        if (!ItemIsLocked(itemLock) || Data->Blocks() < itemLock.BlockPrice) return false;
        UnlockItem(itemLock.ID, true);
        SpendBlocks(itemLock.BlockPrice);
        return true;
    }

    static std::string FilePath() { return Engine::Application::dataPath() + "/" + Record().FileName(); }

    // drops the record and both flags, as at process start (a test's fresh start)
    static void Forget() {
        Data.reset();
        _dirty = false;
        Saved() = T();
    }

private:
    static T& Record() {
        if (!Data) Data = std::make_unique<T>();
        return *Data;
    }

    // the record as this process last read or wrote it in the file
    static T& Saved() {
        static T saved;
        return saved;
    }

    // what is wrong with the bytes, or "" when into holds the record they hold
    static std::string Decode(const std::vector<std::uint8_t>& bytes, T& into) {
        Engine::BinaryReader reader(bytes);
        into.Load(reader);
        return reader.ok() ? std::string()
                           : "is damaged (cut short, or a length or count it cannot hold, or an item twice)";
    }
};

}  // namespace Kestravel::Persistence
