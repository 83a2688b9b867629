#pragma once

// The cloud-service options of this build. Empty settings mean no cloud: the services are
// then not initialised and every cloud operation fails cleanly.

#include <QString>
#include <optional>

struct FirebaseOptions {
    QString firestoreEndpoint; // e.g. https://firestore.googleapis.com
    QString projectId;
    QString apiKey;
};

// The legacy send interface of the push service; the key is a secret: never show or log it.
struct MessagingSettings {
    QString sendEndpoint;
    QString serverKey;
};

struct DefaultFirebaseOptions {
    // The options for the running platform, or nothing when the build gives none.
    static std::optional<FirebaseOptions> currentPlatform();
    static MessagingSettings messaging();
};
