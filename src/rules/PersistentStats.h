// Brascotto::PersistentStats: every counter of the game, as static data.
//
// The eight lifetime totals (PizzasSpawned .. HighScore) are the content of the
// statistics file "/stats.bin" in the data folder: exactly 32 bytes, eight
// little-endian int32 in declaration order, no header. The session counters,
// the session score and the multiplier live only in memory.
//
// The file is read once at boot and written at every game over. A file that
// cannot be read whole (unreadable, not a regular file, shorter or longer
// than 32 bytes; a longer one is refused unread) or holds counts no play can
// give (a negative count, pieces that could not have been cut from the pieces
// above them) changes no counter and is left on disk as it is; the first save
// over it keeps it aside as "stats.bin.corrupt" (the naming of
// Engine::Files::MoveAside), so the totals it held are never lost. A folder
// in its place is reported and left alone. The counters stop at INT_MAX
// rather than wrap.
//
// Other copies of the game may share the data folder: a save reads the file
// under the folder's lock and writes its totals plus what this copy counted
// since it last read or wrote the file, and the larger high score
// (Engine::SharedFile); the counters then hold the merged totals. A write goes
// to a temporary file renamed over the old one, so a failed or interrupted
// save leaves the old file whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pizza/PartType.h"

namespace Engine {
class Stash;
}

namespace Brascotto {

class PersistentStats {
public:
    // keeps this process-wide state aside for a second scene (Engine::Stash), leaving it as a fresh start has it
    static void Park(Engine::Stash& stash);
    // lifetime totals, stored in the file in this order
    static inline int PizzasSpawned = 0;
    static inline int PizzasSlicedGood = 0;
    static inline int PizzasSlicedBad = 0;
    static inline int PizzasDropped = 0;
    static inline int Halves = 0;
    static inline int Quarters = 0;
    static inline int Slices = 0;
    // best session score; changes only inside Save
    static inline int HighScore = 0;

    // the same counters for the current game
    static inline int SessionPizzasSpawned = 0;
    static inline int SessionPizzasSlicedGood = 0;
    static inline int SessionPizzasSlicedBad = 0;
    static inline int SessionPizzasDropped = 0;
    static inline int SessionHalves = 0;
    static inline int SessionQuarters = 0;
    static inline int SessionSlices = 0;
    static inline int SessionScore = 0;
    // grows by one per right pizza, back to 1 on a wrong or dropped one;
    // points are scaled by max(Multiplier - 1, 1)
    static inline int Multiplier = 1;

private:
    // appended to the data folder
    static inline const std::string _fileName = "/stats.bin";
    // the eight totals as this copy last read or wrote them in the file: what
    // the counters hold beyond them is play not saved yet
    static inline std::array<int, 8> _saved{};
    // what this copy's saves added to the file, and its best score saved
    static inline std::array<std::int64_t, 8> _ownSaved{};
    static inline int _ownBest = 0;

public:
    // base points of one split, by the kind of piece cut
    static inline int WholeSliceScore = 5;
    static inline int HalfSliceScore = 5;
    static inline int QuartSliceScore = 5;

    // the statistics file's size in bytes
    static constexpr int FILE_SIZE = 32;

    // operations
    // Adds amount (>= 0) to a counter, stopping at INT_MAX.
    static void Count(int& counter, int amount = 1);
    // Points for splitting a piece of this PizzaPartTypes::PART_TYPE; counts the two
    // new pieces. A SLICE (or any other value) scores 0 and changes nothing.
    static int UpdateStats(int part);
    // the seven session counters and SessionScore to 0, Multiplier to 1
    static void ResetSessionStats();
    // Reads the eight lifetime totals from the file. No file: nothing changes.
    // A file that is unreadable, not 32 bytes or holds impossible counts:
    // nothing changes, a log line says why, and the file is left alone. Never
    // writes, but removes the temporaries of saves killed before their rename.
    static void Load();
    // Raises HighScore to SessionScore when that is higher, then merges the
    // eight totals with the file's (see the banner) and writes them
    // atomically. A file that cannot be read is first moved aside, with one
    // log line; if it cannot be, nothing is written over it. A failed write is
    // logged; the counters keep their values (HighScore included) and the
    // unsaved play for the next save.
    static void Save();

    // Takes what other copies saved since this one last read or wrote the
    // file: the file's totals plus this copy's unsaved play, the larger high
    // score. Writes nothing; a missing or damaged file changes nothing. For a
    // reader that must see every copy's totals (the games-services report),
    // under the folder's lock (Engine::FolderLock).
    static void Refresh();

    // queries
    // the data folder followed by the file name
    static std::string FilePath();
    // what this copy's saves have added to the file, in file order (the last,
    // its best score saved): the totals of the games this copy played to the end
    static std::array<std::int64_t, 8> OwnSaved();
    // zeroes every counter and restores the defaults (a fresh process)
    static void ResetAll();
};

}  // namespace Brascotto
