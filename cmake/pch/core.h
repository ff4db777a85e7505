#pragma once

// Precompiled once for qv_core and the targets that build on it alone: the Qt, QCoro and
// standard headers nearly every source of the layer includes. No QtWidgets header here, so a
// widget used in core still fails to compile. The build's forced include comes first, as it
// does for a source built without a precompiled header.
#include "core/utils/task_nodiscard.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <QCoroSignal>
#include <QCoroTask>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>
