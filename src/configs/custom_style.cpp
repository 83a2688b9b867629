/*
 * Fills the colour slots from one of two fixed palettes and tells the views once the whole set is
 * in place. Construction applies Mirelo, so the slots hold valid colours before anyone reads them.
 * Later switches go through updateStyle or call a palette directly, and both ways act on the
 * single shared instance.
 */
#include "custom_style.h"

#include <QQmlEngine>

namespace {
// Keeps the alpha in the top byte; the QColor constructor that takes a plain number would ignore
// it and make translucent slots opaque.
QColor c(quint32 argb) { return QColor::fromRgba(argb); }
} // namespace

CustomStyle::CustomStyle() {
    // No palette writes redColor; every other slot starts as Mirelo.
    m_redColor = c(0xFFD32F2F);
    // Nothing can be connected yet, so the signal sent from here reaches no one.
    changeStyleMirelo();
}

CustomStyle& CustomStyle::instance() {
    // Created on first use and not deleted, so it stays valid for code that runs late during exit.
    static CustomStyle* style = new CustomStyle;
    return *style;
}

CustomStyle* CustomStyle::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine could take ownership and delete an object that C++ still uses.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

void CustomStyle::updateStyle(int id) {
    if (id == 2)
        changeStyleKaviro();
    else
        changeStyleMirelo();
}

// Writes the members directly and signals at the end, so views do not redraw with a half-changed
// palette. A slot left out here keeps its earlier colour: tcButtonSecond still has the white that
// Mirelo gave it at construction, unless something else wrote to it.
void CustomStyle::changeStyleKaviro() {
    m_mainColor = c(0xFFA32423);
    m_secondColor = c(0xFFF2C63E);
    // redColor: left as it is
    m_bgMenu = c(0xFF1D1C24);
    m_bgLineMenu = c(0xFFA32423);
    m_tcMenuUnSelect = c(0xFFFFFFFF);
    m_tcMenuSelect = c(0xFFFFFFFF);
    m_tcMenuParent = c(0xFFFFFFFF);
    // Translucent black: alpha 0xDD is 221 of 255, about 87 percent opaque.
    m_bgListProduct = c(0xDD000000);
    m_bgIconMenu = c(0xFFA32423);
    m_bgIconMenuCollapsed = c(0xFFFFFFFF);
    m_bgButtonPayment = c(0xFFA32423);
    m_tcButtonPayment = c(0xFFFFFFFF);
    m_bgButtonMain = c(0xFFA32423);
    m_tcButtonMain = c(0xFFFFFFFF);
    m_bgButtonSecond = c(0xFF9E9E9E);
    // tcButtonSecond: left as it is
    m_bgButtonSquare = c(0xFFF2C63E);
    m_bgFooter = c(0xFF1D1C24);
    m_bgFooterOrder = c(0xFFA32423);
    m_tcFooter = c(0xFFFFFFFF);
    m_bgBoxProduct = c(0xFF373640);
    m_bgTitleProduct = c(0xFF1D1C24);
    m_tcTitleProduct = c(0xFFFFFFFF);
    m_tcPriceProduct = c(0xFFFFFFFF);
    // White at alpha 0xB3, 179 of 255, about 70 percent opaque.
    m_tcProductSelected = c(0xB3FFFFFF);
    m_tcProductNumberSelect = c(0xFFFFFFFF);
    m_bgSubTitleList = c(0xFFA32423);
    m_tcSubTitleList = c(0xFFFFFFFF);
    m_bgTabSelect = c(0xFF1D1C24);
    m_bgTabUnSelect = c(0xFFE0E0E0);
    m_bgAppbar = c(0xFFA32423);
    m_tcAppbar = c(0xFFFFFFFF);
    m_bgCheckbox = c(0xFF1D1C24);
    m_tcPriceDiscount = c(0xFFA32423);
    m_tcPriceOrder = c(0xFFF2C63E);
    m_tcAnimationText = {c(0xFF1D1C24), c(0xFFF2C63E)};
    m_bcTextInput = c(0xFF1D1C24);
    m_tcHintText = c(0xFFF2C63E);
    m_borderSearch = c(0xFFFFFFFF);
    m_tcSearch = c(0xFFFFFFFF);
    m_clearSearch = c(0xFFD32F2F);
    emit changed();
}

// Sets every slot but redColor, so nothing of Kaviro remains after switching back. A new slot has
// to be set here too, or it starts out as an invalid colour.
void CustomStyle::changeStyleMirelo() {
    m_mainColor = c(0xFFFCB040);
    m_secondColor = c(0xFF1A4D24);
    // redColor: no palette writes it
    m_bgMenu = c(0xFFFCB040);
    m_bgLineMenu = c(0xFF1A4D24);
    m_tcMenuUnSelect = c(0xFF1A4D24);
    m_tcMenuSelect = c(0xFFFFFFFF);
    m_tcMenuParent = c(0xFF1A4D24);
    m_bgListProduct = c(0xFFFFFFFF);
    m_bgIconMenu = c(0xFFFFFFFF);
    m_bgIconMenuCollapsed = c(0xFF1A4D24);
    m_bgButtonPayment = c(0xFF1A4D24);
    m_tcButtonPayment = c(0xFFFFFFFF);
    m_bgButtonMain = c(0xFF1A4D24);
    m_tcButtonMain = c(0xFFFFFFFF);
    m_bgButtonSecond = c(0xFF9E9E9E);
    m_tcButtonSecond = c(0xFFFFFFFF);
    m_bgButtonSquare = c(0xFFFCB040);
    m_bgFooter = c(0xFF375C24);
    m_bgFooterOrder = c(0xFF1A4D24);
    m_tcFooter = c(0xFFFFFFFF);
    m_bgBoxProduct = c(0xFFFBF1DB);
    m_bgTitleProduct = c(0xFF1A4D24);
    m_tcTitleProduct = c(0xFFFFFFFF);
    m_tcPriceProduct = c(0xFFD32F2F);
    m_tcProductSelected = c(0xFF000000);
    m_tcProductNumberSelect = c(0xFF000000);
    m_bgSubTitleList = c(0xFFFCB040);
    m_tcSubTitleList = c(0xFF1A4D24);
    m_bgTabSelect = c(0xFF1A4D24);
    m_bgTabUnSelect = c(0xFFE0E0E0);
    m_bgAppbar = c(0xFFFCB040);
    m_tcAppbar = c(0xFFFFFFFF);
    m_bgCheckbox = c(0xFF1A4D24);
    m_tcPriceDiscount = c(0xFFFCB040);
    m_tcPriceOrder = c(0xFF1A4D24);
    // This slot is a list of two colours, not a single one.
    m_tcAnimationText = {c(0xFFFCB040), c(0xFFF44336)};
    m_bcTextInput = c(0xFFFCB040);
    m_tcHintText = c(0xFFFCB040);
    m_borderSearch = c(0xFFFCB040);
    m_tcSearch = c(0xFF000000);
    m_clearSearch = c(0xFFD32F2F);
    emit changed();
}
