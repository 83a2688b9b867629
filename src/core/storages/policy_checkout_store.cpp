#include "local_storage.h"

#include <algorithm>

namespace {

bool isRecordOf(const rec::Json& element, int orderId) {
    if (!element.is_object())
        return false;
    const auto id = element.find("order_id");
    return id != element.end() && id->is_number_integer() && id->get<int>() == orderId;
}

} // namespace

std::vector<InfoPolicyCheckoutModel> LocalStorage::getPolicyCheckout() const {
    return rec::decode<std::vector<InfoPolicyCheckoutModel>>(
        rec::parse(getListText(policyForCheckout)), policyForCheckout);
}

std::optional<InfoPolicyCheckoutModel> LocalStorage::getPolicyCheckoutOf(int orderId) const {
    const rec::Json list = rec::parse(getListText(policyForCheckout));
    if (!list.is_array())
        throw rec::DecodeError(std::string(policyForCheckout) + ": expected List");
    for (const rec::Json& element : list)
        if (isRecordOf(element, orderId))
            return rec::decode<InfoPolicyCheckoutModel>(element, policyForCheckout);
    return std::nullopt;
}

void LocalStorage::updatePolicyCheckout(int orderId, const InfoPolicyCheckoutModel& record) const {
    const QString stored = getListText(policyForCheckout);
    rec::Json list;
    try {
        list = rec::parse(stored);
    } catch (const rec::DecodeError&) {
    }
    if (!list.is_array()) {
        // Kept for support to recover by hand; the evening's choices start a new list.
        writeText(policyForCheckoutDamaged, stored);
        list = rec::Json::array();
    }
    // Other orders' records are written back as they were read, readable or not.
    const auto own = std::find_if(list.begin(), list.end(),
                                  [orderId](const rec::Json& e) { return isRecordOf(e, orderId); });
    if (own == list.end())
        list.push_back(rec::encode(record));
    else
        *own = rec::encode(record);
    writeText(policyForCheckout, QString::fromStdString(list.dump()));
}

void LocalStorage::deletePolicy(int orderId) const {
    // Other orders' records go back as stored; a list that cannot be read is left alone.
    rec::Json list = rec::parse(getListText(policyForCheckout));
    if (!list.is_array())
        throw rec::DecodeError(std::string(policyForCheckout) + ": expected List");
    const auto own = std::find_if(list.begin(), list.end(),
                                  [orderId](const rec::Json& e) { return isRecordOf(e, orderId); });
    if (own != list.end())
        list.erase(own);
    writeText(policyForCheckout, QString::fromStdString(list.dump()));
}
