#pragma once

#include <QRandomGenerator>

// The numbers a name generator draws: uniform integers in [0, n). Nothing cryptographic.
class NameRandom
{
public:
    virtual ~NameRandom() = default;
    // A number in [0, n); n is at least 1.
    virtual int uniform(int n) = 0;
};

// Seeded by the platform, so that two runs do not repeat one another.
class PlatformNameRandom final : public NameRandom
{
public:
    PlatformNameRandom();
    int uniform(int n) override;

private:
    QRandomGenerator m_generator;
};
