#pragma once

#include <QObject>
#include <QPointer>

// The one guard of member coroutines of QObjects. After a co_await the object that started the
// coroutine may be gone (its screen closed, the view tree restarted); take the guard before the
// first co_await and ask it after every co_await that is followed by member access:
//
//     const CoroGuard alive(this);
//     const auto rows = co_await load();
//     if (!alive)
//         co_return;
//     m_rows = rows;
class CoroGuard final
{
public:
    explicit CoroGuard(const QObject *object)
        : m_object(const_cast<QObject *>(object))
    {}

    explicit operator bool() const { return !m_object.isNull(); }

private:
    QPointer<QObject> m_object;
};
