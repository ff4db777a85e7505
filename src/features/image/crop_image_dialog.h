#pragma once

#include "widgets/navigator/route.h"
#include "widgets/qv_dialog/qv_dialog.h"

#include <QCoroTask>
#include <QImage>
#include <optional>

class QvDialogFooterButton;
class CropArea;

// Cuts a picture to a fixed aspect: the picture on white in a 400-high area with a movable,
// resizable rectangle of ratio width : height, then "取消" / "确定". The result is a new file in
// the temporary "image" folder, named by a fresh id with ".jpg", holding JPEG, BMP or ICO bytes
// when the source is one, else PNG.
class CropImageDialog final : public QvDialog
{
    Q_OBJECT
public:
    static constexpr int kAreaHeight = 400;

    // The decoded source, or none (with the reason) when the file is no picture or too large.
    struct Source
    {
        QImage image;
        QByteArray format; // "jpeg", "bmp", "ico" or another (written as PNG)
        QString error;
    };
    static Source readSource(const QString &file);

    CropImageDialog(Source source, int width, int height, QWidget *parent = nullptr);

    // Shows the dialog centred (dismissible); the path it was closed with, or "".
    static QCoro::Task<QString> show(QString file, int width, int height);
    void dismiss();

    // The crop rectangle in the picture's pixels.
    QRect cropRect() const;
    CropArea *area() const { return m_area; }
    QvDialogFooterButton *cancelButton() const { return m_cancel; }
    QvDialogFooterButton *confirmButton() const { return m_confirm; }

    // Crops, writes the file and closes with its path; "" (the dialog stays) when that fails.
    QString crop();

private:
    Source m_source;
    CropArea *m_area;
    QvDialogFooterButton *m_cancel;
    QvDialogFooterButton *m_confirm;
};
