// Pictures kept on disk between runs, so a texture made in code is made once.
//
// Each picture is one file named after a hash of its key; the file repeats the
// key, the size and a checksum of the pixels, and anything that does not match
// (short, damaged, another key) counts as missing: the caller makes the picture
// again and stores it, which replaces the file atomically. Stores are encoded
// and written on a thread of their own, and not flushed to the disk (a file a
// crash damages is only painted again), so nobody waits on the disk for a
// picture already made.
#pragma once

#include <string>

#include "platform/Texture.h"

namespace Engine::TextureCache {

// The user's cache folder for a program: $XDG_CACHE_HOME/<application>, or
// ~/.cache/<application>; empty when neither is known. The program names itself.
std::string DefaultFolder(const std::string& application);

// where the pictures live; empty (the default) switches the cache off
void SetFolder(std::string folder);
const std::string& folder();

// The key names the picture completely: whatever would change a pixel (the code
// that makes it, its size, its variant) belongs in it. Fills `into` (pixels,
// width, height) and returns true when a sound copy is on disk.
bool Load(const std::string& key, Texture& into);
// queues a copy of the texture's pixels to be written under the key
void Store(const std::string& key, const Texture& texture);
// waits until every queued store is on disk (tests; the program's exit does it too)
void Flush();

}  // namespace Engine::TextureCache
