/*
 * Keeps the fixed names, choices and formats in one plain struct and hands a selection of them to
 * QML through a thin wrapper object. The wrapper stores nothing: its getters read the struct, so a
 * value is changed in one place. A new constant reaches QML only after it gets a getter and a
 * property there as well.
 */
#pragma once

// App-wide constants. C++ reads AppConfig::name; QML reads the singleton AppConfig.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Everything here is static. The inline members are defined in this header and shared by all the
// files that include it, while configCode and currencyFormat are defined in the source file.
struct AppConfig {
    static inline const QString companyName = QStringLiteral("Radavoz.ERO");
    static inline const QString appName = QStringLiteral("Zadirav Ave");
    static inline const QString version = QStringLiteral("V1.2.0");
    static constexpr double footerHeight = 80.0;
    static inline const QString updateFileName = QStringLiteral("rivudid-uza-viduda.apk");
    static inline const QStringList cancelReasons = {
        QStringLiteral("Khách chọn nhầm"), QStringLiteral("Khách báo huỷ"),
        QStringLiteral("Hết món"), QStringLiteral("Món ra trễ")};
    static inline const QStringList ratingComments = {
        QStringLiteral("Đồ ăn ngon"), QStringLiteral("Không gian thoải mái"),
        QStringLiteral("Thái độ nhân viên tốt"), QStringLiteral("Phục vụ nhanh")};
    // The number and the name below it belong together; the same goes for the pair that follows.
    static constexpr int typeOrderOnline = 1;
    static inline const QString typeOrderOnlineName = QStringLiteral("Bán Online");
    static constexpr int typeOrderRestaurant = 2;
    static inline const QString typeOrderRestaurantName = QStringLiteral("Tại nhà hàng");
    // Opens the device setup; a build setting.
    static const QString configCode;
    // The "type" of a push message that carries a remote configuration.
    static inline const QString configKeyword = QStringLiteral("config");
    // Case matters in these patterns: Qt reads MM as the month but mm as minutes. With the year
    // first, dates in the server form also sort correctly as plain text, which the display form
    // does not offer.
    static inline const QString dateFormatServer = QStringLiteral("yyyy-MM-dd");
    static inline const QString dateFormatDisplay = QStringLiteral("dd-MM-yyyy");

    // Vietnamese dong, no decimals: 150000 gives "150.000 ₫" (a no-break space before the sign).
    static QString currencyFormat(double amount);
};

// An empty object, as the struct has only static members; it allows appConfig.version beside
// AppConfig::version.
inline constexpr AppConfig appConfig{};

// The constants QML needs. The setup access code stays on the C++ side.
class AppConfigQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppConfig)
    QML_SINGLETON
    Q_PROPERTY(QString companyName READ companyName CONSTANT)
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(double footerHeight READ footerHeight CONSTANT)
    Q_PROPERTY(QStringList cancelReasons READ cancelReasons CONSTANT)
    Q_PROPERTY(QStringList ratingComments READ ratingComments CONSTANT)
    Q_PROPERTY(int typeOrderOnline READ typeOrderOnline CONSTANT)
    Q_PROPERTY(QString typeOrderOnlineName READ typeOrderOnlineName CONSTANT)
    Q_PROPERTY(int typeOrderRestaurant READ typeOrderRestaurant CONSTANT)
    Q_PROPERTY(QString typeOrderRestaurantName READ typeOrderRestaurantName CONSTANT)

public:
    using QObject::QObject;
    // The getters can be static because the wrapper has no state of its own. Their properties are
    // declared CONSTANT, so QML bindings are not told of changes, and the values must stay fixed
    // while the app runs.
    static QString companyName() { return AppConfig::companyName; }
    static QString appName() { return AppConfig::appName; }
    static QString version() { return AppConfig::version; }
    static double footerHeight() { return AppConfig::footerHeight; }
    static QStringList cancelReasons() { return AppConfig::cancelReasons; }
    static QStringList ratingComments() { return AppConfig::ratingComments; }
    static int typeOrderOnline() { return AppConfig::typeOrderOnline; }
    static QString typeOrderOnlineName() { return AppConfig::typeOrderOnlineName; }
    static int typeOrderRestaurant() { return AppConfig::typeOrderRestaurant; }
    static QString typeOrderRestaurantName() { return AppConfig::typeOrderRestaurantName; }

    // Invokable rather than a property because it takes an argument.
    Q_INVOKABLE static QString currencyFormat(double amount) {
        return AppConfig::currencyFormat(amount);
    }
};
