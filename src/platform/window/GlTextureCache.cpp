#include "platform/window/GlTextureCache.h"

#include "platform/Log.h"
#include "platform/window/GpuSlots.h"

namespace Engine {
namespace {
// for the texture bound now
void MakeMipmaps() {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}
}  // namespace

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
    const unsigned char px[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GLuint GlTextureCache::Get(const TexturePtr& texture, float texelsPerPixel) {
    if (!texture) return _white;
    const Texture& t = *texture;
    Slot* slot = &FindOrMakeSlot(_slots, _free, texture);
    if (t.uploadedVersion != t.version) Upload(t, *slot);
    if (!slot->name) return _white;
    if (!slot->mipmapped && t.linearFilter && texelsPerPixel > MipmapTexelsPerPixel) {
        slot->mipmapped = true;
        Log::Line("TMPDBG mipmaps " + t.name + " " + std::to_string(texelsPerPixel));
        glBindTexture(GL_TEXTURE_2D, slot->name);
        MakeMipmaps();
    }
    return slot->name;
}

bool GlTextureCache::Mipmapped(const TexturePtr& texture) const {
    if (!texture || texture->backendHandle == 0 || texture->backendHandle > _slots.size()) return false;
    const Slot& s = _slots[texture->backendHandle - 1];
    return s.raw == texture.get() && s.name && s.mipmapped;
}


void GlTextureCache::Upload(const Texture& t, Slot& slot) {
    t.uploadedVersion = t.version;
    const std::size_t expected = t.width > 0 && t.height > 0
                                     ? static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4
                                     : 0;
    if (expected == 0 || t.rgba.size() != expected) {
        Log::Line("GlTextureCache: texture '" + t.name + "' has " + std::to_string(t.rgba.size()) +
                  " bytes for " + std::to_string(t.width) + "x" + std::to_string(t.height) + "; drawn white");
        if (slot.name) glDeleteTextures(1, &slot.name);
        slot.name = 0;
        return;
    }
    if (!slot.name) glGenTextures(1, &slot.name);
    glBindTexture(GL_TEXTURE_2D, slot.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.linearFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // mipmaps keep pictures drawn smaller than their pixels from shimmering
        if (slot.mipmapped) MakeMipmaps();
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
}

void GlTextureCache::Sweep() {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        if (!s.raw || !s.owner.expired()) continue;
        if (s.name) glDeleteTextures(1, &s.name);
        s = Slot{};
        _free.push_back(i);
    }
}

int GlTextureCache::liveCount() const {
    int n = 0;
    for (const Slot& s : _slots) n += s.raw != nullptr;
    return n;
}

}  // namespace Engine
