// Every record decoder of server answers, stored values, cloud documents and push messages.
// Input: "<decoder name>\n<JSON text>" (names below). A decoder either gives a record or throws
// rec::DecodeError; a record it gives is encoded and decoded again to the same record, as a
// value the app stores must read back, and its text and QML forms are built.

#include "fuzz_input.h"

#include "core/network/repository/apply_policy_repository.h"
#include "core/network/repository/category_repository.h"
#include "core/network/repository/check_code_repository.h"
#include "core/network/repository/coupon_repository.h"
#include "core/network/repository/create_order_repository.h"
#include "core/network/repository/customer_create_repository.h"
#include "core/network/repository/customer_repository.h"
#include "core/network/repository/login_repository.h"
#include "core/network/repository/orders_repository.h"
#include "core/network/repository/process_order_repository.h"
#include "core/network/repository/product_checkout_repository.h"
#include "core/network/repository/product_repository.h"

#include "base/models/app_update_model.h"
#include "base/models/combo_item_model.h"
#include "base/models/data_remote_model.h"
#include "base/models/device_remote_model.h"
#include "base/models/info_policy_checkout_model.h"
#include "base/models/ip_order_model.h"
#include "base/models/kitchen_sending_model.h"
#include "base/models/order_time_model.h"
#include "base/models/product_selecting_model.h"
#include "base/models/restaurant_config_model.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>

namespace {

template <class T> T decodeText(const QByteArray& json) {
    return rec::decode<T>(rec::parse(json), "fuzz");
}

// Anything thrown here is a fault too: what was written must be readable.
template <class T> void readsBack(const T& value) {
    const QByteArray encoded = rec::toJsonText(value).toUtf8();
    if (!(decodeText<T>(encoded) == value)) {
        std::fprintf(stderr, "decoded again differently:\n%s\n", encoded.constData());
        std::abort();
    }
    rec::text(value);
    rec::variant(value);
}

template <class T> void decodeAndBack(const QByteArray& json) {
    T value;
    try {
        value = decodeText<T>(json);
    } catch (const rec::DecodeError&) {
        return;
    }
    readsBack(value);
}

// The release document of the cloud store, with its timestamp in the store's typed form.
void decodeCloudRelease(const QByteArray& json) {
    AppUpdateModel value;
    try {
        value = AppUpdateModel::fromCloud(rec::parse(json));
    } catch (const rec::DecodeError&) {
        return;
    }
    readsBack(value);
}

void decodeLogin(const QByteArray& json) {
    decodeAndBack<LoginRepository>(json);
    try {
        decodeText<LoginRepository>(json).waiter();
    } catch (const rec::DecodeError&) {
    }
}

struct Decoder {
    const char* name;
    void (*run)(const QByteArray&);
};

const Decoder decoders[] = {
    // Answers of the restaurant's server.
    {"LoginRepository", &decodeLogin},
    {"CheckCodeRepository", &decodeAndBack<CheckCodeRepository>},
    {"CategoryRepository", &decodeAndBack<CategoryRepository>},
    {"ProductRepository", &decodeAndBack<ProductRepository>},
    {"OrdersRepository", &decodeAndBack<OrdersRepository>},
    {"CreateOrderRepository", &decodeAndBack<CreateOrderRepository>},
    {"ProcessOrderRepository", &decodeAndBack<ProcessOrderRepository>},
    {"ProductCheckoutRepository", &decodeAndBack<ProductCheckoutRepository>},
    {"CouponRepository", &decodeAndBack<CouponRepository>},
    {"CustomerRepository", &decodeAndBack<CustomerRepository>},
    {"CustomerCreateRepository", &decodeAndBack<CustomerCreateRepository>},
    {"ApplyPolicyRepository", &decodeAndBack<ApplyPolicyRepository>},
    {"CustomerModel", &decodeAndBack<CustomerModel>},
    {"IpOrderModel[]", &decodeAndBack<std::vector<IpOrderModel>>},
    // A dish's description holds its combo items as JSON text.
    {"ComboItemModel[]", &decodeAndBack<std::vector<ComboItemModel>>},
    // Values kept in the device store.
    {"RestaurantConfigModel", &decodeAndBack<RestaurantConfigModel>},
    {"ProductSelectingModel[]", &decodeAndBack<std::vector<ProductSelectingModel>>},
    {"OrderTimeModel[]", &decodeAndBack<std::vector<OrderTimeModel>>},
    {"InfoPolicyCheckoutModel[]", &decodeAndBack<std::vector<InfoPolicyCheckoutModel>>},
    {"KitchenSendingModel", &decodeAndBack<KitchenSendingModel>},
    // Cloud documents and push messages.
    {"DeviceRemoteModel", &decodeAndBack<DeviceRemoteModel>},
    {"DataRemoteModel", &decodeAndBack<DataRemoteModel>},
    {"AppUpdateModel.fromCloud", &decodeCloudRelease},
    {"AppUpdateModel", &decodeAndBack<AppUpdateModel>},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input input = fuzz::splitInput(data, size);
    const Decoder& decoder = decoders[fuzz::pick(decoders, input.mode)];
    decoder.run(QByteArray(input.payload.data(), qsizetype(input.payload.size())));
    return 0;
}
