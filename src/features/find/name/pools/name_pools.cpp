#include "features/find/name/pools/name_pools.h"

#include "core/utils/catch_utils.h"

#include <QFile>
#include <QSet>

namespace {

const QString kCompose = QStringLiteral("@compose");

// A part holds letters only: no blanks, punctuation or digits.
bool isPlainWord(const QString &part)
{
    for (const QChar c : part) {
        if (!c.isLetter() && !c.isSurrogate())
            return false;
    }
    return true;
}

} // namespace

// Resource initialisers are declared in the global namespace.
static void initResource()
{
    Q_INIT_RESOURCE(name_pools);
}

const NamePools &NamePools::instance()
{
    static const NamePools pools = [] {
        initResource();
        QFile file(QString::fromLatin1(kResourcePath));
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        else
            CatchUtils::postErrorLog(QStringLiteral("name pools: cannot read %1")
                                         .arg(QString::fromLatin1(kResourcePath)));
        NamePools parsed = parse(bytes);
        for (const QString &problem : parsed.problems())
            CatchUtils::postErrorLog(QStringLiteral("name pools: ") + problem);
        return parsed;
    }();
    return pools;
}

NamePools NamePools::parse(const QByteArray &utf8)
{
    NamePools pools;
    const QString text = QString::fromUtf8(utf8);
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        pools.parseLine(line.toString(), lineNumber);
    }
    pools.checkWeights();
    return pools;
}

const NamePoolList &NamePools::list(const QString &name) const
{
    static const NamePoolList empty;
    const auto it = m_lists.constFind(name);
    return it == m_lists.constEnd() ? empty : it.value();
}

void NamePools::report(int lineNumber, const QString &message)
{
    m_problems.append(QStringLiteral("line %1: %2").arg(lineNumber).arg(message));
}

void NamePools::parseLine(const QString &line, int lineNumber)
{
    const QStringList fields = line.split(u'\t');
    const QString &listName = fields.first();
    if (fields.size() < 3 || listName.isEmpty() || listName.contains(u' ')) {
        report(lineNumber, QStringLiteral("expected a list name, a weight and parts"));
        return;
    }
    bool ok = false;
    const int weight = fields.at(1).toInt(&ok);
    if (!ok || weight < 1) {
        report(lineNumber, QStringLiteral("the weight \"%1\" is not a whole number of at least 1")
                               .arg(fields.at(1)));
        return;
    }

    QStringList names;
    if (fields.at(2) == kCompose) {
        if (fields.size() != 6) {
            report(lineNumber,
                   QStringLiteral("a composed pool has first characters, nouns and missing pairs"));
            return;
        }
        QStringList firsts;
        QStringList nouns;
        QStringList missing;
        if (!parseParts(fields.at(3), firsts, QStringLiteral("first character"), lineNumber) ||
            !parseParts(fields.at(4), nouns, QStringLiteral("noun"), lineNumber) ||
            (!fields.at(5).isEmpty() &&
             !parseParts(fields.at(5), missing, QStringLiteral("missing pair"), lineNumber)))
            return;
        QSet<QString> left(missing.cbegin(), missing.cend());
        for (const QString &first : firsts) {
            for (const QString &noun : nouns) {
                const QString pair = first + noun;
                if (!left.remove(pair))
                    names.append(pair);
            }
        }
        if (!left.isEmpty()) {
            report(lineNumber, QStringLiteral("missing pairs that the pool cannot make: %1")
                                   .arg(QStringList(left.cbegin(), left.cend()).join(u' ')));
            return;
        }
    } else {
        if (fields.size() != 3) {
            report(lineNumber, QStringLiteral("a pool line has three fields"));
            return;
        }
        if (!parseParts(fields.at(2), names, QStringLiteral("part"), lineNumber))
            return;
    }
    if (names.isEmpty()) {
        report(lineNumber, QStringLiteral("the pool has no parts"));
        return;
    }
    // Composed pools can repeat a pair a plain part of the same pool holds; parts never repeat.
    QSet<QString> seen;
    seen.reserve(names.size());
    for (const QString &name : std::as_const(names)) {
        if (seen.contains(name)) {
            report(lineNumber, QStringLiteral("\"%1\" occurs twice").arg(name));
            return;
        }
        seen.insert(name);
    }
    addPool(listName, weight, std::move(names));
    // A list's pools stand together: a name seen again after another list is a second list.
    if (listName != m_lastListName && m_lists.value(listName).size() > 1)
        report(lineNumber,
               QStringLiteral("the pools of \"%1\" are not on consecutive lines").arg(listName));
    m_lastListName = listName;
}

bool NamePools::parseParts(const QString &field, QStringList &parts, const QString &what,
                           int lineNumber)
{
    parts = field.split(u' ');
    for (const QString &part : std::as_const(parts)) {
        if (part.isEmpty()) {
            report(
                lineNumber,
                QStringLiteral("an empty %1 (blanks must be single, none at the ends)").arg(what));
            return false;
        }
        if (!isPlainWord(part)) {
            report(lineNumber,
                   QStringLiteral("the %1 \"%2\" holds a character that is not a letter")
                       .arg(what, part));
            return false;
        }
    }
    return true;
}

void NamePools::addPool(const QString &listName, int weight, QStringList names)
{
    auto pool = std::make_unique<const NamePool>(NamePool{weight, std::move(names)});
    auto it = m_lists.find(listName);
    if (it == m_lists.end()) {
        it = m_lists.insert(listName, {});
        m_order.append(listName);
    }
    it.value().append(pool.get());
    m_pools.push_back(std::move(pool));
}

void NamePools::checkWeights()
{
    // The weights of a list of several pools read as percentages of its draws.
    for (const QString &name : std::as_const(m_order)) {
        const NamePoolList &pools = m_lists.value(name);
        if (pools.size() < 2)
            continue;
        int total = 0;
        for (const NamePool *pool : pools)
            total += pool->weight;
        if (total != 100)
            m_problems.append(
                QStringLiteral("list %1: the weights add up to %2, not 100").arg(name).arg(total));
    }
}
