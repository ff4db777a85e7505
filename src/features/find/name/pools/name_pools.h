#pragma once

#include "features/find/name/name_pool.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

// Every pool list of the name generator, read from the pool file compiled into the program.
//
// The file is UTF-8 text, one pool a line, the pools of a list on consecutive lines in list
// order; "#" starts a comment line. A pool is its list's name, a tab, its weight, a tab and its
// parts separated by single blanks. A composed pool is the list's name, the weight, "@compose",
// its first characters, its nouns and the missing pairs, tab-separated (the three groups
// blank-separated): every first character followed by every noun, less the missing pairs.
//
// A line that breaks a rule is left out and reported in problems(), never fatal: a broken file
// gives fewer names, not a crash.
class NamePools
{
public:
    static constexpr auto kResourcePath = ":/name_pools/name_pools.txt";

    // Read and checked once, on first use; shared by every run for the life of the program.
    static const NamePools &instance();
    static NamePools parse(const QByteArray &utf8);

    NamePools(NamePools &&) noexcept = default;
    NamePools &operator=(NamePools &&) noexcept = default;

    // The list of that name; an empty list when the file has none.
    const NamePoolList &list(const QString &name) const;
    // The names of the lists, in the order of the file.
    const QStringList &listNames() const { return m_order; }
    // One text per broken rule, each beginning with its line number ("line 12: ...").
    const QStringList &problems() const { return m_problems; }

private:
    NamePools() = default;
    void parseLine(const QString &line, int lineNumber);
    bool parseParts(const QString &field, QStringList &parts, const QString &what, int lineNumber);
    void addPool(const QString &listName, int weight, QStringList names);
    void checkWeights();
    void report(int lineNumber, const QString &message);

    std::vector<std::unique_ptr<const NamePool>> m_pools;
    QHash<QString, NamePoolList> m_lists;
    QStringList m_order;
    QStringList m_problems;
    QString m_lastListName;
};
