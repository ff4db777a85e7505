#pragma once

#include <QCoroTask>
#include <QString>

// Picking a picture and cutting it to a fixed aspect (covers 360 x 480, avatars 300 x 300).
class ImagePickUtils
{
public:
    // The file-open dialog for one picture, then the crop; "" when either is cancelled.
    static QCoro::Task<QString> pickImage(int width, int height);
    static QCoro::Task<QString> cropImageDesktop(QString file, int width, int height);
    // Makes this the picker of every cover picker.
    static void install();
};
