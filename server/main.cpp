#include "answer_faults.h"
#include "body_limit.h"
#include "database.h"
#include "demo_menu.h"
#include "discount_routes.h"
#include "download_routes.h"
#include "firestore_routes.h"
#include "http_util.h"
#include "idempotency.h"
#include "idle_connections.h"
#include "login_routes.h"
#include "loyalty_routes.h"
#include "loyalty_seed.h"
#include "menu_generator.h"
#include "menu_routes.h"
#include "options.h"
#include "order_routes.h"
#include "payment_routes.h"
#include "print_routes.h"
#include "printer_simulator.h"
#include "push_routes.h"
#include "seed.h"
#include "table_routes.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <iostream>
#include <thread>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kLargeMenuDishes = 5000;
constexpr int kLargeMenuSections = 60;

void announce(int port) {
    std::cout << "listening on " << port << std::endl;
}

// Runs `serve` on a worker thread and waits here for SIGINT/SIGTERM, which were blocked before
// any thread started; `stop` then ends `serve`, told whether `serve` has returned already. A
// worker that ends on its own signals the process so the wait ends as well.
int serveUntilSignal(const std::function<bool()>& serve,
                     const std::function<void(const std::atomic<bool>&)>& stop) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    std::atomic<bool> finished{false};
    bool ok = true;
    std::thread worker([&] {
        ok = serve();
        finished = true;
        ::kill(::getpid(), SIGTERM);
    });
    int received = 0;
    sigwait(&signals, &received);
    stop(finished);
    worker.join();
    return ok ? 0 : 1;
}

int runPrinter(const demo::Options& options) {
    demo::PrinterSimulator printer(*options.printerPort, options.printerOut, options.faults);
    announce(printer.port());
    const int status = serveUntilSignal(
        [&] {
            printer.run();
            return true;
        },
        [&](const std::atomic<bool>&) { printer.stop(); });
    if (options.faults.enabled()) {
        std::cerr << printer.faults().connectionSummary() << std::endl;
    }
    return status;
}

int runServer(const demo::Options& options) {
    std::filesystem::create_directories(options.dataDir);
    demo::Database db(options.dataDir / "restaurant.sqlite");
    demo::seedIfEmpty(db);
    demo::seedLoyaltyIfEmpty(db);
    if (options.largeMenu) {
        demo::ensureMenu(db, "large", demo::generateMenu(kLargeMenuDishes, kLargeMenuSections));
    } else {
        demo::ensureMenu(db, "demo", demo::demoMenu());
    }

    httplib::Server server;
    server.set_payload_max_length(demo::kMaxBodyBytes);
    // Without the library's SO_REUSEPORT: a second server on a busy port must fail to start
    // instead of taking half of the requests.
    server.set_socket_options([](socket_t sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    demo::installErrorHandler(server);
    demo::ServerContext ctx{db,
                            0,
                            options.printers,
                            options.keys,
                            options.printerTimeout,
                            options.signIn,
                            options.idempotency};
    demo::FaultPlan faults(options.faults);
    const httplib::Server::Handler faulted =
        faults.options().enabled() ? demo::answerFaults(faults) : nullptr;
    // The key first, so that an answer cut by a fault still carries it.
    server.set_post_routing_handler(
        [&ctx, faulted](const httplib::Request& req, httplib::Response& res) {
            demo::echoIdempotencyKey(ctx, req, res);
            if (faulted) {
                faulted(req, res);
            }
        });
    demo::registerLoginRoutes(server, ctx);
    demo::registerMenuRoutes(server, ctx);
    demo::registerTableRoutes(server, ctx);
    demo::registerOrderRoutes(server, ctx);
    demo::registerPrintRoutes(server, ctx);
    demo::registerLoyaltyRoutes(server, ctx);
    demo::registerDiscountRoutes(server, ctx);
    demo::registerPaymentRoutes(server, ctx);
    demo::registerFirestoreRoutes(server, ctx);
    demo::registerPushRoutes(server, ctx);
    demo::registerDownloadRoutes(server);

    const char* const host = "127.0.0.1";
    if (options.port == 0) {
        ctx.port = server.bind_to_any_port(host);
    } else if (server.bind_to_port(host, options.port)) {
        ctx.port = options.port;
    }
    if (ctx.port <= 0) {
        std::cerr << "cannot listen on " << host << ":" << options.port << '\n';
        return 1;
    }
    demo::refreshServerAddress(db, ctx.port);
    announce(ctx.port);
    const int status =
        serveUntilSignal([&] { return server.listen_after_bind(); },
                         [&](const std::atomic<bool>& finished) {
                             // stop() is ignored until the listening loop runs.
                             while (!server.is_running() && !finished) {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(1));
                             }
                             server.stop();
                             demo::closeIdleConnections(ctx.port);
                         });
    if (faults.options().enabled()) {
        std::cerr << faults.answerSummary() << std::endl;
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        const demo::Options options = demo::parseOptions(argc, argv);
        return options.printerPort ? runPrinter(options) : runServer(options);
    } catch (const std::invalid_argument& e) {
        std::cerr << e.what() << '\n' << demo::kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
}
