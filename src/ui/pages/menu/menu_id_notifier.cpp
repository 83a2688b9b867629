/*
 * Keeps the menu's state, the lookup from dish id to position and the two list models in step. A
 * load fetches categories, then products, has them prepared on a worker and hands the result to
 * applyMenu(), which replaces state, index and models before it signals. A generation number,
 * raised by each load, by clear() and by applyMenuAnswers(), tells a suspended load that it has
 * been overtaken. Failures go through showError(), which leaves the lists alone.
 */
#include "menu_id_notifier.h"
#include "configs/string_config.h"

#include "base/state/registry.h"
#include "base/state/worker_task.h"
#include "core/network/app_exception.h"
#include "core/network/category_client.h"
#include "core/network/product_client.h"
#include "core/storages/local_storage.h"
#include "session/app_providers.h"
#include "session/dialog_service.h"
#include "ui/dialogs/app_check.h"

#include <QJSEngine>
#include <QPointer>

MenuIdNotifier::MenuIdNotifier(QObject* parent)
    : QObject(parent) {}

MenuIdNotifier* MenuIdNotifier::create(QQmlEngine*, QJSEngine*) {
    MenuIdNotifier* notifier = &menuIdProvider();
    // QML would otherwise own the object that create() returns and delete it with the engine,
    // although the registry still hands it out.
    QJSEngine::setObjectOwnership(notifier, QJSEngine::CppOwnership);
    return notifier;
}

MenuIdNotifier& menuIdProvider() {
    return Registry::instance().get<MenuIdNotifier>(QStringLiteral("menuIdProvider"),
                                                    [] { return new MenuIdNotifier(nullptr); });
}

// The lists are large and the section changes on every few scroll steps, so a change moves the
// current record into the next one (no deep copy or comparison). The models follow the new
// record before anyone hears of it.
void MenuIdNotifier::setPageState(MenuIdPageState pageState) {
    if (m_state.pageState == pageState)
        return;
    // After this move m_state must not be read until next is moved back, which has to happen
    // before the signal reaches any reader.
    MenuIdState next = std::move(m_state);
    next.pageState = pageState;
    m_state = std::move(next);
    emit stateChanged();
}

QCoro::Task<> MenuIdNotifier::init() {
    QPointer<MenuIdNotifier> self(this);
    // A later load wins over one still running.
    const int generation = ++m_loadGeneration;
    // The loading state is set before the first wait, so it shows as soon as init() is called.
    setPageState(MenuIdPageState::loading);
    try {
        CategoryRepository categories = co_await CategoryClient().getCategory();
        // The pointer is tested first because the generation is a member of the object it guards.
        // Example: load 4 waits, a reload raises the number to 5, and load 4 stops here when it
        // resumes.
        if (!self || generation != m_loadGeneration)
            co_return;
        ProductRepository products = co_await ProductClient().getProductByCategory();
        if (!self || generation != m_loadGeneration)
            co_return;
        // Sections, prices and search names of a large menu take longer than a frame.
        auto prepare = [categories = std::move(categories),
                        products = std::move(products)]() mutable {
            // The captured answers are moved out, so this can run only once. It captures nothing
            // of the notifier, which may go away while the worker runs.
            return prepareMenu(std::move(categories), std::move(products));
        };
        PreparedMenu menu = co_await onWorker(std::move(prepare));
        if (!self || generation != m_loadGeneration)
            co_return;
        applyMenu(std::move(menu));
    } catch (const AppException& e) {
        // An overtaken load also keeps its failure to itself, so it cannot put an error over the
        // newer load's result.
        if (self && generation == m_loadGeneration)
            showError(e.toString());
    } catch (...) {
        if (self && generation == m_loadGeneration)
            showError(StringConfig::somethingWentWrong);
    }
}

void MenuIdNotifier::showError(QString message) {
    const bool changed = m_errorMessage != message;
    m_errorMessage = std::move(message);
    // setPageState() stays silent when the error view is already shown, so a new text needs its
    // own signal. The same text again signals nothing.
    if (m_state.pageState != MenuIdPageState::errorLoading)
        setPageState(MenuIdPageState::errorLoading);
    else if (changed)
        emit stateChanged();
}

void MenuIdNotifier::clear() {
    // A load still waiting finds a different number when it resumes and leaves the emptied state
    // alone.
    ++m_loadGeneration;
    m_state = MenuIdState{};
    m_errorMessage.clear();
    m_productIndex.clear();
    m_sections.setKeyword({});
    m_sections.setMenu(buildMenuData({}, {}));
    m_rail.setCategories({}, std::nullopt);
    emit stateChanged();
}

void MenuIdNotifier::applyMenu(const CategoryRepository& categories,
                               const ProductRepository& products) {
    applyMenu(prepareMenu(categories, products));
}

void MenuIdNotifier::applyMenu(PreparedMenu menu) {
    m_state = std::move(menu.state);
    // The index holds positions in m_state.products, so it is replaced together with the state and
    // before the signal.
    m_productIndex = std::move(menu.productIndex);
    m_sections.setKeyword({});
    m_sections.setMenu(std::move(menu.data));
    // The rail reads its categories from m_state, which therefore has to be filled first.
    m_rail.setCategories(m_state.categories, m_state.categoryIdView);
    emit stateChanged();
}

void MenuIdNotifier::updateCategoryViewId(int id) {
    if (m_state.categoryIdView == id)
        return;
    MenuIdState next = std::move(m_state);
    next.categoryIdView = id;
    m_state = std::move(next);
    m_rail.setSelectedId(id);
    emit stateChanged();
}

void MenuIdNotifier::changeSearch(const QString& keyword) {
    if (m_state.keywordSearch == keyword)
        return;
    MenuIdState next = std::move(m_state);
    next.keywordSearch = keyword;
    m_state = std::move(next);
    m_sections.setKeyword(keyword);
    emit stateChanged();
}

// Looks the id up in the index and returns the dish at that position: an id mapped to 3 gives
// products[3], an unknown id gives null. The pointer leads into the current state, so do not keep
// it across a load or clear().
const ProductModel* MenuIdNotifier::product(int id) const {
    const auto found = m_productIndex.constFind(id);
    return found == m_productIndex.constEnd() ? nullptr
                                              : &m_state.products[static_cast<std::size_t>(*found)];
}

void MenuIdNotifier::reload() {
    // The task can be dropped because init() catches its own failures and turns them into the
    // error view.
    init();
}

void MenuIdNotifier::refreshWithNetworkCheck(QObject* screen) {
    QPointer<MenuIdNotifier> self(this);
    checkLocalNetwork(
        [self] {
            // The check answers later, when the notifier may already be gone.
            if (self)
                self->init();
        },
        QPointer<QObject>(screen));
}

void MenuIdNotifier::applyMenuAnswers(const QString& categoryBody, const QString& productBody) {
    // Raised before the bodies are read, so a running load is dropped even when they turn out to
    // be unreadable.
    ++m_loadGeneration;
    try {
        // Both bodies are decoded before applyMenu() starts; if either fails, the previous menu
        // stays in place behind the error.
        applyMenu(rec::fromJsonText<CategoryRepository>(categoryBody),
                  rec::fromJsonText<ProductRepository>(productBody));
    } catch (const std::exception&) {
        showError(StringConfig::somethingWentWrong);
    }
}

void MenuIdNotifier::logout() {
    try {
        localStorageProvider().setToken(QString());
    } catch (const std::exception&) {
        DialogService::current().showMessage(StringConfig::somethingWentWrong);
        // If the token could not be emptied, the login check is not run again and only the message
        // appears.
        return;
    }
    checkLoginProvider().refresh();
}
