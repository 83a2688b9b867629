#include "app_update_model.h"

#include "base/json/cloud_timestamp.h"

AppUpdateModel AppUpdateModel::fromCloud(const rec::Json& data) {
    const std::string where = "AppUpdateModel";
    if (!data.is_object())
        throw rec::DecodeError(where + ": expected Map");
    const auto found = data.find("time_release");
    if (found == data.end())
        throw rec::DecodeError(where + ".time_release: missing");
    const std::optional<QDateTime> moment = cloudTimestampOf(*found);
    if (!moment)
        throw rec::DecodeError(where + ".time_release: expected Timestamp");
    rec::Json local = data;
    local["time_release"] = LocalDateTime::fromLocal(*moment).toIsoString().toStdString();
    return rec::decode<AppUpdateModel>(local, where);
}
