#include "features/editor/modules/bg/editor_bg_cache.h"

namespace {
template <typename K>
void putFirst(QList<std::pair<K, QImage>> &list, const K &key, const QImage &image, int max)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).first == key) {
            list.removeAt(i);
            break;
        }
    }
    list.prepend({key, image});
    while (list.size() > max)
        list.removeLast();
}

template <typename K>
std::optional<QImage> lookUp(const QList<std::pair<K, QImage>> &list, const K &key)
{
    for (const auto &[k, image] : list) {
        if (k == key)
            return image;
    }
    return std::nullopt;
}
} // namespace

EditorBgCache &EditorBgCache::instance()
{
    // Never destroyed: views may still ask for pictures while the process winds down.
    static auto *cache = new EditorBgCache;
    return *cache;
}

std::optional<QImage> EditorBgCache::find(const EditorBgComposer::Request &request) const
{
    return lookUp(m_pictures, request);
}

void EditorBgCache::insert(const EditorBgComposer::Request &request, const QImage &picture)
{
    putFirst(m_pictures, request, picture, maxPictures);
}

std::optional<QImage> EditorBgCache::findSource(const QString &path) const
{
    return lookUp(m_sources, path);
}

void EditorBgCache::insertSource(const QString &path, const QImage &image)
{
    putFirst(m_sources, path, image, maxSources);
}

void EditorBgCache::clear()
{
    m_pictures.clear();
    m_sources.clear();
}
