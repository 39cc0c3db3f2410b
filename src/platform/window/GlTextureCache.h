// GL textures for Engine::Texture, uploaded when first drawn and again after
// their version changes.
//
// Filtered textures start bilinear, without mipmaps: most are drawn at about
// their own size or larger, and a software rasteriser pays for every level it
// blends. The first time a texture is drawn with more than MipmapTexelsPerPixel
// texels to a pixel its mipmaps are made, and it keeps them (trilinear) from
// then on, through later uploads too. Each draw says whether it needs the
// levels blended: only where the shrink changes across the draw (a surface
// seen at a slant) does trilinear filtering show; elsewhere the one nearest
// level looks the same and costs a software rasteriser far less.
//
// A texture's backendHandle is a slot number + 1 here, not a GL name: a copied
// Texture carries its original's handle, and the slot's owner pointer tells the
// two apart, so a copy never overwrites its original's pixels on the GPU.
#pragma once

#include "platform/window/Gl.h"

#include <cstdint>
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
    // texels per screen pixel (along one axis) above which a texture gets mipmaps
    static constexpr float MipmapTexelsPerPixel = 1.25f;

    // the GL name to draw the texture with: the white texture for null or malformed pixels.
    // texelsPerPixel is how shrunk this draw shows it (0: unknown, no mipmaps asked for);
    // blendLevels false samples a mipmapped texture from its nearest level alone.
    // The choice is the texture's state: draws made later with it get the same.
    GLuint Get(const TexturePtr& texture, float texelsPerPixel = 0, bool blendLevels = true);
    // whether the texture's GL copy has mipmaps now
    bool Mipmapped(const TexturePtr& texture) const;
    // whether it has them and blends two levels now
    bool Trilinear(const TexturePtr& texture) const;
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
        // drawn shrunk once: mipmaps made on every upload, sampled trilinear
        bool mipmapped = false;
        // mipmapped and sampled trilinear now (else from the nearest level)
        bool blending = false;
    };
    void Upload(const Texture& texture, Slot& slot);
    // the mipmap levels of the texture bound now, from its pixels
    void MakeMipmaps(const Texture& texture);

    std::vector<Slot> _slots;
    std::vector<std::size_t> _free;
    GLuint _white = 0;
    // the level being made and the one above it, kept for their capacity
    std::vector<std::uint8_t> _mipLevel, _mipAbove;
};

}  // namespace Engine
