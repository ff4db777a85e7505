#include "widgets/qv_dialog/qv_loading_dialog.h"

#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
// A circular spinner in the theme colour: a turning arc of stroke 3.
class Spinner final : public QWidget
{
public:
    Spinner()
    {
        setFixedSize(30, 30);
        auto *animation = new QVariantAnimation(this);
        animation->setStartValue(0.0);
        animation->setEndValue(360.0);
        animation->setDuration(1000);
        animation->setLoopCount(-1);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_angle = v.toReal();
            update();
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QvThemeUtils::getColors(this).theme, 3, Qt::SolidLine, Qt::RoundCap));
        const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.drawArc(r, qRound(-m_angle * 16), 270 * 16);
    }

private:
    qreal m_angle = 0;
};
} // namespace

QvLoadingDialog::QvLoadingDialog(const QString &msg, bool isDismissible, QObject *parent)
    : QObject(parent)
    , message(msg)
    , showing(false)
    , m_dismissible(isDismissible)
{}

QvLoadingDialog::~QvLoadingDialog()
{
    dismiss();
}

QvDialog *QvLoadingDialog::dialogWidget() const
{
    return m_route ? qobject_cast<QvDialog *>(m_route->content()) : nullptr;
}

void QvLoadingDialog::show()
{
    if (showing.get())
        return;
    showing.set(true);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 40, 0, 0);
    column->setSpacing(0);
    column->addWidget(new Spinner, 0, Qt::AlignHCenter);
    auto *text = new QvText(message.get());
    text->setFontSize(15);
    text->setColorRole(&QvBaseTheme::text66);
    text->setLineHeight(message.get().isEmpty() ? 0 : 1.6);
    text->setTextAlign(Qt::AlignHCenter);
    text->setBoxPadding(QMarginsF(20, 20, 20, 20));
    column->addWidget(text);
    message.watch(text, [this, text] {
        text->setLineHeight(message.get().isEmpty() ? 0 : 1.6);
        text->setText(message.get());
    });
    auto *dialog = new QvDialog(body);
    dialog->setObjectName(QStringLiteral("QvLoadingDialog"));

    Route *route = DialogUtils::pushCenterDialog(dialog, m_dismissible);
    if (!route) {
        showing.set(false);
        return;
    }
    m_route = route;
    QPointer<QvLoadingDialog> self = this;
    connect(route, &Route::finished, this, [this, route] {
        if (m_route == route) {
            m_route = nullptr;
            showing.set(false);
        }
    });
}

void QvLoadingDialog::dismiss()
{
    if (!showing.get())
        return;
    showing.set(false);
    QPointer<Route> route = m_route;
    m_route = nullptr;
    if (route)
        route->close();
}

QCoro::Task<> QvLoadingDialog::during(std::function<QCoro::Task<>()> step)
{
    QPointer<QvLoadingDialog> self = this;
    show();
    std::exception_ptr error;
    try {
        QCoro::Task<> running = step();
        co_await std::move(running);
    } catch (...) {
        error = std::current_exception();
    }
    if (self)
        self->dismiss();
    if (error)
        std::rethrow_exception(error);
}
