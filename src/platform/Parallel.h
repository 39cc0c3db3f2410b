// Work split over the machine's cores, for start-up jobs made of many
// independent pieces (painting a picture row by row).
//
// The helper threads start with the first job big enough to share and wait,
// asleep, for the next one; they cost nothing while nothing is shared. One job
// runs at a time: a job started while another runs (or from inside one) runs
// on its caller's thread alone.
#pragma once

#include <functional>

namespace Engine::Parallel {

// body(begin, end) for consecutive ranges covering 0..count, each exactly once,
// on this thread and the helpers; returns once all of them have run. body must
// be safe to run on several ranges at once. Fewer than minPerThread items a
// thread run here alone.
void For(int count, int minPerThread, const std::function<void(int begin, int end)>& body);

}  // namespace Engine::Parallel
