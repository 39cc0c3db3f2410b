/*
 * Checks that a slice trigger passes the four points of a slice to its listeners unchanged and in
 * the order they were added. Each listener compares what it gets with the originals and logs its
 * name, so the log shows a missing, repeated or reordered call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "slicing/SliceTrigger.h"

using Engine::Vector3;

TEST(SliceTrigger, ForwardsEverySliceToItsListenersInOrderUnchanged) {
    Engine::Scene scene;
    auto& trigger = scene.CreateObject("T").AddComponent<Brascotto::SliceTrigger>();
    // Twelve different numbers, so that two swapped points or coordinates fail a comparison.
    const Vector3 ns{1, 2, 3}, ne{4, 5, 6}, fs{7, 8, 9}, fe{10, 11, 12};

    // no listener: nothing happens
    trigger.Slice(ns, ne, fs, fe);

    std::vector<std::string> calls;
    for (const char* name : {"first", "second"}) {
        trigger.OnSlice.Add(
            [&calls, name, ns, ne, fs, fe](const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
                EXPECT_EQ(a, ns);
                EXPECT_EQ(b, ne);
                EXPECT_EQ(c, fs);
                EXPECT_EQ(d, fe);
                calls.push_back(name);
            });
    }
    // through the interface, as the slicer calls it
    Kestravel::RightSlice::ISliceable& sliceable = trigger;
    sliceable.Slice(ns, ne, fs, fe);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}
