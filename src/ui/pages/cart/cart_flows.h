#pragma once

// What the cart's buttons start: "Gọi món" sends the collected dishes of the selected order
// to the kitchen with the note the waiter types, once the server's host answers.

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace cart_flows {

// Asks for the note, checks the network, sends, then refreshes the collection and tells the
// waiter. `screen` is the cart: once it is gone, a failed network check shows nothing.
QCoro::Task<> sendToKitchen(QPointer<QObject> screen);

} // namespace cart_flows
