#include "features/find/name/name_generator.h"

NameGenerator::NameGenerator(const NamePoolList &prefixPools, const NamePoolList &suffixPools,
                             std::unique_ptr<NameRandom> random)
    : random(std::move(random))
    , prefixPools(prefixPools)
    , suffixPools(suffixPools)
    , _prefixTotalWeight(sumOfWeights(prefixPools))
    , _suffixTotalWeight(sumOfWeights(suffixPools))
{}

int NameGenerator::sumOfWeights(const NamePoolList &pools)
{
    int total = 0;
    for (const NamePool *pool : pools)
        total += pool->weight;
    return total;
}

QStringList NameGenerator::generateNames(const QString &prefix, const QString &suffix, bool useDot,
                                         bool allowExtraPrefix)
{
    QStringList names;
    names.reserve(kNameCount);
    for (int i = 0; i < kNameCount; ++i)
        names.append(_generateName(prefix, suffix, useDot, allowExtraPrefix));
    return names;
}

QString NameGenerator::_generateName(const QString &prefix, const QString &suffix, bool useDot,
                                     bool allowExtraPrefix)
{
    // The order of the draws is fixed: suffix, prefix, then the chance of an extra prefix.
    const QString chosenSuffix =
        suffix.trimmed().isEmpty() ? _selectFromPools(suffixPools, _suffixTotalWeight) : suffix;
    const QString chosenPrefix =
        prefix.trimmed().isEmpty() ? _selectFromPools(prefixPools, _prefixTotalWeight) : prefix;
    QString extraPrefix;
    if (allowExtraPrefix && chosenSuffix.size() == 1 && random->uniform(kExtraPrefixOdds) == 0)
        extraPrefix = _selectFromPools(prefixPools, _prefixTotalWeight);
    if (extraPrefix == chosenPrefix)
        extraPrefix.clear();
    QString name = chosenPrefix + extraPrefix;
    if (useDot)
        name += kDot;
    return name + chosenSuffix;
}

QString NameGenerator::_selectFromPools(const NamePoolList &pools, int totalWeight)
{
    if (pools.isEmpty())
        return {};
    // One pool is drawn uniformly, whatever its weight.
    if (pools.size() == 1)
        return pickFrom(*pools.first());
    const int r = random->uniform(totalWeight);
    int sum = 0;
    for (const NamePool *pool : pools) {
        sum += pool->weight;
        if (r < sum)
            return pickFrom(*pool);
    }
    return pickFrom(*pools.last());
}

QString NameGenerator::pickFrom(const NamePool &pool)
{
    if (pool.names.isEmpty())
        return {};
    return pool.names.at(random->uniform(static_cast<int>(pool.names.size())));
}
