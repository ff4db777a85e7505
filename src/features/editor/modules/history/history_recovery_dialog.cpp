#include "features/editor/modules/history/history_recovery_dialog.h"

#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr qreal kMaxHeightFactor = 0.6;
// Texts up to this length are measured, so a short version takes only the room it needs;
// longer ones take the whole 60 % at once.
constexpr qsizetype kMeasuredLength = 4000;
constexpr int kSideInset = 20;

// Holds the text view and tells the dialog how high it wants to be.
class TextBody final : public QWidget
{
public:
    TextBody(QPlainTextEdit *view, const QString &text)
        : m_text(text.size() <= kMeasuredLength ? text : QString())
        , m_long(text.size() > kMeasuredLength)
        , m_view(view)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(kSideInset - 4, 10, kSideInset - 4, 16);
        column->addWidget(view);
    }

    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override { return QSize(300, heightForWidth(300)); }
    int heightForWidth(int width) const override
    {
        const QWidget *top = window();
        const int cap = top && top != this && top->height() > 0
                            ? qRound(top->height() * kMaxHeightFactor)
                            : 400;
        if (m_long)
            return cap;
        const QMargins margins = contentsMargins();
        const int inner = qMax(1, width - margins.left() - margins.right() - 16);
        const QFontMetrics metrics(m_view->font());
        const int textHeight =
            metrics.boundingRect(QRect(0, 0, inner, 1 << 20), Qt::TextWordWrap, m_text).height();
        return qMin(cap, textHeight + 16 + margins.top() + margins.bottom());
    }

private:
    QString m_text;
    bool m_long;
    QPlainTextEdit *m_view;
};

} // namespace

HistoryRecoveryDialog::HistoryRecoveryDialog(const QString &title, const QString &text,
                                             std::function<void(const QString &)> onRecovery,
                                             QWidget *parent)
    : QvDialog(nullptr, parent)
    , m_view(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("HistoryRecoveryDialog"));
    auto *titleText = new QvText(title);
    titleText->setFontSize(17);
    titleText->setFontWeight(QFont::Bold);
    titleText->setColorRole(&QvBaseTheme::text33);
    titleText->setBoxPadding(QMarginsF(20, 15, 20, 0));
    setHeader(titleText);

    const QvBaseTheme colors = QvThemeUtils::getColors(nullptr);
    m_view->setReadOnly(true);
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setUndoRedoEnabled(false);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, colors.text66);
    m_view->setPalette(palette);
    QFont font = m_view->font();
    font.setPixelSize(qRound(QvText::kDefaultFontSize));
    m_view->setFont(font);
    m_view->setPlainText(text);
    setBody(new TextBody(m_view, text));
    setBodyMaxHeightFactor(kMaxHeightFactor);

    m_cancel = new QvDialogFooterButton(QStringLiteral("取消"), &QvBaseTheme::text66,
                                        QvFooterCorners::BottomLeft, [this] { closeDialog(); });
    m_recovery = new QvDialogFooterButton(QStringLiteral("立即恢复"), &QvBaseTheme::text33,
                                          QvFooterCorners::BottomRight,
                                          [this, text, onRecovery = std::move(onRecovery)] {
                                              // The dialog goes with its route; what the action
                                              // needs is copied first.
                                              const auto action = onRecovery;
                                              const QString chosen = text;
                                              closeDialog();
                                              if (action)
                                                  action(chosen);
                                          });
    setFooter(new QvDialogFooter({m_cancel, m_recovery}, 1));
}

QCoro::Task<RouteResult> HistoryRecoveryDialog::show()
{
    return DialogUtils::showCenterDialog(this, true);
}
