// The standard, Qt, QCoro and JSON headers nearly every source file includes, parsed once per
// target instead of once per file.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QJSEngine>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <nlohmann/json.hpp>
