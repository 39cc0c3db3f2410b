/*
 * Fills in a new material on each call, taking over the caller's handle to the texture, so tuning
 * one result leaves the others as they were while the texture itself may be shared.
 */
#include "scene/art/Materials.h"

#include <memory>
#include <utility>

namespace Brascotto::Art {

Engine::MaterialPtr Unlit(const Engine::Color& color, Engine::TexturePtr texture, bool transparent, std::string name) {
    auto m = std::make_shared<Engine::Material>();
    m->name = std::move(name);
    m->shader = Engine::ShaderKind::Unlit;
    m->color = color;
    m->mainTexture = std::move(texture);
    m->transparent = transparent;
    // A see-through surface that wrote depth would hide things drawn behind it later.
    m->depthWrite = !transparent;
    return m;
}

Engine::MaterialPtr Lit(const Engine::Color& color, Engine::TexturePtr texture, std::string name) {
    auto m = std::make_shared<Engine::Material>();
    m->name = std::move(name);
    m->shader = Engine::ShaderKind::Lit;
    m->color = color;
    m->mainTexture = std::move(texture);
    return m;
}

}  // namespace Brascotto::Art
