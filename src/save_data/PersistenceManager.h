// Kestravel::Persistence::PersistenceManager<T>: the one save record of type
// T, held at class level, with its dirty flag, its block balance operations
// and its file "<data folder>/<T::FileName>".
//
// Load and Save read and write the whole file at once, so no stream is ever
// left open between operations; Load first removes the temporaries that
// saves killed before their rename left behind (Files::RemoveStaleTemporaries). Save writes atomically (temporary file,
// flush, rename): an interrupted save leaves the old file whole. A failed
// save is logged, keeps the record dirty and does not count (SaveTag goes
// back), so a later SaveIfDirty tries again.
//
// A file that cannot be read whole (short, a string length or item count
// beyond its size, a repeated item ID, unreadable, larger than the record's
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
    // the last Load found the file damaged: it is kept aside before a save replaces it
    static inline bool _fileDamaged = false;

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
        Engine::BinaryWriter writer;
        data.Save(writer);
        if (!WriteFile(writer.bytes())) {
            data.SaveTag = tagBefore;
            return;
        }
        _dirty = false;
    }

    // The dirty flag is left as it was.
    static void Load() {
        T& data = Record();
        const std::string path = FilePath();
        // a save killed before its rename leaves its temporary, even on a first run
        Engine::Files::RemoveStaleTemporaries(path);
        if (!Engine::Files::Exists(path)) {
            data.SetToDefault("none");
            _fileDamaged = false;
            return;
        }
        std::vector<std::uint8_t> bytes;
        std::string problem;
        if (!Engine::Files::ReadAll(path, bytes, data.MaxFileBytes(), problem)) {
            Damaged(data, path, problem);
            return;
        }
        Engine::BinaryReader reader(bytes);
        T loaded;
        loaded.Load(reader);
        if (!reader.ok()) {
            Damaged(data, path, "is damaged (cut short, or a length or count it cannot hold, or an item twice)");
            return;
        }
        data = std::move(loaded);
        _fileDamaged = false;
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
        if (deferSave) SetDirty();
        else Save(true);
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
        _fileDamaged = false;
    }

private:
    static T& Record() {
        if (!Data) Data = std::make_unique<T>();
        return *Data;
    }

    static void Damaged(T& data, const std::string& path, const std::string& problem) {
        // a fresh record first, so a derived record's own fields go back too
        data = T();
        data.SetToDefault("none");
        _fileDamaged = true;
        Engine::Log::Line("Persistence: " + path + " " + problem +
                          "; starting from defaults, the file is kept aside before the next save");
    }

    static bool WriteFile(const std::vector<std::uint8_t>& bytes) {
        const std::string path = FilePath();
        if (!Engine::Files::MakeFolder(Engine::Application::dataPath())) {
            Engine::Log::Line("Persistence: could not create the data folder " + Engine::Application::dataPath());
            return false;
        }
        if (_fileDamaged && Engine::Files::Exists(path)) {
            std::string error;
            const std::string aside = Engine::Files::MoveAside(path, error);
            if (aside.empty()) {
                Engine::Log::Line("Persistence: not saving over the damaged " + path +
                                  ", which could not be kept aside (" + error + ")");
                return false;
            }
            Engine::Log::Line("Persistence: kept the damaged " + path + " as " + aside);
        }
        _fileDamaged = false;
        if (!Engine::Files::WriteAtomic(path, bytes)) {
            Engine::Log::Line("Persistence: could not write " + path);
            return false;
        }
        return true;
    }
};

}  // namespace Kestravel::Persistence
