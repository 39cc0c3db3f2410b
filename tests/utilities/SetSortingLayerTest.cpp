/*
 * Checks that SetSortingLayer copies its layer name and order to a mesh renderer on the same
 * object, once during the build and again on Set. Make builds the object and hands back both
 * components, so a test can compare the renderer's values with the setter's.
 */
#include <gtest/gtest.h>

#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "utilities/SetSortingLayer.h"

namespace {

using Kestravel::Layer::SetSortingLayer;

class SetSortingLayerTest : public ::testing::Test {
protected:
    Engine::Scene scene;

    // a SetSortingLayer made ahead of the renderer R on one object, set up in the build
    template <typename R>
    std::pair<SetSortingLayer*, R*> Make(const char* layer, int order) {
        scene.BeginBuild();
        auto& go = scene.CreateObject("Layered");
        auto& setter = go.AddComponent<SetSortingLayer>();
        setter.SortingLayerName = layer;
        setter.SortingOrder = order;
        // The renderer is added after the setter and its fields, so the values can only reach it
        // later in the build, not while the setter is being added.
        R& renderer = go.AddComponent<R>();
        scene.EndBuild();
        return {&setter, &renderer};
    }
};

}  // namespace

TEST_F(SetSortingLayerTest, AppliesWhenItWakes) {
    auto [setter, mesh] = Make<Engine::MeshRenderer>("Front", 5);
    EXPECT_EQ(mesh->sortingLayerName, "Front");
    EXPECT_EQ(mesh->sortingOrder, 5);
}

TEST_F(SetSortingLayerTest, SetAppliesAgain) {
    auto [setter, mesh] = Make<Engine::MeshRenderer>("Front", 5);
    setter->SortingLayerName = "Back";
    setter->SortingOrder = -2;
    // The new field values are pushed to the renderer by this call.
    setter->Set();
    EXPECT_EQ(mesh->sortingLayerName, "Back");
    EXPECT_EQ(mesh->sortingOrder, -2);
}

TEST_F(SetSortingLayerTest, ATextMeshIsItsOwnMeshRenderer) {
    auto [setter, text] = Make<Engine::TextMesh>("Labels", 3);
    EXPECT_EQ(text->sortingLayerName, "Labels");
    EXPECT_EQ(text->sortingOrder, 3);
}

TEST_F(SetSortingLayerTest, OtherRenderersAndBareObjectsAreLeftAlone) {
    auto [setter, sprite] = Make<Engine::SpriteRenderer>("Front", 5);
    // "Default" and 0 are the sprite renderer's own values, not the "Front" and 5 given to the
    // setter.
    EXPECT_EQ(sprite->sortingLayerName, "Default");
    EXPECT_EQ(sprite->sortingOrder, 0);

    scene.BeginBuild();
    auto& bare = scene.CreateObject("Bare").AddComponent<SetSortingLayer>();
    scene.EndBuild();
    bare.Set();  // nothing to apply to
}
