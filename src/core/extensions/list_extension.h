#pragma once

#include <QList>
#include <type_traits>

namespace ListExtension {
// A new list of the same length whose element i is f(i, list[i]). Give f an explicit result
// type when it returns a string concatenation (QStringBuilder is not a list element).
template <typename T, typename F> auto convert(const QList<T> &list, F &&f)
{
    using R = std::decay_t<std::invoke_result_t<F &, qsizetype, const T &>>;
    QList<R> result;
    result.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        result.append(f(i, list.at(i)));
    return result;
}
} // namespace ListExtension
