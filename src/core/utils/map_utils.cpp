#include "core/utils/map_utils.h"

#include <QMetaType>

namespace {
bool isInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isAbsent(const QVariantMap &map, const QString &key)
{
    const auto it = map.constFind(key);
    return it == map.constEnd() || !it->isValid() || it->isNull();
}
} // namespace

bool MapUtils::readBool(const QVariantMap &map, const QString &key)
{
    const auto it = map.constFind(key);
    if (it == map.constEnd())
        return false;
    if (it->typeId() == QMetaType::Bool)
        return it->toBool();
    if (it->typeId() == QMetaType::QString)
        return it->toString() == QLatin1String("true");
    if (isInteger(*it))
        return it->toLongLong() == 1;
    return false;
}

qint64 MapUtils::readInt(const QVariantMap &map, const QString &key, qint64 defValue)
{
    if (isAbsent(map, key))
        return defValue;
    const QVariant value = map.value(key);
    if (!isInteger(value))
        throw MapReadError("\"" + key.toStdString() + "\" is not an integer");
    return value.toLongLong();
}

QString MapUtils::readStr(const QVariantMap &map, const QString &key, const QString &defValue)
{
    if (isAbsent(map, key))
        return defValue;
    const QVariant value = map.value(key);
    if (value.typeId() != QMetaType::QString)
        throw MapReadError("\"" + key.toStdString() + "\" is not a text");
    return value.toString();
}
