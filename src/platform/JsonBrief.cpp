/*
 * Builds a short text for a JSON value, describing containers by type and size.
 */
#include "platform/JsonBrief.h"

#include <nlohmann/json.hpp>

namespace Engine {

std::string JsonBrief(const nlohmann::json& value, std::size_t maxChars) {
    if (value.is_structured())
        return std::string("an ") + value.type_name() + " of " + std::to_string(value.size()) +
               (value.size() == 1 ? " element" : " elements");
    // Invalid UTF-8 is replaced, where the default handler would throw.
    std::string shown = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (shown.size() > maxChars) shown = shown.substr(0, maxChars) + "...";
    return shown;
}

}  // namespace Engine
