#pragma once

// A shared asynchronous value: loading, error(text) or data, recomputed by refresh().
// QML reads the untyped base; C++ reads the typed Async<T>.

#include "base/json/record.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

class AsyncValue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Shared values are created by the registry")
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QVariant data READ data NOTIFY changed)
    // A computation, quiet or not, has not finished yet: a quiet one leaves the last value
    // shown, which a screen may mark as being refreshed.
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY refreshingChanged)

public:
    enum Status { Loading, Error, Data };
    Q_ENUM(Status)

    using QObject::QObject;

    Status status() const { return m_status; }
    bool isLoading() const { return m_status == Loading; }
    bool hasError() const { return m_status == Error; }
    bool hasData() const { return m_status == Data; }
    QString error() const { return m_error; }
    bool isRefreshing() const { return m_refreshing; }
    virtual QVariant data() const = 0;

    // Starts a new computation; the result of an older one still running is dropped.
    Q_INVOKABLE virtual void refresh() = 0;

signals:
    void changed();
    void refreshingChanged();

protected:
    void setRefreshing(bool refreshing) {
        if (refreshing == m_refreshing)
            return;
        m_refreshing = refreshing;
        emit refreshingChanged();
    }

    void publish(Status status, const QString& error = {}) {
        m_status = status;
        m_error = error;
        emit changed();
    }

private:
    Status m_status = Loading;
    QString m_error;
    bool m_refreshing = false;
};

// The text a failure shows to the waiter: an exception's message, whatever its type.
inline QString errorText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

template <class T> class Async : public AsyncValue {
public:
    using Compute = std::function<QCoro::Task<T>()>;
    using ToVariant = std::function<QVariant(const T&)>;

    explicit Async(Compute compute, ToVariant toVariant = {}, QObject* parent = nullptr)
        : AsyncValue(parent)
        , m_compute(std::move(compute))
        , m_toVariant(toVariant ? std::move(toVariant)
                                : [](const T& v) { return rec::variant(v); }) {
        refresh();
    }

    const std::optional<T>& value() const { return m_value; }
    QVariant data() const override { return m_value ? m_toVariant(*m_value) : QVariant(); }

    void refresh() override {
        const int generation = ++m_generation;
        publish(Loading);
        run(generation);
    }

    // A refresh that leaves the value shown until the new one arrives (a refresh when there
    // is none yet): a periodic re-read must not flash the screens back to loading.
    void refreshQuietly() {
        if (!hasData()) {
            refresh();
            return;
        }
        run(++m_generation);
    }

    // Awaits the current computation; throws its failure.
    QCoro::Task<T> future() {
        QPointer<AsyncValue> self(this);
        while (self && self->isLoading())
            co_await qCoro(self.data(), &AsyncValue::changed);
        if (!self)
            throw std::runtime_error("disposed");
        if (hasError())
            throw std::runtime_error(error().toStdString());
        co_return T(*m_value); // a copy: QCoro moves from what is returned
    }

private:
    QCoro::Task<> run(int generation) {
        QPointer<Async> self(this);
        setRefreshing(true);
        std::optional<T> result;
        QString failure;
        try {
            result = co_await m_compute();
        } catch (const std::exception& e) {
            failure = errorText(e);
        }
        if (!self || generation != m_generation)
            co_return;
        setRefreshing(false);
        if (result) {
            m_value = std::move(result);
            publish(Data);
        } else {
            m_value.reset();
            publish(Error, failure);
        }
    }

    Compute m_compute;
    ToVariant m_toVariant;
    std::optional<T> m_value;
    int m_generation = 0;
};
