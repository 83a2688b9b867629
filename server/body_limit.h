#pragma once

#include <httplib.h>

#include <cstddef>

namespace demo {

constexpr std::size_t kMaxBodyBytes = 1 << 20;

// A handler whose body is read through a content reader that stops at kMaxBodyBytes, whatever
// the framing (a length, chunks, or until the close) and after any decompression; the HTTP
// library's own limit sees only a declared length. A longer body is answered 413.
httplib::Server::HandlerWithContentReader limitBody(httplib::Server::Handler handler);

} // namespace demo
