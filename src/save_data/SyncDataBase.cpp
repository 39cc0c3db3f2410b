/*
 * Moves one save record between memory and a binary stream, and compares, merges or resets it.
 * Load and Save go through the fields in the same order, so a change to one needs the same change
 * in the other. Block changes are worked out in 64 bits and clamped to int. MergeSaved is a
 * three-way merge that ends in the virtual Merge, while Replace and SetToDefault overwrite the
 * whole record.
 */
#include "save_data/SyncDataBase.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Kestravel::Persistence {

void SyncDataBase::Load(Engine::BinaryReader& reader) {
    std::int32_t version = 0, saveTag = 0, blocks = 0;
    // each read does nothing once the reader has failed
    if (reader.ReadInt32(version)) _version = version;
    reader.ReadString7Bit(GoogleID);
    if (reader.ReadInt32(saveTag)) SaveTag = saveTag;
    reader.ReadNonZeroBool(FirstTime);
    if (reader.ReadInt32(blocks)) _blocks = blocks;
    Items.Load(reader);
}

void SyncDataBase::Save(Engine::BinaryWriter& writer) const {
    // Writes the format number of the running code, not _version: a record loaded from an older
    // file goes out in the present format, while its _version still tells what was read.
    writer.WriteInt32(SaveVersion());
    writer.WriteString7Bit(GoogleID);
    writer.WriteInt32(SaveTag);
    writer.WriteBool(FirstTime);
    writer.WriteInt32(_blocks);
    Items.Save(writer);
}

// Records that differ only in FirstTime count as equal.
bool SyncDataBase::IsEqual(const SyncDataBase& other, bool excludeSaveTag) const {
    if (!excludeSaveTag && SaveTag != other.SaveTag) return false;
    if (_version != other._version) return false;
    if (GoogleID != other.GoogleID) return false;
    if (_blocks != other._blocks) return false;
    return Items.IsEqual(other.Items);
}

void SyncDataBase::AddBlocks(int blocks) {
    const std::int64_t sum = static_cast<std::int64_t>(_blocks) + blocks;
    _blocks = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Subtracts in 64 bits rather than calling AddBlocks(-blocks), because negating the smallest int
// would overflow.
void SyncDataBase::DeductBlocks(int blocks) {
    const std::int64_t difference = static_cast<std::int64_t>(_blocks) - blocks;
    _blocks = static_cast<int>(
        std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void SyncDataBase::Merge(const SyncDataBase&) {}

void SyncDataBase::MergeSaved(const SyncDataBase& saved, const SyncDataBase& disk) {
    const auto clamped = [](std::int64_t v) {
        return static_cast<int>(
            std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    // counters: the file's, plus what changed here
    SaveTag = clamped(std::int64_t{disk.SaveTag} + (std::int64_t{SaveTag} - saved.SaveTag));
    // With 100 saved, 130 here and 90 on disk, the 30 gained here go on top of the 90 and give
    // 120.
    _blocks = clamped(std::int64_t{disk._blocks} + (std::int64_t{_blocks} - saved._blocks));
    // the rest: the file's unless it was changed here, the last change winning
    if (GoogleID == saved.GoogleID) GoogleID = disk.GoogleID;
    if (FirstTime == saved.FirstTime) FirstTime = disk.FirstTime;
    if (_version == saved._version) _version = disk._version;
    Items.MergeSaved(saved.Items, disk.Items);
    // Comes last, so an override finds the base fields already merged.
    Merge(disk);
}

void SyncDataBase::Replace(const SyncDataBase& other) {
    _version = other._version;
    GoogleID = other.GoogleID;
    SaveTag = other.SaveTag;
    FirstTime = other.FirstTime;
    _blocks = other._blocks;
    Items.Replace(other.Items);
}

void SyncDataBase::SetToDefault(const std::string& googleID) {
    _version = SaveVersion();
    SaveTag = 0;
    GoogleID = googleID;
    FirstTime = true;
    _blocks = DefaultBlocksAmount();
    Items = ItemBank();
}

}  // namespace Kestravel::Persistence
