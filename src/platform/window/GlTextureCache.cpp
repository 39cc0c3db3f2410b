/*
 * Keeps one GL texture per live Texture and hands out its name for drawing. Get finds the slot,
 * uploads when the version differs from the one last uploaded, and adds mipmaps the first time a
 * linearly filtered texture is drawn shrunk enough. Textures that are missing or have unusable
 * pixels come out as a shared white texel. Sweep frees the slots of textures that are gone, for
 * reuse. Uploads and filter changes leave their texture bound on the active unit.
 */
#include "platform/window/GlTextureCache.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/window/GpuSlots.h"

namespace Engine {

// Each level halves the one above it (a 2 x 2 box, the last row or column
// counted twice on odd sizes) on the CPU: glGenerateMipmap on a software GL
// draws with shaders it must first compile, which costs more than the box.
void GlTextureCache::MakeMipmaps(const Texture& t) {
    // Works on the bound texture, whose level 0 must already match t, with rgba holding width *
    // height * 4 bytes. Levels run down to 1 x 1, since GL treats a texture with a mipmap filter
    // as incomplete if one is missing: 4 x 1 gives 2 x 1, then 1 x 1.
    int w = t.width, h = t.height;
    const std::uint8_t* above = t.rgba.data();
    _mipAbove.clear();
    for (int level = 1; w > 1 || h > 1; ++level) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        _mipLevel.resize(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 4);
        for (int y = 0; y < nh; ++y) {
            // The clamp matters once a side is down to 1: with h = 1 both rows are row 0, so it is
            // counted twice and the divisor stays 4.
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int x = 0; x < nw; ++x) {
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                const std::uint8_t* p[4] = {above + (static_cast<std::size_t>(y0) * w + x0) * 4,
                                            above + (static_cast<std::size_t>(y0) * w + x1) * 4,
                                            above + (static_cast<std::size_t>(y1) * w + x0) * 4,
                                            above + (static_cast<std::size_t>(y1) * w + x1) * 4};
                std::uint8_t* out = &_mipLevel[(static_cast<std::size_t>(y) * nw + x) * 4];
                // Adding 2 rounds to nearest: a sum of 6 gives 2, and the largest, 1020, gives
                // 255.
                for (int c = 0; c < 4; ++c)
                    out[c] = static_cast<std::uint8_t>((p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, _mipLevel.data());
        // The level just built becomes the source of the next, and the older buffer is reused for
        // output. The pointer has to be taken again after the swap.
        _mipAbove.swap(_mipLevel);
        above = _mipAbove.data();
        w = nw;
        h = nh;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

GlTextureCache::~GlTextureCache() {
    for (Slot& s : _slots) {
        if (s.name) glDeleteTextures(1, &s.name);
        // a texture that outlives this cache must upload again into the next one
        if (auto t = s.owner.lock(); t && t.get() == s.raw) {
            t->backendHandle = 0;
            t->uploadedVersion = 0;
        }
    }
    if (_white) glDeleteTextures(1, &_white);
}

void GlTextureCache::Init() {
    // White samples as 1 in every channel, so multiplying by it leaves the vertex and material
    // colours unchanged.
    const unsigned char px[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// texelsPerPixel says how far the texture is shrunk in this draw; blendLevels picks between
// blending two mipmap levels and reading the nearest one.
GLuint GlTextureCache::Get(const TexturePtr& texture, float texelsPerPixel, bool blendLevels) {
    if (!texture) return _white;
    const Texture& t = *texture;
    Slot* slot = &FindOrMakeSlot(_slots, _free, texture);
    if (t.uploadedVersion != t.version) Upload(t, *slot);
    // Upload leaves the name at 0 when the pixels do not fit the size.
    if (!slot->name) return _white;
    // Once set, mipmapped stays with the slot, so later uploads rebuild the levels whatever the
    // scale of the draw.
    if (!slot->mipmapped && t.linearFilter && texelsPerPixel > MipmapTexelsPerPixel) {
        slot->mipmapped = true;
        glBindTexture(GL_TEXTURE_2D, slot->name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        MakeMipmaps(t);
        // MakeMipmaps has just set the blending filter; recording it lets the check below switch
        // only on a real difference.
        slot->blending = true;
    }
    if (slot->mipmapped && slot->blending != blendLevels) {
        slot->blending = blendLevels;
        glBindTexture(GL_TEXTURE_2D, slot->name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        blendLevels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    }
    return slot->name;
}

// Handles are slot + 1, with 0 for none. Comparing raw rejects a copied Texture that carries the
// handle of its original.
bool GlTextureCache::Mipmapped(const TexturePtr& texture) const {
    if (!texture || texture->backendHandle == 0 || texture->backendHandle > _slots.size()) return false;
    const Slot& s = _slots[texture->backendHandle - 1];
    return s.raw == texture.get() && s.name && s.mipmapped;
}

bool GlTextureCache::Trilinear(const TexturePtr& texture) const {
    // Mipmapped goes first because it also checks that the handle is in range for this index.
    return Mipmapped(texture) && _slots[texture->backendHandle - 1].blending;
}

void GlTextureCache::Upload(const Texture& t, Slot& slot) {
    // Marked even if the pixels turn out unusable, so a bad texture is logged once per version and
    // not on every draw.
    t.uploadedVersion = t.version;
    // Multiplied as size_t so that large sizes do not overflow int; 64 x 32 needs 8192 bytes, and
    // a zero or negative side gives 0, which is refused below.
    const std::size_t expected =
        t.width > 0 && t.height > 0 ? static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4 : 0;
    if (expected == 0 || t.rgba.size() != expected) {
        Log::Line("GlTextureCache: texture '" + t.name + "' has " + std::to_string(t.rgba.size()) + " bytes for " +
                  std::to_string(t.width) + "x" + std::to_string(t.height) + "; drawn white");
        if (slot.name) glDeleteTextures(1, &slot.name);
        slot.name = 0;
        return;
    }
    if (!slot.name) glGenTextures(1, &slot.name);
    glBindTexture(GL_TEXTURE_2D, slot.name);
    // Rows are packed without gaps. An alignment of 8 left set elsewhere would make GL expect 16
    // bytes for a 3-texel row of 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.linearFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // mipmaps keep pictures drawn smaller than their pixels from shimmering
        if (slot.mipmapped) {
            // The smaller levels still hold the previous pixels, perhaps at another size, so they
            // are rebuilt with level 0.
            MakeMipmaps(t);
            slot.blending = true;
        }
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
}

void GlTextureCache::Sweep() {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        // A slot with no raw is already in _free; adding it again would hand the same slot to two
        // textures. Slots are emptied in place, which keeps the handles of the others valid.
        if (!s.raw || !s.owner.expired()) continue;
        if (s.name) glDeleteTextures(1, &s.name);
        s = Slot{};
        _free.push_back(i);
    }
}

int GlTextureCache::liveCount() const {
    int n = 0;
    // Counts slots in use, including those whose texture has gone since the last Sweep.
    for (const Slot& s : _slots) n += s.raw != nullptr;
    return n;
}

}  // namespace Engine
