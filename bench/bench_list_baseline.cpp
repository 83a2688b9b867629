// The floor for bench_menu_scroll: a bare Qt Quick ListView doing the same visible work, measured
// the same way (bench/support/list_frames.h). The same generated dishes, two to a row of the
// same height in a list of the same size, each box a picture (the same local files, decoded at
// the same size), a name and a price; loading (the rows set 30 ms after the start), the same
// fling, and the same search keystrokes, each rebuilding the rows of the dishes whose name holds
// the keyword without accents. Links Qt only, not the app.
//
//   bench_list_baseline [dishes] [search rounds]   (defaults 5000 and 5)

#include "list_frames.h"
#include "menu_generator.h"

#include <QAbstractListModel>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Dish {
    QString name;
    QString price;
    QString image;
    QString folded; // the name in lower case without accents
};

QString folded(const QString& text) {
    QString out;
    for (const QChar c : text.toLower().normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c == QChar(0x0111) ? QChar('d') : c;
    }
    return out;
}

// Rows of two dishes.
class Rows : public QAbstractListModel {
public:
    enum Role { Name0 = Qt::UserRole + 1, Price0, Image0, Name1, Price1, Image1 };

    void show(const std::vector<const Dish*>& dishes) {
        beginResetModel();
        m_dishes = dishes;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int((m_dishes.size() + 1) / 2);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const int column = role >= Name1 ? 1 : 0;
        const std::size_t at = std::size_t(index.row()) * 2 + std::size_t(column);
        if (at >= m_dishes.size())
            return QString();
        switch ((role - Name0) % 3) {
        case 0:
            return m_dishes[at]->name;
        case 1:
            return m_dishes[at]->price;
        default:
            return m_dishes[at]->image;
        }
    }
    QHash<int, QByteArray> roleNames() const override {
        return {{Name0, "name0"}, {Price0, "price0"}, {Image0, "image0"},
                {Name1, "name1"}, {Price1, "price1"}, {Image1, "image1"}};
    }

private:
    std::vector<const Dish*> m_dishes;
};

// The list at the app's list's place and size in a 1280 x 800 window (beside its rail, under its
// search field, above its footer).
const char* const listQml = R"(
import QtQuick
Item {
    component Box: Rectangle {
        property string name
        property string price
        property string image
        radius: 12
        color: "#f1f1f1"
        visible: name !== ""
        Image {
            width: parent.width * 3 / 5
            height: parent.height
            source: parent.image
            sourceSize: Qt.size(300, 200)
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Text {
            x: parent.width * 3 / 5 + 12
            y: 12
            width: parent.width * 2 / 5 - 24
            text: parent.name
            wrapMode: Text.Wrap
            maximumLineCount: 2
            font.pixelSize: 15
        }
        Text {
            x: parent.width * 3 / 5 + 12
            anchors.verticalCenter: parent.verticalCenter
            text: parent.price
            font.pixelSize: 15
        }
    }
    ListView {
        objectName: "list"
        x: 320
        y: 64
        width: 960
        height: 664
        clip: true
        reuseItems: true
        model: rows
        delegate: Item {
            id: row
            required property string name0
            required property string price0
            required property string image0
            required property string name1
            required property string price1
            required property string image1
            readonly property real boxWidth: (width - 36) / 2
            width: ListView.view.width
            height: boxWidth / 2.2 + 12
            Box {
                x: 12; y: 6; width: row.boxWidth; height: width / 2.2
                name: row.name0; price: row.price0; image: row.image0
            }
            Box {
                x: 24 + row.boxWidth; y: 6; width: row.boxWidth; height: width / 2.2
                name: row.name1; price: row.price1; image: row.image1
            }
        }
    }
}
)";

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int dishCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    QTemporaryDir pictures;
    const QLocale vietnamese(QLocale::Vietnamese, QLocale::Vietnam);
    std::vector<Dish> dishes;
    for (const demo::MenuDish& d : demo::generateMenu(dishCount, 60).dishes) {
        const QString name = QString::fromStdString(d.name);
        dishes.push_back({name, vietnamese.toCurrencyString(double(d.unitPrice)),
                          QString::fromStdString(list_frames::picture(pictures, d.id)),
                          folded(name)});
    }

    Rows rows;
    QQuickView view;
    view.rootContext()->setContextProperty(QStringLiteral("rows"), &rows);
    view.resize(1280, 800);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(view.engine());
    component.setData(listQml, QUrl(QStringLiteral("baseline.qml")));
    view.setContent(component.url(), &component, component.create());
    auto* list = view.rootObject() ? view.rootObject()->findChild<QQuickItem*>("list") : nullptr;
    if (!list)
        return 2;
    view.show();
    view.grabWindow();

    // Loading: the rows arrive after a network-like pause.
    std::vector<const Dish*> all;
    for (const Dish& dish : dishes)
        all.push_back(&dish);
    QTimer::singleShot(30, &app, [&] { rows.show(all); });
    list_frames::Frames loading;
    const auto loadStart = std::chrono::steady_clock::now();
    while (list->property("count").toInt() == 0 && loading.wall.size() < 100000)
        list_frames::drawFrame(view, loading);
    list_frames::drawFrame(view, loading);
    const double loadMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart)
            .count();
    std::printf("%d dishes; loading: %.0f ms from the start to the list drawn\n", dishCount,
                loadMs);
    std::printf("figure load.ms %.3f\n", loadMs);
    list_frames::report("load", loading, false);

    std::printf("fling over %.0f px of a %.0f x %.0f list\n",
                list->property("contentHeight").toDouble() - list->height(), list->width(),
                list->height());
    list_frames::report("fling", list_frames::fling(view, list), true);

    std::vector<const Dish*> shown;
    const auto search = [&](const QString& keyword) {
        const QString key = folded(keyword);
        shown.clear();
        for (const Dish& dish : dishes) {
            if (dish.folded.contains(key))
                shown.push_back(&dish);
        }
        rows.show(shown);
    };
    list_frames::report("keystroke", list_frames::typeSearch(view, search, rounds), false);
    return 0;
}
