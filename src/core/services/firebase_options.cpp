#include "firebase_options.h"

// The only file that sees these build settings.
#ifndef ZADIRAV_FIRESTORE_ENDPOINT
#define ZADIRAV_FIRESTORE_ENDPOINT ""
#endif
#ifndef ZADIRAV_FIRESTORE_PROJECT
#define ZADIRAV_FIRESTORE_PROJECT ""
#endif
#ifndef ZADIRAV_FIRESTORE_API_KEY
#define ZADIRAV_FIRESTORE_API_KEY ""
#endif
#ifndef ZADIRAV_FCM_SEND_ENDPOINT
#define ZADIRAV_FCM_SEND_ENDPOINT ""
#endif
#ifndef ZADIRAV_FCM_SERVER_KEY
#define ZADIRAV_FCM_SERVER_KEY ""
#endif

std::optional<FirebaseOptions> DefaultFirebaseOptions::currentPlatform() {
    FirebaseOptions options{QStringLiteral(ZADIRAV_FIRESTORE_ENDPOINT),
                            QStringLiteral(ZADIRAV_FIRESTORE_PROJECT),
                            QStringLiteral(ZADIRAV_FIRESTORE_API_KEY)};
    if (options.firestoreEndpoint.isEmpty() || options.projectId.isEmpty())
        return std::nullopt;
    return options;
}

MessagingSettings DefaultFirebaseOptions::messaging() {
    return {QStringLiteral(ZADIRAV_FCM_SEND_ENDPOINT), QStringLiteral(ZADIRAV_FCM_SERVER_KEY)};
}
