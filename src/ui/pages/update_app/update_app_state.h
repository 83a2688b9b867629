#pragma once

#include "base/json/record.h"

// The download of a new release; lives for the whole run, so it outlives the update screen.
struct UpdateAppState {
    bool isDownloading = false;
    double downloadProgress = 0.0; // percent, 0..100
    QString saveFolder;
    std::optional<QString> taskId;

    bool operator==(const UpdateAppState&) const = default;
    RECORD(UpdateAppState, FIELD(isDownloading, "is_downloading"),
           FIELD(downloadProgress, "download_progress"), FIELD(saveFolder, "save_folder"),
           FIELD(taskId, "task_id"))
};
