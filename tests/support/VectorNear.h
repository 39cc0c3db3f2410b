// Comparisons of vectors for tests: each component within a tolerance, with
// what was compared named in the failure.
#pragma once

#include <gtest/gtest.h>

#include "platform/Math.h"

namespace TestSupport {

inline void ExpectNear(const Engine::Vector3& a, const Engine::Vector3& b, float tolerance = 1e-4f,
                       const char* what = "") {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

}  // namespace TestSupport
