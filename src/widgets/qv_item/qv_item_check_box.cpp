#include "widgets/qv_item/qv_item_check_box.h"

#include "widgets/qv_assets.h"
#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>

QvItemCheckBox::QvItemCheckBox(bool checked, QWidget *parent)
    : QWidget(parent)
    , m_checked(checked)
{
    QvDialogAssets::ensureLoaded();
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QvItemCheckBox::setChecked(bool checked)
{
    m_checked = checked;
    update();
}

void QvItemCheckBox::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, 17, 17);
    if (m_checked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.theme);
        painter.drawEllipse(circle);
        QImage check = QvAssets::load(QStringLiteral("assets/icons/ic_common_check.svg"),
                                      QSize(15, 15), devicePixelRatioF());
        if (!check.isNull()) {
            QPainter tint(&check);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(check.rect(), Qt::white);
            tint.end();
            painter.drawImage(QRectF(1, 1, 15, 15), check);
        }
    } else {
        painter.setPen(QPen(colours.borderE0, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
