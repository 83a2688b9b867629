#pragma once

// An input of a fuzz target is "<mode>\n<payload>": the first line names what is exercised, so
// seeds stay readable text. A first line that names nothing still picks a mode (by its bytes),
// so every mutation exercises something.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

struct Input {
    std::string_view mode;
    std::string_view payload;
};

inline Input splitInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = all.find('\n');
    if (newline == std::string_view::npos)
        return {all, {}};
    return {all.substr(0, newline), all.substr(newline + 1)};
}

// The index of the entry named `mode`, else one chosen by its bytes.
template <class Entry, std::size_t N>
std::size_t pick(const Entry (&entries)[N], std::string_view mode) {
    std::size_t sum = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (mode == entries[i].name)
            return i;
    }
    for (const char c : mode)
        sum = sum * 31 + static_cast<unsigned char>(c);
    return sum % N;
}

} // namespace fuzz
