#pragma once

// The published release, live from the cloud document "app"/"update", and whether it is
// another version than this app's.

#include "base/models/app_update_model.h"
#include "base/state/async_value.h"
#include "core/services/cloud_store.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

// One value per snapshot of the document. A missing document or a failing store ends the
// subscription with an error; a document that does not read is an error until it is
// repaired. refresh() subscribes again.
class AppUpdateStream : public AsyncValue {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the registry")

public:
    explicit AppUpdateStream(QObject* parent = nullptr);

    const std::optional<AppUpdateModel>& value() const { return m_value; }
    QVariant data() const override;
    void refresh() override;

private:
    void onSnapshot(const QList<CloudDocument>& documents);
    void end(const QString& error);

    QPointer<CloudWatch> m_watch;
    std::optional<AppUpdateModel> m_value;
};

AppUpdateStream& appUpdateProvider();

// True when a release is published and its version differs from this app's (any difference,
// older too); false while it loads and when it failed.
Async<bool>& checkUpdateAppProvider();
