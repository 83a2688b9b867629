#pragma once

#include "fault_plan.h"

#include <httplib.h>

namespace demo {

// The step that applies `plan` to an answer once its handler has run, so the request's change
// is already committed (and its idempotency key stored): a dropped answer closes the
// connection before its first byte; a late one is sent after the plan's delay; a cut one
// announces its whole body and headers, sends half of the body and closes the connection.
// The server runs it last after routing (the library keeps one such handler).
httplib::Server::Handler answerFaults(FaultPlan& plan);

} // namespace demo
