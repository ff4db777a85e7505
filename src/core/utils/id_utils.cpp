#include "core/utils/id_utils.h"

#include <QUuid>

QString IdUtils::createUUID()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}
