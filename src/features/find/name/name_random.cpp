#include "features/find/name/name_random.h"

PlatformNameRandom::PlatformNameRandom()
    : m_generator(QRandomGenerator::system()->generate())
{}

int PlatformNameRandom::uniform(int n)
{
    return n <= 1 ? 0 : static_cast<int>(m_generator.bounded(n));
}
