#pragma once

// Answers are read as UTF-8 unless their Content-Type names another charset (a server on
// Windows may answer in windows-1258). UTF-8 passes through untouched, so the menu's large
// answers are not copied; another charset is converted first.

#include "http_transport.h"

#include <QByteArray>
#include <QByteArrayView>

namespace answer_charset {

// The charset a Content-Type value names ("application/json; charset=windows-1258"), without
// quotes; empty when it names none.
QByteArray declared(QByteArrayView contentType);

// The answer's body in UTF-8. Throws AppException naming the charset when this system cannot
// decode it, rather than reading its bytes as something else.
QByteArray utf8Body(const HttpResponse& answer);

} // namespace answer_charset
