// GL textures for Engine::Texture, uploaded when first drawn and again after
// their version changes.
//
// A texture's backendHandle is a slot number + 1 here, not a GL name: a copied
// Texture carries its original's handle, and the slot's owner pointer tells the
// two apart, so a copy never overwrites its original's pixels on the GPU.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/Texture.h"

namespace Engine {

class GlTextureCache {
public:
    GlTextureCache() = default;
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    // deletes every GL texture and forgets the handles of textures still alive
    ~GlTextureCache();

    // needs the GL context current
    void Init();
    // the GL name to draw the texture with: the white texture for null or malformed pixels
    GLuint Get(const TexturePtr& texture);
    // one opaque white pixel
    GLuint white() const { return _white; }
    // deletes the GL textures of textures that no longer exist
    void Sweep();
    int liveCount() const;

private:
    struct Slot {
        const Texture* raw = nullptr;
        std::weak_ptr<const Texture> owner;
        // 0 when the pixels were malformed
        GLuint name = 0;
    };
    void Upload(const Texture& texture, Slot& slot);

    std::vector<Slot> _slots;
    std::vector<std::size_t> _free;
    GLuint _white = 0;
};

}  // namespace Engine
