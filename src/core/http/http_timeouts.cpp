#include "core/http/http_timeouts.h"

#include <algorithm>
#include <cmath>

namespace {
double g_scale = 1.0;
int g_cap = 0;
} // namespace

int HttpTimeouts::scaled(int ms)
{
    int limit = std::max(1, int(std::lround(ms * g_scale)));
    if (g_cap > 0)
        limit = std::min(limit, g_cap);
    return limit;
}

void HttpTimeouts::setCapForTesting(int maxMs)
{
    g_cap = maxMs;
}

void HttpTimeouts::setScaleForTesting(double scale)
{
    g_scale = scale;
}
