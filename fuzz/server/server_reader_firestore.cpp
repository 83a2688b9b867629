/*
 * Runs the cloud store's path and field checks on a hand-built request, turning their errors into
 * HttpError.
 */
#include "server_readers.h"

#include "firestore_routes.cpp"

bool demo::fuzz::readFirestoreRequest(const std::string& path, const std::string& body) {
    httplib::Request req;
    req.path = path;
    req.body = body;
    static const std::regex route(kRoute);
    // The matches point into req.path, so it must not change afterwards.
    if (!std::regex_match(req.path, req.matches, route))
        return false;
    try {
        parseTarget(req);
        requestFields(req);
    } catch (const FirestoreError& e) {
        throw HttpError(e.code, e.message);
    }
    return true;
}
