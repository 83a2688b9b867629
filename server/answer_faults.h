#pragma once

#include "fault_plan.h"

#include <httplib.h>

namespace demo {

// Applies `plan` to every answer of `server` once its handler has run, so the request's change
// is already committed (and its idempotency key stored): a dropped answer closes the
// connection before its first byte; a late one is sent after the plan's delay; a cut one
// announces its whole body, sends half of it and closes the connection.
void installAnswerFaults(httplib::Server& server, FaultPlan& plan);

} // namespace demo
