#pragma once

// "Gọi món" in the cart: the collected dishes of the selected order go to the kitchen with
// the note the waiter types, once the server's host answers.

#include "product_selecting_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <vector>

// Asks for the note, checks the network, sends, then refreshes the collection and tells the
// waiter. `screen` is the cart: once it is gone, a failed network check shows nothing.
QCoro::Task<> sendCartToKitchen(QPointer<QObject> screen);
