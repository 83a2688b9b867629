#include "local_storage.h"

#include <algorithm>

namespace {

bool isRecordOf(const rec::Json& element, int orderId) {
    if (!element.is_object())
        return false;
    const auto id = element.find("order_id");
    return id != element.end() && id->is_number_integer() && id->get<int>() == orderId;
}

rec::Json::iterator findRecordOf(rec::Json& list, int orderId) {
    return std::find_if(list.begin(), list.end(),
                        [orderId](const rec::Json& e) { return isRecordOf(e, orderId); });
}

// The stored list as JSON, its records undecoded; a text that is no list throws.
rec::Json storedList(const LocalStorage& storage) {
    rec::Json list = rec::parse(storage.getListText(LocalStorage::policyForCheckout));
    if (!list.is_array())
        throw rec::DecodeError(std::string(LocalStorage::policyForCheckout) + ": expected List");
    return list;
}

} // namespace

std::vector<InfoPolicyCheckoutModel> LocalStorage::getPolicyCheckout() const {
    return rec::decode<std::vector<InfoPolicyCheckoutModel>>(
        rec::parse(getListText(policyForCheckout)), policyForCheckout);
}

std::optional<InfoPolicyCheckoutModel> LocalStorage::getPolicyCheckoutOf(int orderId) const {
    for (const rec::Json& element : storedList(*this))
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
    const auto own = findRecordOf(list, orderId);
    if (own == list.end())
        list.push_back(rec::encode(record));
    else
        *own = rec::encode(record);
    writeText(policyForCheckout, QString::fromStdString(list.dump()));
}

void LocalStorage::deletePolicy(int orderId) const {
    // Other orders' records go back as stored; a list that cannot be read is left alone.
    rec::Json list = storedList(*this);
    if (const auto own = findRecordOf(list, orderId); own != list.end())
        list.erase(own);
    writeText(policyForCheckout, QString::fromStdString(list.dump()));
}
