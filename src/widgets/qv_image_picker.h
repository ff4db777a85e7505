#pragma once

#include "core/utils/observable.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>

class QvContainer;
class QvImage;

// The book-cover picker: a 90 x 120 cover showing the picture at path (or the "add cover"
// picture while path is ""), which picks a picture on a tap, and a clear button at its top-right
// corner while a picture is set. path is the caller's holder.
class QvImagePicker : public QWidget
{
    Q_OBJECT
public:
    // Asks the writer for a picture of the given aspect; "" when cancelled.
    using PickImage = std::function<QCoro::Task<QString>(int width, int height)>;

    explicit QvImagePicker(Observable<QString> &path, QWidget *parent = nullptr);

    // The picker used by every cover picker (the image pick-and-crop flow installs its own);
    // by default the platform's file-open dialog for pictures.
    static void setPickImage(PickImage pick);

    QWidget *clearButton() const { return m_clear; }
    QvContainer *cover() const { return m_cover; }
    QvImage *image() const { return m_image; }

    QSize sizeHint() const override { return QSize(90, 120); }

private:
    void refresh();
    Observable<QString> &m_path;
    QvContainer *m_cover;
    QvImage *m_image;
    QWidget *m_clear;
};
