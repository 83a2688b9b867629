// The demo restaurant server under a full room (see README, "Load benchmark of the demo
// server"): WAITERS simulated waiters each send SENDINGS sendings of dishes to a few shared
// tables and ask for the kitchen ticket under the sending's key, reading the menu before each;
// a cashier meanwhile opens and pays orders of its own tables, at a good bill printer plus one
// that hangs or one that trickles status bytes, pressing again under the same key; halfway the
// server is killed with SIGKILL and started again on the same data folder and port. At the end
// it prints the sendings lost and doubled, tickets and bills printed twice, and the latency
// percentiles of the sendings and menu reads.
//
// Usage: server_load [SERVER_EXECUTABLE]; settings (environment): WAITERS (20), SENDINGS (50),
// TABLES (4), THINK_MS (200: pause between a waiter's sendings), PRINTER_TIMEOUT_MS (2000),
// KILL (1: kill -9 and restart halfway; 0: no kill).

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// An empty variable counts as unset, and text that is not a number reads as 0, so KILL=no switches
// the kill off just as KILL=0 does.
int setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One run of the demo executable; its port is read from its "listening on" line.
class Process {
public:
    Process(std::string program, std::vector<std::string> arguments)
        : program_(std::move(program))
        , arguments_(std::move(arguments)) {}
    ~Process() { kill(SIGTERM); }

    // Starts the program with its standard output on a pipe and blocks until its first line
    // arrives. Returns the port from that line, as 8080 from "listening on 8080", or 0 when the
    // pipe cannot be made, when the program ends without a line, or when the line starts
    // otherwise.
    int start() {
        int out[2];
        if (::pipe(out) != 0) {
            return 0;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            // The pointers go into this object's own strings, and execv needs the closing null
            // pointer. Reading arguments_ afresh at each start is what lets a restart use a
            // changed port.
            std::vector<char*> argv{program_.data()};
            for (std::string& a : arguments_) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            ::execv(program_.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // Kept open until the process ends: a write to a closed pipe would kill it.
        output_ = out[0];
        std::string line;
        char c = 0;
        // Reads one byte at a time, so nothing after the newline is taken from the pipe. If the
        // child cannot run the program it exits with 127, its end of the pipe closes, and the
        // failed read ends the loop instead of leaving it waiting.
        while (::read(output_, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        const std::string prefix = "listening on ";
        return line.rfind(prefix, 0) == 0 ? std::atoi(line.c_str() + prefix.size()) : 0;
    }

    // Waits for the process to be gone before returning, so that a following start() does not meet
    // the old one still holding its port and data folder. Clearing pid_ makes a second call, the
    // destructor's included, do nothing.
    void kill(int signal) {
        if (pid_ > 0) {
            ::kill(pid_, signal);
            ::waitpid(pid_, nullptr, 0);
            ::close(output_);
            pid_ = 0;
        }
    }

    std::vector<std::string>& arguments() { return arguments_; }

private:
    std::string program_;
    std::vector<std::string> arguments_;
    pid_t pid_ = 0;
    int output_ = -1;
};

// A bill printer that misbehaves on every connection until the run ends: it takes the
// connection and never reads, or reads the bill and then sends a status byte every 200 ms
// without ever closing.
class BadPrinter {
public:
    // Binds to port 0 on loopback so that the system picks a free port, then reads it back for
    // port(). The thread starts last, in the body, once every member it uses has been constructed.
    explicit BadPrinter(bool trickle)
        : listener_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this, trickle] { accept(trickle); });
    }
    // The acceptor is joined before the connections are walked, because it is the only thread that
    // adds to connections_; with it gone the vector needs no lock.
    ~BadPrinter() {
        stop_ = true;
        acceptor_.join();
        for (std::thread& t : connections_) {
            t.join();
        }
        ::close(listener_);
    }
    int port() const { return port_; }

private:
    void accept(bool trickle) {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) {
                continue;
            }
            const int fd = ::accept(listener_, nullptr, nullptr);
            // Each connection gets a thread of its own, so one that is being held does not keep
            // the next from being accepted.
            connections_.emplace_back([this, fd, trickle] { hold(fd, trickle); });
        }
    }
    // Here read means that there is nothing left to receive. The hanging printer starts with it
    // true, so it never calls recv and sleeps until the end. The trickling one starts with it
    // false and drains the connection until recv returns 0 or an error, as when the sender has
    // closed its side; only then do the status bytes begin.
    void hold(int fd, bool trickle) {
        char buffer[4096];
        bool read = !trickle;
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (!read && ::poll(&p, 1, 50) > 0) {
                read = ::recv(fd, buffer, sizeof buffer, 0) <= 0;
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // MSG_NOSIGNAL turns a write to a closed connection into a failed send, which ends
            // this loop, where a SIGPIPE would end the whole benchmark.
            if (trickle && read && ::send(fd, "\x10", 1, MSG_NOSIGNAL) != 1) {
                break;
            }
        }
        ::close(fd);
    }

    int listener_;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};

// The waiters and the cashier write here under the mutex; main reads without it, but only after
// joining them all. The size of sendings is also the number of acknowledged sendings, since
// refused ones are counted by status instead.
struct Figures {
    std::mutex mutex;
    std::vector<double> sendings;
    std::vector<double> menuReads;
    std::map<std::int64_t, std::int64_t> acknowledged; // order -> dishes acknowledged
    std::map<int, int> refused;                        // status -> sendings
    int payments = 0;
    int paymentsPrinted = 0;
    double longestPayment = 0;
};

class Api {
public:
    explicit Api(const std::atomic<int>& port)
        : port_(port) {}

    // The answer, retried through connection failures (a server being restarted).
    httplib::Result call(const std::string& method, const std::string& path, const Json& body,
                         const std::string& token, const std::string& key = {},
                         double* latencyMs = nullptr) {
        // There is no limit on the attempts. A result is returned only once the server has
        // answered, so callers may read its status without checking for a missing answer, but a
        // server that stays down keeps them here. Any HTTP status, an error too, counts as an
        // answer.
        for (;;) {
            httplib::Client client("127.0.0.1", port_.load());
            client.set_read_timeout(60, 0);
            httplib::Headers headers{{"x-status-order", "2"}};
            if (!token.empty()) {
                headers.emplace("Authorization", "Bearer " + token);
            }
            // The same key goes out with each retry, which gives the server the means to recognise
            // a request whose answer was lost in the kill.
            if (!key.empty()) {
                headers.emplace("Idempotency-Key", key);
            }
            const auto start = Clock::now();
            auto result = method == "GET"
                              ? client.Get(path.c_str(), headers)
                              : client.Post(path.c_str(), headers, body.dump(), "application/json");
            if (result) {
                // The start is taken anew for each attempt, so the latency covers only the one
                // that was answered; failed attempts and the 50 ms pauses between them stay out of
                // the percentiles.
                if (latencyMs) {
                    *latencyMs = msSince(start);
                }
                return result;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    std::string login(const std::string& user) {
        const auto r = call("POST", "/api/v1/login",
                            {{"email", user}, {"password", "123456"}, {"role", 5}}, {});
        return r->status == 200 ? Json::parse(r->body)["token"].get<std::string>() : "";
    }

    // Returns 0 when the server refuses, which the cashier takes as a reason to pause and try the
    // next table. The table goes out as text holding a list, "[3]" for table 3.
    std::int64_t openOrder(const std::string& token, int table) {
        const auto r =
            call("POST", "/api/v1/make-dine-in-orders",
                 {{"order_id", 0}, {"table_id", "[" + std::to_string(table) + "]"}}, token);
        return r->status == 200 ? Json::parse(r->body)["order_id"].get<std::int64_t>() : 0;
    }

private:
    const std::atomic<int>& port_;
};

Json ticketLine(int dish, int count) {
    return {{"id", dish},       {"name", "Gỏi cuốn tôm thịt"},
            {"price", "45000"}, {"count", count},
            {"unit", "Phần"},   {"printer_type", 2}};
}

void waiter(Api& api, Figures& figures, int index, const std::vector<std::int64_t>& orders,
            int sendings, int thinkMs, int kitchenPort, std::atomic<int>& sent) {
    const std::string token = api.login(index % 2 ? "waiter2" : "waiter@zadirav.vn");
    for (int i = 0; i < sendings; ++i) {
        double menuMs = 0;
        api.call("GET", "/api/v1/make-waiter-restaurant-category", nullptr, token, {}, &menuMs);
        // The waiter's index shifts both the table and the count, which spreads the waiters over
        // the tables at any one step. Waiter 3 at i = 5 with 4 tables takes orders[8 % 4], the
        // first, with 1 + 8 % 3 = 3 portions, under the key "load-3-5".
        const std::int64_t order = orders[static_cast<std::size_t>(i + index) % orders.size()];
        const int count = 1 + (i + index) % 3;
        const std::string key = "load-" + std::to_string(index) + "-" + std::to_string(i);
        const Json items = Json::array({{{"menuItem_id", 101}, {"quantity", count}}});
        double sendMs = 0;
        const auto answer =
            api.call("POST", "/api/v1/confirm-orders",
                     {{"order_id", order}, {"items", items.dump()}}, token, key, &sendMs);
        // The key doubles as the description, so each sending's print request has a text of its
        // own and its repeats can be told from other sendings.
        api.call("POST", "/api/v2/print-in-bill-order",
                 {{"order", {{"code", "DH" + std::to_string(order)}, {"table_name", "A"}}},
                  {"description", key},
                  {"infoPrint",
                   Json::array({{{"ip", "127.0.0.1"}, {"port", kitchenPort}, {"type", 2}}})},
                  {"orderLineItems", Json::array({ticketLine(101, count)})},
                  {"status", 2}},
                 token, key);
        {
            const std::lock_guard<std::mutex> guard(figures.mutex);
            figures.menuReads.push_back(menuMs);
            if (answer->status == 200) {
                figures.sendings.push_back(sendMs);
                figures.acknowledged[order] += count;
            } else {
                ++figures.refused[answer->status];
            }
        }
        ++sent;
        std::this_thread::sleep_for(std::chrono::milliseconds(thinkMs));
    }
}

// Pays orders of tables no waiter sends to, each at the good bill printer and a bad one,
// pressing again twice under the same key as a cashier would.
void cashier(Api& api, Figures& figures, const std::atomic<bool>& done, int firstTable,
             int goodPort, int hungPort, int tricklePort) {
    const std::string token = api.login("waiter@zadirav.vn");
    for (int n = 0; !done; ++n) {
        // With four shared tables firstTable is 5, and the cashier goes round tables 5 to 8. Its
        // dishes are on orders the waiters never use, so they do not enter the lost and doubled
        // counts.
        const int table = firstTable + n % 4;
        const std::int64_t order = api.openOrder(token, table);
        if (order == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        api.call("POST", "/api/v1/confirm-orders",
                 {{"order_id", order}, {"items", R"([{"menuItem_id":101,"quantity":2}])"}}, token,
                 "cashier-send-" + std::to_string(order));
        const int bad = n % 2 ? tricklePort : hungPort;
        const Json body = {
            {"order", {{"code", "DH"}, {"table_name", "B"}}},
            {"infoPrint", Json::array({{{"ip", "127.0.0.1"}, {"port", goodPort}, {"type", 1}},
                                       {{"ip", "127.0.0.1"}, {"port", bad}, {"type", 1}}})},
            {"orderLineItems", Json::array({{{"id", 101}, {"count", 2}}})},
            {"vouchers", Json::array()},
            {"createVouchers", Json::array()},
            {"comment", nullptr},
            {"order_id", order}};
        // All presses carry one key made from the order number, so they are repeats of one
        // payment. Checking done between them lets the cashier stop without finishing all three.
        for (int press = 0; press < 3 && !done; ++press) {
            const auto start = Clock::now();
            const auto answer = api.call("POST", "/api/v1/in-bill-tmp", body, token,
                                         "cashier-pay-" + std::to_string(order));
            const std::lock_guard<std::mutex> guard(figures.mutex);
            ++figures.payments;
            figures.paymentsPrinted += answer->body == "1" ? 1 : 0;
            figures.longestPayment = std::max(figures.longestPayment, msSince(start));
        }
    }
}

// Takes a copy, so sorting leaves the caller's values alone. The empty case must return first, as
// size() - 1 would wrap around and back() would have no element. For 1000 values p95 is the one at
// index 950.
std::string percentiles(std::vector<double> values) {
    if (values.empty()) {
        return "none";
    }
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) {
        return values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
    };
    char text[160];
    std::snprintf(text, sizeof text, "n %zu  p50 %.1f  p95 %.1f  p99 %.1f  max %.1f ms",
                  values.size(), at(0.5), at(0.95), at(0.99), values.back());
    return text;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Tickets whose marker line appears more than once in a printer's output.
int printedTwice(const std::string& tickets, const std::string& marker) {
    std::map<std::string, int> seen;
    std::istringstream lines(tickets);
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match only at the start of the line. Whole lines
        // are compared, and a line seen three times still counts as one.
        if (line.rfind(marker, 0) == 0) {
            ++seen[line];
        }
    }
    return static_cast<int>(
        std::count_if(seen.begin(), seen.end(), [](const auto& s) { return s.second > 1; }));
}

} // namespace

int main(int argc, char** argv) {
    const std::string server = argc > 1 ? argv[1] : DEMO_SERVER_PATH;
    const int waiters = setting("WAITERS", 20);
    const int sendings = setting("SENDINGS", 50);
    const int tables = std::clamp(setting("TABLES", 4), 1, 10);
    const int thinkMs = setting("THINK_MS", 200);
    const int printerTimeoutMs = setting("PRINTER_TIMEOUT_MS", 2000);
    const bool killHalfway = setting("KILL", 1) != 0;

    const fs::path work = fs::temp_directory_path() / ("server_load." + std::to_string(::getpid()));
    fs::create_directories(work);
    Process kitchen(server, {"--printer", "0", "--out", (work / "kitchen.txt").string()});
    Process bills(server, {"--printer", "0", "--out", (work / "bills.txt").string()});
    const int kitchenPort = kitchen.start();
    const int billPort = bills.start();
    BadPrinter hung(false);
    BadPrinter trickling(true);
    Process restaurant(server, {"--port", "0", "--data", (work / "data").string(),
                                "--printer-timeout-ms", std::to_string(printerTimeoutMs)});
    std::atomic<int> port{restaurant.start()};
    if (kitchenPort == 0 || billPort == 0 || port == 0) {
        std::fprintf(stderr, "the demo server did not start: %s\n", server.c_str());
        return 1;
    }
    // A restart takes the same port, so the waiters' address stays.
    restaurant.arguments()[1] = std::to_string(port.load());

    Api api(port);
    const std::string token = api.login("waiter@zadirav.vn");
    std::vector<std::int64_t> orders;
    for (int t = 1; t <= tables; ++t) {
        orders.push_back(api.openOrder(token, t));
    }

    Figures figures;
    std::atomic<int> sent{0};
    std::atomic<bool> done{false};
    const auto start = Clock::now();
    std::thread paying(cashier, std::ref(api), std::ref(figures), std::cref(done), tables + 1,
                       billPort, hung.port(), trickling.port());
    std::vector<std::thread> room;
    for (int w = 0; w < waiters; ++w) {
        room.emplace_back(waiter, std::ref(api), std::ref(figures), w, std::cref(orders), sendings,
                          thinkMs, kitchenPort, std::ref(sent));
    }
    bool killed = false;
    while (killHalfway && !killed) {
        // With the defaults this is 20 * 50 / 2 = 500 finished sendings, refused ones included.
        // The waiters are not paused for the kill: requests it cuts off are retried inside call().
        if (sent >= waiters * sendings / 2) {
            restaurant.kill(SIGKILL);
            // The server must come back on the same port, because the value the Api reads is not
            // updated; on another port the waiters would go on retrying the old one.
            killed = restaurant.start() == port;
            if (!killed) {
                std::fprintf(stderr, "the server did not start again on port %d\n", port.load());
                return 1;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (std::thread& t : room) {
        t.join();
    }
    // Set only after the last waiter has finished, so the cashier keeps loading the server for the
    // whole of their run.
    done = true;
    paying.join();
    const double seconds = msSince(start) / 1000;

    std::int64_t lost = 0;
    std::int64_t doubled = 0;
    for (const std::int64_t order : orders) {
        const auto r = api.call("GET", "/api/v1/orders-for-table?order_id=" + std::to_string(order),
                                nullptr, token);
        std::int64_t onServer = 0;
        const Json bill = Json::parse(r->body);
        for (const Json& line : bill["data"][0]["order_item"]) {
            onServer += line["id"] == 101 ? line["quantity"].get<std::int64_t>() : 0;
        }
        // Compared order by order, so a loss on one table cannot cancel a doubling on another.
        // With 60 dishes acknowledged, 57 on the server count as 3 lost and 62 as 2 doubled.
        const std::int64_t expected = figures.acknowledged[order];
        lost += std::max<std::int64_t>(expected - onServer, 0);
        doubled += std::max<std::int64_t>(onServer - expected, 0);
    }
    restaurant.kill(SIGTERM);
    // The printers are stopped and waited for before their output files are read below, and the
    // folder is removed only after that.
    kitchen.kill(SIGTERM);
    bills.kill(SIGTERM);

    std::printf("%d waiters x %d sendings on %d shared tables in %.1f s; server killed -9 and "
                "restarted: %s\n",
                waiters, sendings, tables, seconds, killed ? "yes" : "no");
    std::printf("sendings acknowledged %zu: dishes lost %lld, doubled %lld\n",
                figures.sendings.size(), static_cast<long long>(lost),
                static_cast<long long>(doubled));
    for (const auto& [status, count] : figures.refused) {
        std::printf("sendings refused with %d: %d\n", status, count);
    }
    std::printf("kitchen tickets printed twice %d, bills printed twice %d\n",
                printedTwice(readFile(work / "kitchen.txt"), "Ghi chú: "),
                printedTwice(readFile(work / "bills.txt"), "Mã đơn: "));
    std::printf("payments pressed %d (a bad bill printer each time), answered 1: %d, longest "
                "%.0f ms (printer deadline %d ms)\n",
                figures.payments, figures.paymentsPrinted, figures.longestPayment,
                printerTimeoutMs);
    std::printf("sendings:   %s\n", percentiles(figures.sendings).c_str());
    std::printf("menu reads: %s\n", percentiles(figures.menuReads).c_str());
    fs::remove_all(work);
    // Only dishes lost or doubled fail the run; refused sendings and repeated tickets or bills are
    // reported without changing the exit status.
    return lost == 0 && doubled == 0 ? 0 : 1;
}
