#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <typeindex>
#include <utility>

// A screen controller with the two life-cycle hooks the registry calls: onInit right after
// registration, onClose just before the registry deletes it.
class Controller : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void onInit() {}
    virtual void onClose() {}
};

// The application's controller registry: a screen registers its controller when it opens and
// disposes it when it closes; other screens find it by type (and an optional tag, for one
// controller per open book). Permanent controllers survive dispose() but not clear(), which the
// restart of the view tree calls so that no controller outlives the old tree. UI thread only.
class ControllerRegistry
{
public:
    // Takes ownership. A controller already registered under the same type and tag is kept and
    // the new one is dropped: registering twice gives the first instance back.
    template <typename T>
    static T *put(std::unique_ptr<T> controller, bool permanent = false, const QString &tag = {})
    {
        static_assert(std::is_base_of_v<QObject, T>);
        return static_cast<T *>(
            putObject(std::type_index(typeid(T)), tag, std::move(controller), permanent));
    }

    template <typename T> static T *find(const QString &tag = {})
    {
        return static_cast<T *>(findObject(std::type_index(typeid(T)), tag));
    }

    template <typename T> static bool isRegistered(const QString &tag = {})
    {
        return find<T>(tag) != nullptr;
    }

    // Deletes the controller unless it is permanent (force deletes it anyway). True when one
    // was deleted.
    template <typename T> static bool dispose(const QString &tag = {}, bool force = false)
    {
        return disposeObject(std::type_index(typeid(T)), tag, force);
    }

    // Deletes every controller, permanent ones included, newest first.
    static void clear();
    // The same, but each controller, once closed and unregistered, is deleted by the event
    // loop: the restart of the view tree may run inside one of their own handlers.
    static void clearLater();
    static int count();

private:
    static QObject *putObject(std::type_index type, const QString &tag,
                              std::unique_ptr<QObject> object, bool permanent);
    static QObject *findObject(std::type_index type, const QString &tag);
    static bool disposeObject(std::type_index type, const QString &tag, bool force);
};
