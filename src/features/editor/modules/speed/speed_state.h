#pragma once

#include <QString>

// The state of the typing-speed run, derived from the ticker and the seconds since the last
// change of a chapter body.
enum class SpeedState { ready, speeding, idling, paused };

// The label the panels show.
inline QString speedStateLabel(SpeedState state)
{
    switch (state) {
    case SpeedState::ready:
        return QStringLiteral("未开始");
    case SpeedState::speeding:
        return QStringLiteral("计速中");
    case SpeedState::idling:
        return QStringLiteral("空闲中");
    case SpeedState::paused:
        return QStringLiteral("暂停中");
    }
    return {};
}

// "SpeedState.ready" and so on.
inline QString toString(SpeedState state)
{
    switch (state) {
    case SpeedState::ready:
        return QStringLiteral("SpeedState.ready");
    case SpeedState::speeding:
        return QStringLiteral("SpeedState.speeding");
    case SpeedState::idling:
        return QStringLiteral("SpeedState.idling");
    case SpeedState::paused:
        return QStringLiteral("SpeedState.paused");
    }
    return {};
}
