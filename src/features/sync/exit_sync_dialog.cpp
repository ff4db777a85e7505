#include "features/sync/exit_sync_dialog.h"

#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "features/start/ui_report.h"
#include "features/sync/exit_sync_logic.h"
#include "features/sync/sync_status_mark.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The refresh icon after a failure: a tap retries.
class RetryButton final : public QWidget
{
public:
    explicit RetryButton(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setFixedSize(18, 18);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("重试"));
        auto *icon = new SyncStatusMark(SyncStatusMark::Kind::refresh, 18, 1.8, 2, {}, this);
        icon->move(0, 0);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QLabel *selectableLabel(qreal size, qreal lineHeight)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setPixelSize(qRound(size));
    label->setFont(font);
    // The line height as a factor of the size, for the wrapped lines.
    label->setStyleSheet(
        QStringLiteral("QLabel { line-height: %1%; }").arg(qRound(lineHeight * 100)));
    return label;
}
} // namespace

ExitSyncView::ExitSyncView(ExitSyncLogic *logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(40);
    m_mark = new SyncStatusMark(SyncStatusMark::Kind::running, 30, 3, 0);
    column->addWidget(m_mark, 0, Qt::AlignHCenter);
    column->addSpacing(14);

    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(8);
    row->addStretch(1);
    m_message = selectableLabel(15, 1.6);
    // At most "同步失败：" and eight characters (a longer reason goes to the detail): one line,
    // which a wrapping label between two stretches would break after a few characters.
    m_message->setWordWrap(false);
    m_message->setAlignment(Qt::AlignCenter);
    row->addWidget(m_message);
    m_retry = new RetryButton([this] { unawaited(m_logic->startSync()); });
    row->addWidget(m_retry, 0, Qt::AlignVCenter);
    row->addStretch(1);
    column->addWidget(line);

    m_detail = selectableLabel(13.5, 1.5);
    m_detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_detailArea = new QScrollArea;
    m_detailArea->setFrameShape(QFrame::NoFrame);
    m_detailArea->setWidgetResizable(true);
    m_detailArea->setWidget(m_detail);
    m_detailArea->setMaximumHeight(180);
    m_detail->setContentsMargins(20, 10, 20, 0);
    m_detailArea->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    column->addWidget(m_detailArea);

    m_buttons = new QWidget;
    new QHBoxLayout(m_buttons);
    m_buttons->layout()->setContentsMargins(20, 0, 20, 0);
    column->addWidget(m_buttons);

    logic->result.watch(this, [this] { rebuild(); });
    logic->forceExit.watch(this, [this] { rebuild(); });
    rebuild();
    // Plain labels keep the palette they were given: the texts follow the theme themselves.
    QObject::connect(QvThemeUtils::changed(), &ObservableSignal::changed, this,
                     [this] { applyColors(); });
    applyColors();
}

void ExitSyncView::applyColors()
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    for (auto [label, colour] :
         {std::pair{m_message, colors.text33}, std::pair{m_detail, colors.text66}}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Text, colour);
        label->setPalette(palette);
    }
}

void ExitSyncView::rebuild()
{
    const std::optional<SyncResult> &result = m_logic->result.get();
    const bool failed = result && !result->success;
    m_mark->setKind(!result           ? SyncStatusMark::Kind::running
                    : result->success ? SyncStatusMark::Kind::success
                                      : SyncStatusMark::Kind::failure);
    m_message->setText(ExitSyncLogic::messageText(result));
    if (result)
        UiReport::line(QStringLiteral("exit sync shows ") + m_message->text());
    m_retry->setVisible(failed);
    const QString detail = ExitSyncLogic::detailText(result);
    m_detail->setText(detail);
    m_detailArea->setVisible(!detail.isEmpty());

    QLayout *layout = m_buttons->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // A button may be the one being tapped: it goes later.
            w->setProperty("gone", true);
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    auto *row = static_cast<QHBoxLayout *>(layout);
    if (failed) {
        m_buttons->setFixedHeight(48);
        row->addWidget(new QvDialogFooterButton(QStringLiteral("取消"), &QvBaseTheme::text33,
                                                QvFooterCorners::Both,
                                                [this] { m_logic->cancel(); }),
                       1);
        row->addWidget(new QvDialogFooterButton(QStringLiteral("仍然退出"), &QvBaseTheme::text33,
                                                QvFooterCorners::Both,
                                                [this] { m_logic->exitApp(); }),
                       1);
    } else if (!result && m_logic->forceExit.get()) {
        m_buttons->setFixedHeight(48);
        row->addWidget(new QvDialogFooterButton(QStringLiteral("强制退出"), &QvBaseTheme::theme,
                                                QvFooterCorners::Both,
                                                [this] { m_logic->exitApp(); }),
                       1);
    } else {
        m_buttons->setFixedHeight(26);
    }
    updateGeometry();
}

QString ExitSyncView::messageText() const
{
    return m_message->text();
}

QString ExitSyncView::detailText() const
{
    return m_detailArea->isVisibleTo(this) ? m_detail->text() : QString();
}

QStringList ExitSyncView::buttonTexts() const
{
    QStringList texts;
    for (auto *button : m_buttons->findChildren<QvDialogFooterButton *>()) {
        if (!button->property("gone").toBool())
            texts << button->text();
    }
    return texts;
}

QWidget *ExitSyncView::retryButton() const
{
    return m_retry;
}

void ExitSyncView::tapButton(const QString &text)
{
    if (!buttonTexts().contains(text))
        return;
    if (text == QStringLiteral("取消"))
        m_logic->cancel();
    else
        m_logic->exitApp();
}

QvDialog *ExitSyncDialog::build(std::function<void()> onExit, std::function<void()> onCancel)
{
    auto *dialog = new QvDialog;
    QPointer<QvDialog> guard(dialog);
    auto *logic = new ExitSyncLogic(
        std::move(onExit), std::move(onCancel),
        [guard] {
            if (guard)
                guard->closeDialog();
        },
        dialog);
    dialog->setBody(new ExitSyncView(logic));
    QObject::connect(dialog, &QObject::destroyed, logic, [logic] { logic->markClosed(); });
    return dialog;
}

void ExitSyncDialog::show()
{
    if (!UserUtils::hasLogin()) {
        if (m_onExit)
            m_onExit();
        return;
    }
    QvDialog *dialog = build(m_onExit, m_onCancel);
    auto *logic = dialog->findChild<ExitSyncLogic *>();
    DialogUtils::pushCenterDialog(dialog, false);
    // The sync starts once the dialog's first frame is drawn.
    QTimer::singleShot(0, logic, [logic] { unawaited(logic->startSync()); });
}
