#pragma once

#include <QRgb>
#include <QString>

// One effect as the effect sheet offers it: the stored name, the preview picture and the text
// colour the editor takes when the effect is chosen.
struct EffectsBean
{
    QString name;
    QString icon;
    QRgb fontColor = 0;
};
