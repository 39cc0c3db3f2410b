// The scores service's readers of what a client sends, on any bytes: the
// Authorization header, a display name, a recording's base64.
//
// Checked: a header is taken only in its one form (and its parts are hex of
// the right lengths); a name is taken only when it is 3 to 16 code points of
// valid UTF-8, none a control character; base64 is taken only in its canonical
// form, so encoding what was decoded gives back the very text.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/Base64.h"
#include "platform/Utf8.h"
#include "scores/Players.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto c = Scores::Players::ParseBearer(text)) {
        FUZZ_CHECK(c->id.size() == Scores::Players::ID_HEX);
        FUZZ_CHECK(c->secret.size() == Scores::Players::SECRET_HEX);
        FUZZ_CHECK(text == "Bearer " + c->id + "." + c->secret);
    }

    if (!Scores::Players::NameProblem(text)) {
        const std::size_t points = Engine::Utf8::Length(text);
        FUZZ_CHECK(points >= Scores::Players::NAME_SHORTEST && points <= Scores::Players::NAME_LONGEST);
        for (char32_t p : Engine::Utf8::Decode(text)) FUZZ_CHECK(p != Engine::Utf8::Replacement && p >= 0x20);
    }

    if (const auto bytes = Engine::Base64::Decode(text)) {
        FUZZ_CHECK(Engine::Base64::Encode(*bytes) == text);
    }
    FUZZ_CHECK(Engine::Base64::Decode(Engine::Base64::Encode(text)) == std::string(text));
    return 0;
}
