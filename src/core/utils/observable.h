#pragma once

#include <QObject>
#include <memory>
#include <utility>

// The change signal of an Observable. Kept apart from the template because moc cannot
// process class templates.
class ObservableSignal final : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void changed();
};

// A value that tells its watchers when it is set to something new. Watchers are tied to a
// QObject's lifetime: once the context object is destroyed its callback never runs again.
// Lives on the thread that created it (the UI thread for every application-wide value).
template <typename T> class Observable
{
public:
    Observable()
        : m_value{}
        , m_signal(std::make_unique<ObservableSignal>())
    {}
    explicit Observable(T value)
        : m_value(std::move(value))
        , m_signal(std::make_unique<ObservableSignal>())
    {}
    Observable(const Observable &) = delete;
    Observable &operator=(const Observable &) = delete;

    const T &get() const { return m_value; }
    const T &operator()() const { return m_value; }

    // Sets the value; watchers hear of it only when it differs from the current one.
    void set(T value)
    {
        if (m_value == value)
            return;
        m_value = std::move(value);
        Q_EMIT m_signal->changed();
    }

    // Changes the value in place (for containers) and always notifies.
    template <typename F> void update(F &&mutate)
    {
        std::forward<F>(mutate)(m_value);
        Q_EMIT m_signal->changed();
    }

    // Notifies the watchers without a change, for values whose contents changed elsewhere.
    void refresh() { Q_EMIT m_signal->changed(); }

    template <typename F> QMetaObject::Connection watch(const QObject *context, F &&onChange) const
    {
        return QObject::connect(m_signal.get(), &ObservableSignal::changed, context,
                                std::forward<F>(onChange));
    }

    ObservableSignal *notifier() const { return m_signal.get(); }

private:
    T m_value;
    std::unique_ptr<ObservableSignal> m_signal;
};
