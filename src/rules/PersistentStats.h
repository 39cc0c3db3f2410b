// Brascotto::PersistentStats: every counter of the game, as static data.
//
// The eight lifetime totals (PizzasSpawned .. HighScore) are the content of the
// statistics file "/stats.bin" in the data folder: exactly 32 bytes, eight
// little-endian int32 in declaration order, no header. The session counters,
// the session score and the multiplier live only in memory.
//
// The file is read once at boot and written at every game over. A file that
// cannot be read whole (unreadable, shorter or longer than 32 bytes; a longer
// one is refused unread) or holds counts no play can give (a negative count,
// pieces that could not have been cut from the pieces above them) changes no
// counter and is left on disk as it is; the first save over it keeps it aside
// as "stats.bin.corrupt" (the naming of Engine::Files::MoveAside), so the
// totals it held are never lost. The counters stop at INT_MAX rather than wrap. A write
// goes to a temporary file renamed over the old one, so a failed or
// interrupted save leaves the old file whole.
#pragma once

#include <string>

#include "pizza/PartType.h"

namespace Brascotto {

class PersistentStats {
public:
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
    // The path of a regular file the last Load could not read whole, which
    // the next Save moves aside before writing; empty when there is none.
    static inline std::string _unreadFile;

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
    // Raises HighScore to SessionScore when that is higher, then writes the
    // eight totals atomically. A file Load could not read is first moved
    // aside, with one log line; if it cannot be, nothing is written over it.
    // A failed write is logged; the counters keep their values (HighScore
    // included) for the next save.
    static void Save();

    // queries
    // the data folder followed by the file name
    static std::string FilePath();
    // zeroes every counter and restores the defaults (a fresh process)
    static void ResetAll();
};

}  // namespace Brascotto
