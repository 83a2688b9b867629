#include "session_start.h"

#include "home_notifier.h"
#include "menu_id_notifier.h"
#include "order_type_view_model.h"

void startNewSession() {
    refreshHomeProvider();
    typeOrderWaiterProvider().refresh();
    // The menu screen loads a menu it does not hold, also after a failed load.
    menuIdProvider().clear();
}
