#pragma once

// The menu screen's state holder: loads the menu, follows the section shown at the top of the
// list and holds the search text. It feeds the screen's list and rail models; every change
// replaces the one MenuIdState and emits stateChanged once.

#include "core/network/repository/category_repository.h"
#include "core/network/repository/product_repository.h"
#include "menu_id_state.h"
#include "menu_list_model.h"
#include "menu_rail_model.h"
#include "prepared_menu.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

class MenuIdNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(PageState pageState READ pageState NOTIFY stateChanged)
    Q_PROPERTY(bool hasCategories READ hasCategories NOTIFY stateChanged)
    Q_PROPERTY(bool hasProducts READ hasProducts NOTIFY stateChanged)
    // The section at the top of the list; -1 when none.
    Q_PROPERTY(int categoryIdView READ categoryIdViewOrNone NOTIFY stateChanged)
    Q_PROPERTY(QString keywordSearch READ keywordSearch NOTIFY stateChanged)
    Q_PROPERTY(MenuListModel* sections READ sections CONSTANT)
    Q_PROPERTY(MenuRailModel* rail READ rail CONSTANT)
    // What the error view says: the failure's own words when it has any for the waiter.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    enum PageState { Loading, Normal, ErrorLoading };
    Q_ENUM(PageState)

    // Not default-constructible, so QML takes the app-wide instance from create().
    explicit MenuIdNotifier(QObject* parent);
    static MenuIdNotifier* create(QQmlEngine*, QJSEngine*);

    const MenuIdState& state() const { return m_state; }

    // Loads categories then dishes; a failure shows the error view and keeps the old lists.
    QCoro::Task<> init();
    // Back to the state before any load, dropping a load in flight: a new sign-in's menu
    // screen loads its own menu when shown.
    void clear();
    // The state after both menu answers have arrived (prepared here, on the caller's thread).
    void applyMenu(const CategoryRepository& categories, const ProductRepository& products);
    // Takes over a menu prepared elsewhere.
    void applyMenu(PreparedMenu menu);
    Q_INVOKABLE void updateCategoryViewId(int id);
    // Callers pass the text trimmed.
    Q_INVOKABLE void changeSearch(const QString& keyword);

    // The dish of the loaded menu with this id, for the cart buttons and the detail dialog.
    const ProductModel* product(int id) const;

    // For QML: init without waiting.
    Q_INVOKABLE void reload();
    // Pull to refresh: reloads only when the server's host answers, else shows the network
    // message while `screen` is still shown.
    Q_INVOKABLE void refreshWithNetworkCheck(QObject* screen);
    // Reads the two menu answers as the server sends them (a saved menu, screen tests); a body
    // that does not read shows the error view.
    Q_INVOKABLE void applyMenuAnswers(const QString& categoryBody, const QString& productBody);
    // Signs the waiter out: the stored token is emptied and the login check runs again.
    Q_INVOKABLE void logout();

    PageState pageState() const { return static_cast<PageState>(m_state.pageState); }
    bool hasCategories() const { return !m_state.categories.empty(); }
    bool hasProducts() const { return !m_state.products.empty(); }
    int categoryIdViewOrNone() const { return m_state.categoryIdView.value_or(-1); }
    QString keywordSearch() const { return m_state.keywordSearch; }
    const QString& errorMessage() const { return m_errorMessage; }
    MenuListModel* sections() { return &m_sections; }
    MenuRailModel* rail() { return &m_rail; }

signals:
    void stateChanged();

private:
    void setPageState(MenuIdPageState pageState);
    void showError(QString message);

    MenuIdState m_state;
    QString m_errorMessage;
    MenuListModel m_sections;
    MenuRailModel m_rail;
    QHash<int, int> m_productIndex;
    int m_loadGeneration = 0;
};

// The app-wide menu state holder, created on first use.
MenuIdNotifier& menuIdProvider();
