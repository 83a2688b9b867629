// The app's own CPU time for the bill of an order with 60 lines: opening it (the bill read,
// decoded and handed to the screen's state holder), and "Áp dụng" of a customer's policy, a
// coupon and points (the server's computation read back into the totals shown). The demo server
// and its printer simulators run on loopback in their own processes, so only this process's
// work is counted; waiting on sockets costs no CPU. Every opening makes the screen's state
// holder afresh, as the screen does, and reads what the screen binds to at each change.
//
//   bench_checkout [rounds]     (default 30)

#include "answering_dialogs.h"
#include "core/network/order_client.h"
#include "core/network/product_client.h"
#include "core/storages/local_storage.h"
#include "demo_run.h"
#include "process_cpu.h"
#include "ui/pages/checkout/checkout_flows.h"
#include "ui/pages/checkout/checkout_view_model.h"
#include "ui/pages/home/home_notifier.h"
#include "waiter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr size_t billLines = 60;
constexpr double goalMs = 20.0;

// What the screen's bindings read after every change of the state holder.
void readAsTheScreen(const CheckoutViewModel& view) {
    volatile qsizetype sink = view.title().size() + view.lineCount() + view.customer().size() +
                              view.policies().size() + view.coupons().size() +
                              view.pointUseLabel().size();
    (void)sink;
}

struct Figures {
    std::vector<double> ms;

    void print(const char* what) {
        std::sort(ms.begin(), ms.end());
        const auto at = [&](double q) {
            return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))];
        };
        std::printf("app CPU per %s: median %.2f ms, p90 %.2f ms, max %.2f ms (goal < %.0f ms)\n",
                    what, at(0.5), at(0.9), ms.back(), goalMs);
    }
    bool met() const { return !ms.empty() && ms[ms.size() / 2] < goalMs; }
};

// Opens the bill in a fresh state holder; its CPU time is added to `figures`.
std::unique_ptr<CheckoutViewModel> openBill(const OrderModel& order, Figures* figures) {
    const double start = processCpuMs();
    auto view = std::make_unique<CheckoutViewModel>();
    CheckoutViewModel* shown = view.get();
    QObject::connect(shown, &CheckoutViewModel::changed, shown,
                     [shown] { readAsTheScreen(*shown); });
    QCoro::waitFor(view->notifier().init(order));
    if (figures)
        figures->ms.push_back(processCpuMs() - start);
    return view;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    nameBenchApplication();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 30;

    QTemporaryDir dir;
    LocalStorage::setDatabasePath(dir.filePath(QStringLiteral("storage.sqlite")));
    const QString demo = QStringLiteral(DEMO_SERVER_PATH);
    DemoRun kitchen(demo), bar(demo), server(demo);
    if (!kitchen.start({"--printer", "0", "--out", dir.filePath("kitchen.txt")}) ||
        !bar.start({"--printer", "0", "--out", dir.filePath("bar.txt")}) ||
        !server.start({"--port", "0", "--data", dir.filePath("server"), "--large-menu",
                       "--kitchen-printer", QString::number(kitchen.port()), "--bar-printer",
                       QString::number(bar.port()), "--bill-printer",
                       QString::number(kitchen.port())}) ||
        !signIn(QStringLiteral("http://127.0.0.1:%1/api").arg(server.port()))) {
        std::fprintf(stderr, "the demo server did not start\n");
        return 1;
    }

    // A new table order with 60 different dishes of the large menu, sent to the kitchen.
    const OrdersRepository tables = await(OrderClient().getOrders());
    const CreateOrderRepository created = await(OrderClient().createAndUpdateOrder(
        {tables.data.notUse.front().id}, OrderModel::placeholder()));
    const std::optional<OrderModel> order = findOrder(created.orderId.value_or(0));
    const auto menu = await(ProductClient().getProductByCategory())
                          .data.data.value_or(std::vector<ProductModel>{});
    if (!order || menu.size() < billLines) {
        std::fprintf(stderr, "no order or too small a menu\n");
        return 1;
    }
    homeProvider().changeOrderSelect(*order);
    for (size_t i = 0; i < billLines; ++i)
        localStorageProvider().updateProductsSelecting(order->id, menu[i]);
    {
        WaiterDialogs waiter;
        if (const auto failed = pressSend(waiter, *order, QString())) {
            std::fprintf(stderr, "sending failed: %s\n", qPrintable(*failed));
            return 1;
        }
    }

    AnsweringDialogs dialogs(true); // "Áp dụng" asks first
    Figures plain, withChoices, apply;
    for (int round = 0; round < rounds + 3; ++round) // the first rounds warm up
        openBill(*order, round >= 3 ? &plain : nullptr);

    // The seeded gold customer, the whole-bill policy, 5 points and a 50.000 coupon.
    auto view = openBill(*order, nullptr);
    CheckoutNotifier& bill = view->notifier();
    const size_t lines = bill.state().products.size();
    std::optional<QString> failed = await(bill.findCustomer(QStringLiteral("0912345678"), *order));
    for (const CustomerPolicyModel& policy : bill.state().customerPolicies)
        if (policy.id == QStringLiteral("CS-THANHVIEN"))
            bill.onToggleCustomerPolicy(policy);
    bill.changePointUse(5);
    if (!failed)
        failed = await(bill.addCoupon(QStringLiteral("GIAM50K"), *order));
    if (failed || bill.state().customerPolicySelects.empty()) {
        std::fprintf(stderr, "choosing the discounts failed: %s\n",
                     qPrintable(failed.value_or(QStringLiteral("no policy"))));
        return 1;
    }
    // Opened again, the stored choices are applied again at once.
    for (int round = 0; round < rounds + 3; ++round) {
        const double start = processCpuMs();
        QCoro::waitFor(checkout_flows::applyDiscounts(&view->notifier(), *order));
        if (round >= 3)
            apply.ms.push_back(processCpuMs() - start);
        view = openBill(*order, round >= 3 ? &withChoices : nullptr);
    }
    const CheckoutState& last = view->notifier().state();
    std::printf("bill lines: %zu, total %.0f, discount %.0f (%zu discounts), rounds: %d, "
                "messages: %lld\n",
                lines, last.totalOrder, last.totalDiscount, last.vouchers.size(), rounds,
                static_cast<long long>(dialogs.messages));
    plain.print("opening");
    withChoices.print("opening with the choices applied again");
    apply.print("\"Áp dụng\"");
    const bool sound = lines == billLines && last.vouchers.size() == 3;
    if (!sound)
        std::fprintf(stderr, "unexpected bill: %zu lines, %zu discounts\n", lines,
                     last.vouchers.size());
    return sound && plain.met() && withChoices.met() && apply.met() ? 0 : 2;
}
