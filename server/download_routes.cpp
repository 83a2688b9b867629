#include "download_routes.h"

namespace demo {

const std::string& demoInstaller() {
    static const std::string bytes = [] {
        std::string content = "PK\x03\x04 demo installer\n";
        content.reserve(64 * 1024);
        for (int i = 0; content.size() < 64 * 1024; ++i) {
            content += static_cast<char>('a' + i % 26);
        }
        return content;
    }();
    return bytes;
}

void registerDownloadRoutes(httplib::Server& server) {
    server.Get(R"(/downloads/app\.apk)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(demoInstaller(), "application/vnd.android.package-archive");
    });
}

} // namespace demo
