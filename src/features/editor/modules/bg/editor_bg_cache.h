#pragma once

#include "features/editor/modules/bg/editor_bg_composer.h"

#include <QImage>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// The composed backgrounds of the process, shared by every editor view (a window and the
// reader show the same picture): the last few requests with their pictures, and the last
// decoded sources, so that a resize or a switch back is a look-up. UI thread only.
class EditorBgCache
{
public:
    static EditorBgCache &instance();

    // The composed picture, or nothing; a null image records a picture that failed.
    std::optional<QImage> find(const EditorBgComposer::Request &request) const;
    void insert(const EditorBgComposer::Request &request, const QImage &picture);

    std::optional<QImage> findSource(const QString &path) const;
    void insertSource(const QString &path, const QImage &image);

    void clear();

    static constexpr int maxPictures = 4;
    static constexpr int maxSources = 3;

private:
    QList<std::pair<EditorBgComposer::Request, QImage>> m_pictures;
    QList<std::pair<QString, QImage>> m_sources;
};
