#include "features/main/main_user_item.h"

#include "core/user/user_utils.h"
#include "features/main/main_assets.h"
#include "widgets/qv_image.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>
#include <QTextLayout>

namespace {
constexpr int kAvatar = 32;
constexpr int kArrow = 14;
constexpr int kFontSize = 13;

// The narrow rail (120) is tighter, so that "未登录" and four-character names fit on one line.
struct Insets
{
    int left;
    int gap; // avatar to text
    int right;
    int arrowGap; // text to arrow
};
Insets insetsFor(int width)
{
    return width < 180 ? Insets{10, 6, 8, 2} : Insets{14, 8, 10, 4};
}
} // namespace

MainUserItem::MainUserItem(std::function<void()> onTap, QWidget *parent)
    : MainRailRow(std::move(onTap), parent)
{
    MainAssets::ensureLoaded();
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(64);
    m_avatarImage = new QvImage({}, this);
    m_avatarImage->setImageSize(kAvatar, kAvatar);
    m_avatarImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrow = new QvSvg(QStringLiteral("assets/icons/ic_common_arrow_right.svg"), this);
    m_arrow->setSvgSize(kArrow, kArrow);
    m_arrow->setColorRole(&QvBaseTheme::text99);
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    UserUtils::user().watch(this, [this] { refresh(); });
    refresh();
}

void MainUserItem::refresh()
{
    const std::optional<User> &user = UserUtils::user().get();
    m_avatar = user && !user->avatar.isEmpty() ? user->avatar : defaultAvatar;
    m_name = UserUtils::hasLogin() && user ? user->nickName : signedOutText;
    m_avatarImage->setSource(m_avatar);
    update();
}

void MainUserItem::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void MainUserItem::resizeEvent(QResizeEvent *)
{
    const Insets insets = insetsFor(width());
    m_avatarImage->setGeometry(insets.left, (height() - kAvatar) / 2, kAvatar, kAvatar);
    m_arrow->setGeometry(width() - insets.right - kArrow, (height() - kArrow) / 2, kArrow, kArrow);
}

QRect MainUserItem::nameRect() const
{
    const Insets insets = insetsFor(width());
    const int left = insets.left + kAvatar + insets.gap;
    return QRect(left, 0, width() - left - insets.right - kArrow - insets.arrowGap, height());
}

QFont MainUserItem::nameFont() const
{
    return labelFontOf(kFontSize, m_selected);
}

QStringList MainUserItem::nameLines() const
{
    const int textWidth = nameRect().width();
    if (textWidth <= 0)
        return {};
    // At most two lines, the second cut with an ellipsis.
    const QFont font = nameFont();
    QTextLayout layout(m_name, font);
    layout.beginLayout();
    QStringList lines;
    for (int i = 0; i < 2; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(textWidth);
        if (i == 1) {
            lines << QFontMetrics(font).elidedText(m_name.mid(line.textStart()), Qt::ElideRight,
                                                   textWidth);
        } else {
            lines << m_name.mid(line.textStart(), line.textLength());
        }
    }
    layout.endLayout();
    return lines;
}

void MainUserItem::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSelection(painter, colors, m_selected, 4, nameFont());
    const QStringList lines = nameLines();
    const QRect box = nameRect();
    const int lineHeight = painter.fontMetrics().height();
    int y = (height() - lineHeight * static_cast<int>(lines.size())) / 2;
    for (const QString &line : lines) {
        painter.drawText(QRect(box.left(), y, box.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}
