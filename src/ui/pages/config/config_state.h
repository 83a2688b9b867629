/*
 * Describes everything the setup screen shows as one comparable value, with the names its fields
 * and enums carry as a record.
 */
#pragma once

#include "base/json/record.h"

#include <vector>

enum class ConfigPageState { normal, loading };

// The names stand in the order of the enumerators; keep both in step when adding one.
template <> struct rec::EnumNames<ConfigPageState> {
    static constexpr const char* typeName = "ConfigPageState";
    static constexpr const char* names[] = {"normal", "loading"};
};

// Which of the two ways the setup screen shows: the ready-made list or the hand-entry form.
enum class TypeConfigPage { chose, manual };

template <> struct rec::EnumNames<TypeConfigPage> {
    static constexpr const char* typeName = "TypeConfigPage";
    static constexpr const char* names[] = {"chose", "manual"};
};

struct ConfigState {
    QString keyword;
    ConfigPageState pageState = ConfigPageState::normal;
    QString apiUrl;
    int styleIdSelected = 1;
    std::vector<int> styleIds;
    bool enableOrderOnline = false;
    TypeConfigPage typeConfig = TypeConfigPage::chose;

    // Compares all fields, new ones included, which is how Config2Notifier::setState() recognises
    // a change that changes nothing. RECORD, in contrast, lists its fields by hand.
    bool operator==(const ConfigState&) const = default;
    RECORD(ConfigState, FIELD(keyword, "keyword"), FIELD(pageState, "page_state"),
           FIELD(apiUrl, "api_url"), FIELD(styleIdSelected, "style_id_selected"),
           FIELD(styleIds, "style_ids"), FIELD(enableOrderOnline, "enable_order_online"),
           FIELD(typeConfig, "type_config"))
};
