#pragma once

#include "base/json/local_date_time.h"
#include "base/json/record.h"

// The published release: the document "app"/"update" of the cloud store. In the document
// "time_release" is the store's timestamp; the record's own JSON carries it as ISO text.
struct AppUpdateModel {
    QString version;
    QString note;
    QString apkLink;
    LocalDateTime timeRelease;

    bool operator==(const AppUpdateModel&) const = default;
    RECORD(AppUpdateModel, FIELD(version, "version"), FIELD(note, "note"),
           FIELD(apkLink, "apk_link"), FIELD(timeRelease, "time_release"))

    // Reads the document's data; throws rec::DecodeError when a key is missing or of another
    // type (also a "time_release" that is not a timestamp).
    static AppUpdateModel fromCloud(const rec::Json& data);
};
