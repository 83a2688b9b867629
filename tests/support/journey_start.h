#pragma once

// The start of every journey through orders, sendings and bills: a fresh device, the demo
// restaurant started with `printers` and `serverOptions` (as DemoRestaurant::start takes them),
// the app pointed at it and taking table orders, and the demo's waiter signed in. False when the
// restaurant did not start or refused the waiter.
//
//   DemoRestaurant restaurant;
//   QVERIFY(startJourney(restaurant, {{QStringLiteral("bill"), QStringLiteral("bill")}}));

#include "demo_restaurant.h"

bool startJourney(DemoRestaurant& restaurant, const std::map<QString, QString>& printers = {},
                  const QStringList& serverOptions = {});
