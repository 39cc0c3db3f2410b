// Kestravel::Persistence::SyncDataBase: the save record of a game: a save
// counter, the games-services account it belongs to, the first-run flag, an
// item bank and a block balance.
//
// Saved little-endian in this order: version (int32), account (string with a
// 7-bit length prefix), save counter (int32), first run (one byte, any
// non-zero is true), block balance (int32), then the item bank. A derived
// record writes its own fields after these by overriding Save and Load.
//
// Load reads straight into the fields and a damaged input leaves the reader
// failed with the record partly read: PersistenceManager therefore reads into
// a fresh record and keeps it only when the reader is still ok.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Binary.h"
#include "save_data/ItemBank.h"

namespace Kestravel::Persistence {

class SyncDataBase {
public:
    int SaveTag = 0;
    // "none" when no account is known
    std::string GoogleID = "none";
    bool FirstTime = true;
    ItemBank Items;

private:
    // the format version read from the file, or SaveVersion after a reset
    int _version = 1;
    // -1 until a reset or a load gives a balance
    int _blocks = -1;

public:
    SyncDataBase() = default;
    SyncDataBase(const SyncDataBase&) = default;
    SyncDataBase(SyncDataBase&&) = default;
    SyncDataBase& operator=(const SyncDataBase&) = default;
    SyncDataBase& operator=(SyncDataBase&&) = default;
    virtual ~SyncDataBase() = default;

    // what a derived record may change
    virtual std::string FileName() const { return "persistent.bin"; }
    virtual int SaveVersion() const { return 1; }
    virtual int DefaultBlocksAmount() const { return 25; }
    // the largest file Load is given; a larger one is refused unread as damaged
    virtual std::size_t MaxFileBytes() const { return std::size_t{1} << 20; }
    virtual void Load(Engine::BinaryReader& reader);
    virtual void Save(Engine::BinaryWriter& writer) const;
    // SaveTag, version, account, balance and bank, in that order
    virtual bool IsEqual(const SyncDataBase& other, bool excludeSaveTag) const;
    // the base record has nothing to merge; a derived record merges its own
    // fields from a copy another process saved (see MergeSaved)
    virtual void Merge(const SyncDataBase& other);
    // This record, last read from or written to the file as `saved`, laid over
    // the file as another process left it (`disk`): the save counter and the
    // balance are disk's plus what changed here; the account, the first-run
    // flag, the version and each bank entry are disk's unless changed here.
    // Then Merge(disk) for a derived record's own fields.
    void MergeSaved(const SyncDataBase& saved, const SyncDataBase& disk);
    virtual void Replace(const SyncDataBase& other);
    virtual void SetToDefault(const std::string& googleID);

    int Version() const { return _version; }
    int Blocks() const { return _blocks; }
    // The balance stops at the ends of the int range: a file may hold any
    // balance, and a change to it must not overflow.
    void AddBlocks(int blocks);
    // no check: callers that must not go below zero use PersistenceManager::SpendBlocks
    void DeductBlocks(int blocks);
};

}  // namespace Kestravel::Persistence
