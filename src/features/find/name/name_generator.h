#pragma once

#include "features/find/name/name_pool.h"
#include "features/find/name/name_random.h"

#include <QStringList>
#include <memory>

// Makes one run of names from a prefix pool list and a suffix pool list. Made for one run and
// dropped; it holds the lists by reference, so they must outlive it.
class NameGenerator
{
public:
    static constexpr int kNameCount = 21;
    // One name in kExtraPrefixOdds with a one-character suffix gets an extra prefix.
    static constexpr int kExtraPrefixOdds = 8;
    static inline const QString kDot = QStringLiteral("\u00B7");

    NameGenerator(const NamePoolList &prefixPools, const NamePoolList &suffixPools,
                  std::unique_ptr<NameRandom> random = std::make_unique<PlatformNameRandom>());

    // kNameCount names; a blank prefix or suffix is drawn, any other is used as given.
    QStringList generateNames(const QString &prefix, const QString &suffix, bool useDot,
                              bool allowExtraPrefix);

    int prefixTotalWeight() const { return _prefixTotalWeight; }
    int suffixTotalWeight() const { return _suffixTotalWeight; }

private:
    QString _generateName(const QString &prefix, const QString &suffix, bool useDot,
                          bool allowExtraPrefix);
    QString _selectFromPools(const NamePoolList &pools, int totalWeight);
    QString pickFrom(const NamePool &pool);
    static int sumOfWeights(const NamePoolList &pools);

    std::unique_ptr<NameRandom> random;
    const NamePoolList &prefixPools;
    const NamePoolList &suffixPools;
    const int _prefixTotalWeight;
    const int _suffixTotalWeight;
};
