#include "features/lock/lock_page.h"

#include "core/utils/async_utils.h"
#include "features/lock/lock_assets.h"
#include "features/lock/lock_cover.h"
#include "features/lock/lock_page_logic.h"
#include "features/lock/lock_utils.h"
#include "features/lock/lock_views.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_assets.h"
#include "widgets/qv_dialog/hardware_keyboard.h"
#include "widgets/qv_image.h"
#include "widgets/qv_text.h"
#include "widgets/qv_title_bar/qv_drag_to_move_area.h"
#include "widgets/qv_title_bar/qv_windows_control_bar.h"
#include "widgets/scroll_utils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kKeySize = 66;
constexpr int kKeySpacing = 22;

// The picture stretched over the whole screen.
class LockBackground final : public QWidget
{
public:
    LockBackground() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_cache.size() != size())
            m_cache = QvAssets::load(QStringLiteral("assets/images/img_app_lock_bg.png"), size());
        painter.fillRect(rect(), QColor(0xFF1F2A44));
        painter.drawImage(rect(), m_cache);
    }

private:
    QImage m_cache;
};

// Four small circles, the first `filled` of them solid.
class LockDots final : public QWidget
{
public:
    LockDots() { setFixedSize(4 * 12 + 3 * 18, 12); }
    int filled = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 4; ++i) {
            const QRectF box(i * 30 + 0.75, 0.75, 10.5, 10.5);
            painter.setPen(QPen(Qt::white, 1.5));
            painter.setBrush(i < filled ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
            painter.drawEllipse(box);
        }
    }
};

QvText *digitKeyFor(int digit, std::function<void()> onTap)
{
    auto *key = new QvText(QString::number(digit));
    key->setObjectName(QStringLiteral("digit%1").arg(digit));
    const QString family = LockAssets::digitFamily();
    if (!family.isEmpty())
        key->setFontFamily(family);
    key->setNoTextScaling(true);
    key->setFontSize(28);
    key->setColor(Qt::white);
    key->setTextAlign(Qt::AlignCenter);
    key->setBoxWidth(kKeySize);
    key->setBoxHeight(kKeySize);
    key->setBoxRadius(kKeySize / 2.0);
    key->setBoxAlignment(Qt::AlignCenter);
    key->setBoxBackground(QColor(255, 255, 255, 36));
    key->setPressedBoxBackground(QColor(255, 255, 255, 90));
    key->setOnTap(std::move(onTap));
    key->setCursor(Qt::PointingHandCursor);
    return key;
}

QvText *textKeyFor(const QString &text, std::function<void()> onTap)
{
    auto *key = new QvText(text);
    key->setNoTextScaling(true);
    key->setFontSize(13);
    key->setColor(Qt::white);
    key->setTextAlign(Qt::AlignCenter);
    key->setBoxPadding(QMarginsF(10, 5, 10, 5));
    key->setBoxRadius(13);
    key->setBoxBackground(QColor(255, 255, 255, 36));
    key->setPressedBoxBackground(QColor(255, 255, 255, 90));
    key->setOnTap(std::move(onTap));
    key->setCursor(Qt::PointingHandCursor);
    return key;
}

QvPage::Options lockOptions()
{
    QvPage::Options options;
    options.noBottomFiller = true;
    options.backPressExits = true;
    options.background = QColor(0xFF1F2A44);
    return options;
}
} // namespace

LockPage::LockPage(QWidget *parent)
    : QvPage(new LockBackground, lockOptions(), parent)
    , m_logic(new LockPageLogic([this] { closeLockScreen(); }, this))
{
    LockAssets::ensureLoaded();
    setObjectName(routeName);

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The strip moves the window (a double click maximises or restores it); the window
    // buttons stay reachable so the writer can still minimise or close.
    auto *stripRow = new QWidget;
    auto *stripLayout = new QHBoxLayout(stripRow);
    stripLayout->setContentsMargins(0, 0, 6, 0);
    stripLayout->addStretch(1);
    stripLayout->addWidget(new QvWindowsControlBar(Qt::white), 0, Qt::AlignVCenter);
    m_strip = new QvDragToMoveArea(stripRow);
    m_strip->setFixedHeight(kStripHeight);
    column->addWidget(m_strip);

    auto *content = new QWidget;
    auto *centre = new QVBoxLayout(content);
    centre->setContentsMargins(0, 10, 0, 30);
    centre->setSpacing(0);
    centre->addStretch(1);

    auto *logo = new QvImage(QStringLiteral("assets/logos/logo.png"));
    logo->setFixedSize(64, 64);
    centre->addWidget(logo, 0, Qt::AlignHCenter);
    centre->addSpacing(22);

    m_prompt = new QvText;
    m_prompt->setNoTextScaling(true);
    m_prompt->setFontSize(16);
    m_prompt->setTextAlign(Qt::AlignCenter);
    centre->addWidget(m_prompt, 0, Qt::AlignHCenter);
    centre->addSpacing(18);

    m_dots = new LockDots;
    centre->addWidget(m_dots, 0, Qt::AlignHCenter);
    centre->addSpacing(34);

    auto *pad = new QWidget;
    auto *grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kKeySpacing);
    grid->setVerticalSpacing(kKeySpacing);
    for (int column = 0; column < 3; ++column)
        grid->setColumnMinimumWidth(column, kKeySize);
    m_digits.resize(10);
    auto addDigit = [this, grid](int digit, int row, int column) {
        QvText *key = digitKeyFor(digit, [this, digit] { unawaited(m_logic->pressKey(digit)); });
        m_digits[digit] = key;
        grid->addWidget(key, row, column, Qt::AlignCenter);
    };
    for (int digit = 1; digit <= 9; ++digit)
        addDigit(digit, (digit - 1) / 3, (digit - 1) % 3);
    addDigit(0, 3, 1);
    m_forget = textKeyFor(QStringLiteral("忘记密码"), [this] {
        QPointer<LockPage> self(this);
        LockUtils::onClickForgetPassword([self] {
            if (self)
                self->closeLockScreen();
        });
    });
    m_clear = textKeyFor(QStringLiteral("清除"), [this] { m_logic->clear(); });
    grid->addWidget(m_forget, 4, 0, Qt::AlignCenter);
    grid->addWidget(m_clear, 4, 2, Qt::AlignCenter);
    centre->addWidget(pad, 0, Qt::AlignHCenter);
    centre->addStretch(1);

    column->addWidget(ScrollUtils::clearVerticalArea(content), 1);

    m_logic->input.watch(this, [this] { updatePrompt(); });
    m_logic->isError.watch(this, [this] { updatePrompt(); });
    updatePrompt();

    m_keyboardHandler = HardwareKeyboard::instance().addHandler(
        this, [this](const QKeyEvent &event) { return m_logic->keyboardHandler(event); });

    // A pending request is shown as soon as the screen is up: the time left, or the release.
    QTimer::singleShot(0, this, [this] {
        if (!LockUtils::isApplying())
            return;
        QPointer<LockPage> self(this);
        LockUtils::onClickForgetPassword([self] {
            if (self)
                self->closeLockScreen();
        });
    });
}

LockPage::~LockPage()
{
    HardwareKeyboard::instance().removeHandler(m_keyboardHandler);
}

Route *LockPage::start()
{
    Route *route = NavigatorUtils::pushPage(new LockPage, routeName);
    // The lock screen now hides the window beneath: the stand-in can go.
    LockCover::removeAll();
    return route;
}

int LockPage::filledDots() const
{
    return static_cast<LockDots *>(m_dots)->filled;
}

void LockPage::updatePrompt()
{
    const bool error = m_logic->isError.get();
    m_prompt->setText(error ? QStringLiteral("密码错误") : QStringLiteral("请输入密码"));
    m_prompt->setColor(error ? QColor::fromRgba(kErrorColour) : QColor(Qt::white));
    auto *dots = static_cast<LockDots *>(m_dots);
    dots->filled = int(m_logic->input.get().size());
    dots->update();
}

void LockPage::closeLockScreen()
{
    // By identity: a dialog above the lock screen (the clock warning) stays where it is.
    NavigatorUtils::close(this);
}
