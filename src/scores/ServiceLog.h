// Scores::Log: one line on stderr with the UTC time, whole even when worker
// threads write at once. Never given a secret, a header or a request's body.
#pragma once

#include <string_view>

namespace Scores {

void Log(std::string_view line);

}  // namespace Scores
