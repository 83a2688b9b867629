#pragma once

// The server's base address as the setup form takes it: http or https, a host, a port if
// any, and a path, the endpoint paths being appended to it as they are.

#include <QString>

struct ApiUrlCheck {
    // The address to store: scheme in lower case, without trailing "/"; empty when refused.
    QString url;
    // Why it is refused; empty when accepted.
    QString error;
};

ApiUrlCheck checkApiUrl(const QString& text);
