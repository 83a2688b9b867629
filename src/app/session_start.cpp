#include "session_start.h"

#include "ui/pages/home/home_notifier.h"
#include "ui/pages/home/order_type_view_model.h"
#include "ui/pages/menu/menu_id_notifier.h"

void startNewSession() {
    refreshHomeProvider();
    typeOrderWaiterProvider().refresh();
    // The menu screen loads a menu it does not hold, also after a failed load.
    menuIdProvider().clear();
}
