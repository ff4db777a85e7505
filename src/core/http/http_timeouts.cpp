#include "core/http/http_timeouts.h"

#include <algorithm>
#include <cmath>

namespace {
double g_scale = 1.0;
}

int HttpTimeouts::scaled(int ms)
{
    return std::max(1, int(std::lround(ms * g_scale)));
}

void HttpTimeouts::setScaleForTesting(double scale)
{
    g_scale = scale;
}
