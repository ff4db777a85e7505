#pragma once

#include <QString>

namespace BenchSupport {
// True when ctest runs the benchmark only to see that it still works.
bool smoke();
// Chinese prose with punctuation and paragraph breaks, like a real chapter.
inline QString prose(int length)
{
    const QString sentence =
        QStringLiteral("夜色深沉，远处的山峦隐没在雾里。他推开门，风雪扑面而来。\n");
    QString text;
    text.reserve(length + sentence.size());
    while (text.size() < length)
        text += sentence;
    text.truncate(length);
    return text;
}
} // namespace BenchSupport
