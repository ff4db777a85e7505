#include "widgets/qv_dialog/qv_bottom_dialog.h"

#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/navigator.h"

#include <QVBoxLayout>

QvBottomDialog::QvBottomDialog(QWidget *parent)
    : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    // 22 above; below, the phone navigation bar's share, which the desktop does not have.
    m_column->setContentsMargins(0, 22, 0, 0);
    m_column->setSpacing(0);
}

void QvBottomDialog::build()
{
    if (m_built)
        return;
    m_built = true;
    for (QWidget *part : {buildHeader(), buildBody(), buildFooter()}) {
        if (part)
            m_column->addWidget(part);
    }
}

QSize QvBottomDialog::sizeHint() const
{
    return QWidget::sizeHint();
}

int QvBottomDialog::heightForWidth(int width) const
{
    return m_column->hasHeightForWidth() ? m_column->totalHeightForWidth(width)
                                         : m_column->totalSizeHint().height();
}

QCoro::Task<RouteResult> QvBottomDialog::show()
{
    build();
    const QString name = objectName().isEmpty() ? NavigatorUtils::routeNameOf(this) : objectName();
    return DialogUtils::showBottomDialog(this, QColor::fromRgba(kBarrier), kEnterMs, kExitMs, 0,
                                         name);
}

bool QvBottomDialog::closeSheet(const std::optional<QVariant> &result)
{
    Route *route = AppNavigation::routeOf(this);
    return route && route->close(result);
}
