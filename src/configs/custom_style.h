/*
 * Exposes each colour as a property backed directly by a member, with one signal shared by them
 * all. C++ reaches the object through instance(), and QML gets the same object through create(),
 * so a palette switch made on either side shows on both. The palettes write the members without
 * going through the properties, which is why they must emit the signal themselves. The few typed
 * getters are shortcuts; other slots are read in C++ by property name, and an unknown name gives
 * an invalid QVariant.
 */
#pragma once

// The colour slots every view element reads when it is built, switchable between the two
// restaurant styles. One app-wide instance; QML sees it as the singleton CustomStyle.

#include <QColor>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Declarations are enough here, since create() takes only pointers; the source file includes the
// full QQmlEngine.
class QQmlEngine;
class QJSEngine;

// The properties name a member and no setter, so QML can also write them. Such a write changes the
// colour for the whole app and lasts until a palette sets that slot again.
class CustomStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor mainColor MEMBER m_mainColor NOTIFY changed)
    Q_PROPERTY(QColor secondColor MEMBER m_secondColor NOTIFY changed)
    Q_PROPERTY(QColor redColor MEMBER m_redColor NOTIFY changed)
    Q_PROPERTY(QColor bgMenu MEMBER m_bgMenu NOTIFY changed)
    Q_PROPERTY(QColor bgLineMenu MEMBER m_bgLineMenu NOTIFY changed)
    Q_PROPERTY(QColor tcMenuUnSelect MEMBER m_tcMenuUnSelect NOTIFY changed)
    Q_PROPERTY(QColor tcMenuSelect MEMBER m_tcMenuSelect NOTIFY changed)
    Q_PROPERTY(QColor tcMenuParent MEMBER m_tcMenuParent NOTIFY changed)
    Q_PROPERTY(QColor bgListProduct MEMBER m_bgListProduct NOTIFY changed)
    Q_PROPERTY(QColor bgIconMenu MEMBER m_bgIconMenu NOTIFY changed)
    Q_PROPERTY(QColor bgIconMenuCollapsed MEMBER m_bgIconMenuCollapsed NOTIFY changed)
    Q_PROPERTY(QColor bgButtonPayment MEMBER m_bgButtonPayment NOTIFY changed)
    Q_PROPERTY(QColor tcButtonPayment MEMBER m_tcButtonPayment NOTIFY changed)
    Q_PROPERTY(QColor bgButtonMain MEMBER m_bgButtonMain NOTIFY changed)
    Q_PROPERTY(QColor tcButtonMain MEMBER m_tcButtonMain NOTIFY changed)
    Q_PROPERTY(QColor bgButtonSecond MEMBER m_bgButtonSecond NOTIFY changed)
    Q_PROPERTY(QColor tcButtonSecond MEMBER m_tcButtonSecond NOTIFY changed)
    Q_PROPERTY(QColor bgButtonSquare MEMBER m_bgButtonSquare NOTIFY changed)
    Q_PROPERTY(QColor bgFooter MEMBER m_bgFooter NOTIFY changed)
    Q_PROPERTY(QColor bgFooterOrder MEMBER m_bgFooterOrder NOTIFY changed)
    Q_PROPERTY(QColor tcFooter MEMBER m_tcFooter NOTIFY changed)
    Q_PROPERTY(QColor bgBoxProduct MEMBER m_bgBoxProduct NOTIFY changed)
    Q_PROPERTY(QColor bgTitleProduct MEMBER m_bgTitleProduct NOTIFY changed)
    Q_PROPERTY(QColor tcTitleProduct MEMBER m_tcTitleProduct NOTIFY changed)
    Q_PROPERTY(QColor tcPriceProduct MEMBER m_tcPriceProduct NOTIFY changed)
    Q_PROPERTY(QColor tcProductSelected MEMBER m_tcProductSelected NOTIFY changed)
    Q_PROPERTY(QColor tcProductNumberSelect MEMBER m_tcProductNumberSelect NOTIFY changed)
    Q_PROPERTY(QColor bgSubTitleList MEMBER m_bgSubTitleList NOTIFY changed)
    Q_PROPERTY(QColor tcSubTitleList MEMBER m_tcSubTitleList NOTIFY changed)
    Q_PROPERTY(QColor bgTabSelect MEMBER m_bgTabSelect NOTIFY changed)
    Q_PROPERTY(QColor bgTabUnSelect MEMBER m_bgTabUnSelect NOTIFY changed)
    Q_PROPERTY(QColor bgAppbar MEMBER m_bgAppbar NOTIFY changed)
    Q_PROPERTY(QColor tcAppbar MEMBER m_tcAppbar NOTIFY changed)
    Q_PROPERTY(QColor bgCheckbox MEMBER m_bgCheckbox NOTIFY changed)
    Q_PROPERTY(QColor tcPriceDiscount MEMBER m_tcPriceDiscount NOTIFY changed)
    Q_PROPERTY(QColor tcPriceOrder MEMBER m_tcPriceOrder NOTIFY changed)
    Q_PROPERTY(QList<QColor> tcAnimationText MEMBER m_tcAnimationText NOTIFY changed)
    Q_PROPERTY(QColor bcTextInput MEMBER m_bcTextInput NOTIFY changed)
    Q_PROPERTY(QColor tcHintText MEMBER m_tcHintText NOTIFY changed)
    Q_PROPERTY(QColor borderSearch MEMBER m_borderSearch NOTIFY changed)
    Q_PROPERTY(QColor tcSearch MEMBER m_tcSearch NOTIFY changed)
    Q_PROPERTY(QColor clearSearch MEMBER m_clearSearch NOTIFY changed)

public:
    // Makes the object on the first call and returns the same one afterwards.
    static CustomStyle& instance();
    // The factory the QML engine calls for a singleton. It ignores both arguments and hands out
    // the shared instance, marked as owned by C++.
    static CustomStyle* create(QQmlEngine*, QJSEngine*);

    // 2 gives Kaviro; 1 and every other value give Mirelo.
    Q_INVOKABLE void updateStyle(int id);
    // Both palette methods can be called directly; they apply the colours at once and emit
    // changed(), even when that palette is already active.
    void changeStyleKaviro();
    void changeStyleMirelo();

    QColor mainColor() const { return m_mainColor; }
    QColor secondColor() const { return m_secondColor; }
    QColor redColor() const { return m_redColor; }
    // Any slot by name, for tests and diagnostics.
    QVariant slot(const char* name) const { return property(name); }

signals:
    // Carries no slot name, so one emission makes the bindings on all the colours read their
    // values again.
    void changed();

private:
    // Private, so that no second instance can be made from outside and QML has to use create()
    // instead of constructing its own.
    CustomStyle();
    // A default QColor is invalid, so these members depend on the constructor to fill them. A new
    // slot needs a member here, a property above and a line in both palettes.
    QColor m_mainColor;
    QColor m_secondColor;
    // Set in the constructor and left alone by both palettes, so it survives a style switch.
    QColor m_redColor;
    QColor m_bgMenu;
    QColor m_bgLineMenu;
    QColor m_tcMenuUnSelect;
    QColor m_tcMenuSelect;
    QColor m_tcMenuParent;
    // Opaque in Mirelo but translucent in Kaviro, so there whatever lies behind it shows through.
    QColor m_bgListProduct;
    QColor m_bgIconMenu;
    QColor m_bgIconMenuCollapsed;
    QColor m_bgButtonPayment;
    QColor m_tcButtonPayment;
    QColor m_bgButtonMain;
    QColor m_tcButtonMain;
    QColor m_bgButtonSecond;
    // Only Mirelo writes this one; Kaviro keeps the value it finds.
    QColor m_tcButtonSecond;
    QColor m_bgButtonSquare;
    QColor m_bgFooter;
    QColor m_bgFooterOrder;
    QColor m_tcFooter;
    QColor m_bgBoxProduct;
    QColor m_bgTitleProduct;
    QColor m_tcTitleProduct;
    QColor m_tcPriceProduct;
    QColor m_tcProductSelected;
    QColor m_tcProductNumberSelect;
    QColor m_bgSubTitleList;
    QColor m_tcSubTitleList;
    QColor m_bgTabSelect;
    QColor m_bgTabUnSelect;
    QColor m_bgAppbar;
    QColor m_tcAppbar;
    QColor m_bgCheckbox;
    QColor m_tcPriceDiscount;
    QColor m_tcPriceOrder;
    // The one slot that holds several colours; each palette replaces the whole list.
    QList<QColor> m_tcAnimationText;
    QColor m_bcTextInput;
    QColor m_tcHintText;
    QColor m_borderSearch;
    QColor m_tcSearch;
    QColor m_clearSearch;
};
