#pragma once

#include <QCoroTask>
#include <QImage>
#include <QString>

class ImageUtils
{
public:
    // Loads and decodes a picture packaged with the application, named by its asset path
    // ("assets/images/bg.png" is the resource ":/assets/images/bg.png"). Throws
    // std::runtime_error when the picture is missing or cannot be decoded.
    static QCoro::Task<QImage> loadLocal(QString path);
    // The resource path of an asset path; resource paths stay as they are.
    static QString resourcePath(const QString &path);
};
