#include "widgets/qv_picture_fit.h"

QRectF QvPictureFit::place(QvFit fit, const QSizeF &source, const QRectF &box)
{
    if (source.isEmpty() || box.isEmpty())
        return box;
    QSizeF size = source;
    switch (fit) {
    case QvFit::Fill:
        return box;
    case QvFit::Contain:
        size = source.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    case QvFit::Cover:
        size = source.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case QvFit::FitWidth:
        size = QSizeF(box.width(), source.height() * box.width() / source.width());
        break;
    case QvFit::FitHeight:
        size = QSizeF(source.width() * box.height() / source.height(), box.height());
        break;
    case QvFit::None:
        break;
    case QvFit::ScaleDown:
        if (source.width() > box.width() || source.height() > box.height())
            size = source.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    }
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}
