#pragma once

#include <cstdint>
#include <string>

namespace demo {

// PNG bytes of a picture filled with one RGB colour, lighter towards the bottom.
std::string colourPng(int width, int height, std::uint32_t rgb);

} // namespace demo
