#include "bounded_json.h"

namespace demo {

namespace {

// Nesting is measured on the text before parsing, so a hostile document is refused before
// any tree is built from it.
bool nestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace

nlohmann::ordered_json parseBoundedJson(std::string_view text) {
    if (!nestsWithin(text, kMaxJsonDepth)) {
        return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    }
    return nlohmann::ordered_json::parse(text, nullptr, false);
}

} // namespace demo
