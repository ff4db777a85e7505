#pragma once

#include "features/home/covers/cover_source.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>

// Cover pictures decoded at the size they are drawn, on the worker pool, and kept by source and
// size, so a reload of the shelf decodes nothing again. UI thread only.
class CoverImageCache final : public QObject
{
    Q_OBJECT
public:
    static CoverImageCache &instance();

    // The picture when it is ready; else a null image, and onReady runs once it is (never
    // after context is gone). A source that cannot be decoded, or that is refused for its size
    // (ImageUtils::readPicture), gives the default cover.
    QImage image(const CoverSource &source, QSize pixelSize, const QObject *context,
                 std::function<void()> onReady);

    // True while the picture of that source and size is being decoded.
    bool isPending(const CoverSource &source, QSize pixelSize) const
    {
        return m_pending.contains(keyOf(source, pixelSize));
    }
    // How many decodes ran, for the benchmarks and tests.
    int decodeCount() const { return m_decodes; }
    // How many pictures are still being decoded.
    int pendingCount() const { return int(m_pending.size()); }
    void clear();

private:
    CoverImageCache() = default;
    static QString keyOf(const CoverSource &source, QSize size);
    void finish(const QString &key, QImage image);

    struct Waiter
    {
        QPointer<const QObject> context;
        std::function<void()> onReady;
    };
    QCache<QString, QImage> m_images{96 * 1024 * 1024};
    QHash<QString, QList<Waiter>> m_pending;
    int m_decodes = 0;
};
