#include "features/lock/lock_page_logic.h"

#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/vibrate_utils.h"
#include "features/lock/lock_utils.h"

#include <QKeyEvent>
#include <QPointer>
#include <utility>

LockPageLogic::LockPageLogic(std::function<void()> onUnlocked, QObject *parent)
    : QObject(parent)
    , m_onUnlocked(std::move(onUnlocked))
{}

LockPageLogic::~LockPageLogic() = default;

const QList<LockPageLogic::DigitKey> &LockPageLogic::digitKeys()
{
    static const QList<DigitKey> keys = [] {
        QList<DigitKey> list;
        for (bool keypad : {false, true}) {
            for (int digit = 0; digit <= 9; ++digit)
                list.append(DigitKey{Key{Qt::Key_0 + digit, keypad}, digit});
        }
        return list;
    }();
    return keys;
}

const QList<int> &LockPageLogic::clearKeys()
{
    static const QList<int> keys{Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Escape};
    return keys;
}

std::optional<int> LockPageLogic::digitOf(const Key &key)
{
    for (const DigitKey &entry : digitKeys()) {
        if (entry.key == key)
            return entry.digit;
    }
    return std::nullopt;
}

QCoro::Task<> LockPageLogic::pressKey(int digit)
{
    if (m_unlocked)
        co_return;
    if (m_checking) {
        m_queued.append(digit);
        co_return;
    }
    if (m_wipe) {
        m_wipe.reset();
        input.set(QString());
    }
    isError.set(false);
    input.set(input.get() + QString::number(digit));
    if (input.get().size() < kCodeLength)
        co_return;

    m_checking = true;
    QPointer<LockPageLogic> self(this);
    // A named task: GCC 12 destroys a temporary operand of co_await twice.
    QCoro::Task<bool> check = LockUtils::matches(input.get());
    const bool right = co_await std::move(check);
    if (!self)
        co_return;
    m_checking = false;
    if (right) {
        m_unlocked = true;
        m_queued.clear();
        // The right code ends a pending release request.
        if (LockUtils::isApplying())
            SettingUtils::lockApplyCloseTime().setValue(-1);
        m_close = Clock::current().start(kSettleMs, false, this, [this] {
            if (m_onUnlocked)
                m_onUnlocked();
        });
        co_return;
    }
    unawaited(VibrateUtils::hapticFeedbackError());
    isError.set(true);
    m_wipe = Clock::current().start(kSettleMs, false, this, [this] {
        m_wipe.reset();
        input.set(QString());
    });
    applyQueued();
}

void LockPageLogic::applyQueued()
{
    // Started in order without waiting: a digit that completes a new code starts its check,
    // and the ones after it queue again behind that check.
    const QList<int> queued = std::exchange(m_queued, {});
    for (int entry : queued) {
        if (entry == kClearMark)
            clear();
        else
            unawaited(pressKey(entry));
    }
}

void LockPageLogic::clear()
{
    if (m_unlocked)
        return;
    if (m_checking) {
        m_queued.append(kClearMark);
        return;
    }
    m_wipe.reset();
    isError.set(false);
    input.set(QString());
}

bool LockPageLogic::keyboardHandler(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyRelease || event.isAutoRepeat())
        return false;
    const Key key{event.key(), event.modifiers().testFlag(Qt::KeypadModifier)};
    if (const std::optional<int> digit = digitOf(key)) {
        unawaited(pressKey(*digit));
        return true;
    }
    if (clearKeys().contains(event.key())) {
        clear();
        return true;
    }
    return false;
}
