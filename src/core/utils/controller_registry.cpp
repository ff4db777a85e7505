#include "core/utils/controller_registry.h"

#include <vector>

namespace {

struct Entry
{
    std::type_index type;
    QString tag;
    std::unique_ptr<QObject> object;
    bool permanent = false;
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> all;
    return all;
}

void close(std::unique_ptr<QObject> object)
{
    if (auto *controller = qobject_cast<Controller *>(object.get()))
        controller->onClose();
    object.reset();
}

} // namespace

QObject *ControllerRegistry::putObject(std::type_index type, const QString &tag,
                                       std::unique_ptr<QObject> object, bool permanent)
{
    if (QObject *existing = findObject(type, tag))
        return existing;
    QObject *raw = object.get();
    entries().push_back(Entry{type, tag, std::move(object), permanent});
    if (auto *controller = qobject_cast<Controller *>(raw))
        controller->onInit();
    return raw;
}

QObject *ControllerRegistry::findObject(std::type_index type, const QString &tag)
{
    for (const Entry &entry : entries()) {
        if (entry.type == type && entry.tag == tag)
            return entry.object.get();
    }
    return nullptr;
}

bool ControllerRegistry::disposeObject(std::type_index type, const QString &tag, bool force)
{
    auto &all = entries();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->type != type || it->tag != tag)
            continue;
        if (it->permanent && !force)
            return false;
        std::unique_ptr<QObject> object = std::move(it->object);
        all.erase(it);
        // Erased first: a controller whose onClose disposes another one must not see itself.
        close(std::move(object));
        return true;
    }
    return false;
}

void ControllerRegistry::clear()
{
    auto &all = entries();
    while (!all.empty()) {
        std::unique_ptr<QObject> object = std::move(all.back().object);
        all.pop_back();
        close(std::move(object));
    }
}

void ControllerRegistry::clearLater()
{
    auto &all = entries();
    while (!all.empty()) {
        std::unique_ptr<QObject> object = std::move(all.back().object);
        all.pop_back();
        if (auto *controller = qobject_cast<Controller *>(object.get()))
            controller->onClose();
        object.release()->deleteLater();
    }
}

int ControllerRegistry::count()
{
    return static_cast<int>(entries().size());
}
