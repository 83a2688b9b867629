#include "options.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace demo {

const char* const kUsage =
    "usage: restaurant-demo-server [--port N] [--data DIR] [--large-menu]\n"
    "                              [--kitchen-printer PORT] [--bar-printer PORT]\n"
    "                              [--bill-printer PORT] [--api-key KEY] [--push-key KEY]\n"
    "                              [--printer-timeout-ms N] [--attempts N]\n"
    "                              [--attempt-window-ms N] [--token-lifetime-ms N]\n"
    "                              [--without-keys] [FAULTS]\n"
    "       restaurant-demo-server --printer PORT --out FILE [FAULTS]\n"
    "FAULTS: --fault-rate R (share of answers or printer connections that go wrong, 0..1;\n"
    "        0, the default, is off) --fault-seed N --fault-delay-ms N (a late answer's delay)\n"
    "        --fault-log FILE (each fault appended as drawn: number, kind, request)\n"
    "--without-keys: Idempotency-Key is ignored, every request is applied as it comes; by\n"
    "        default a keyed write is applied once and the answer carries its key back.\n"
    "Listens on 127.0.0.1 only; port 0 picks a free port.\n";

namespace {

// The whole text as one number that `accept` takes; otherwise the option "needs" what it says.
template <class Number, class Accept>
Number parseNumber(const std::string& option, const std::string& text, const char* needs,
                   Accept accept) {
    Number value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || !accept(value)) {
        throw std::invalid_argument(option + " needs " + needs + ", got \"" + text + "\"");
    }
    return value;
}

int parsePort(const std::string& option, const std::string& text) {
    return parseNumber<int>(option, text, "a port number",
                            [](int value) { return value >= 0 && value <= 65535; });
}

std::string parseKey(const std::string& option, const std::string& text) {
    if (text.empty()) {
        throw std::invalid_argument(option + " needs a key that is not empty");
    }
    return text;
}

std::chrono::milliseconds parseMilliseconds(const std::string& option, const std::string& text) {
    return std::chrono::milliseconds(
        parseNumber<std::int64_t>(option, text, "a number of milliseconds", [](std::int64_t value) {
            return value > 0 && value <= std::int64_t{1} << 40;
        }));
}

int parseCount(const std::string& option, const std::string& text) {
    return parseNumber<int>(option, text, "a whole number above 0",
                            [](int value) { return value > 0; });
}

std::uint64_t parseSeed(const std::string& option, const std::string& text) {
    return parseNumber<std::uint64_t>(option, text, "a whole number",
                                      [](std::uint64_t) { return true; });
}

double parseRate(const std::string& option, const std::string& text) {
    // NaN fails both comparisons.
    return parseNumber<double>(option, text, "a share from 0 to 1",
                               [](double value) { return value >= 0 && value <= 1; });
}

} // namespace

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw std::invalid_argument(option + " needs a value");
            }
            return argv[++i];
        };
        if (option == "--port") {
            options.port = parsePort(option, value());
        } else if (option == "--data") {
            options.dataDir = value();
        } else if (option == "--large-menu") {
            options.largeMenu = true;
        } else if (option == "--printer") {
            options.printerPort = parsePort(option, value());
        } else if (option == "--out") {
            options.printerOut = value();
        } else if (option == "--kitchen-printer") {
            options.printers.kitchen = parsePort(option, value());
        } else if (option == "--bar-printer") {
            options.printers.bar = parsePort(option, value());
        } else if (option == "--bill-printer") {
            options.printers.bill = parsePort(option, value());
        } else if (option == "--api-key") {
            options.keys.api = parseKey(option, value());
        } else if (option == "--push-key") {
            options.keys.push = parseKey(option, value());
        } else if (option == "--printer-timeout-ms") {
            options.printerTimeout = parseMilliseconds(option, value());
        } else if (option == "--attempts") {
            options.signIn.attempts = parseCount(option, value());
        } else if (option == "--attempt-window-ms") {
            options.signIn.attemptWindow = parseMilliseconds(option, value());
        } else if (option == "--token-lifetime-ms") {
            options.signIn.tokenLifetime = parseMilliseconds(option, value());
        } else if (option == "--without-keys") {
            options.idempotency = IdempotencyKeys::ignored;
        } else if (option == "--fault-seed") {
            options.faults.seed = parseSeed(option, value());
        } else if (option == "--fault-rate") {
            options.faults.rate = parseRate(option, value());
        } else if (option == "--fault-delay-ms") {
            options.faults.delay = parseMilliseconds(option, value());
        } else if (option == "--fault-log") {
            options.faults.log = value();
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    if (options.printerPort && options.printerOut.empty()) {
        throw std::invalid_argument("--printer needs --out FILE");
    }
    return options;
}

} // namespace demo
