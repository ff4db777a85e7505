#pragma once

#include "core/utils/clock.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

// The lock screen's controller: the digits typed so far, the wrong-code state and the keys
// the screen answers to. onUnlocked runs once, 200 ms after the right code.
class LockPageLogic final : public QObject
{
    Q_OBJECT
public:
    // A key as the keyboard reports it: the same Qt key comes from the top row and, with the
    // keypad flag, from the number pad.
    struct Key
    {
        int key;
        bool keypad;
        bool operator==(const Key &) const = default;
    };
    struct DigitKey
    {
        Key key;
        int digit;
    };

    static constexpr int kCodeLength = 4;
    static constexpr qint64 kSettleMs = 200;

    explicit LockPageLogic(std::function<void()> onUnlocked, QObject *parent = nullptr);
    ~LockPageLogic() override;

    Observable<QString> input{QString()};
    Observable<bool> isError{false};

    // The 20 digit keys (top row 0-9, number pad 0-9) and the three clearing keys.
    static const QList<DigitKey> &digitKeys();
    static const QList<int> &clearKeys();
    // The digit of a key, or nothing when it is none of the digit keys.
    static std::optional<int> digitOf(const Key &key);

    // Adds a digit; the fourth one checks the code. Keys that come while a check runs are
    // kept and applied in order once it has answered.
    QCoro::Task<> pressKey(int digit);
    void clear();
    // Looks only at key releases that are not auto-repeats; digit and clearing keys are
    // handled (they go no further), every other key is left alone.
    bool keyboardHandler(const QKeyEvent &event);

    bool isChecking() const { return m_checking; }
    bool isUnlocked() const { return m_unlocked; }

private:
    static constexpr int kClearMark = -1;
    void applyQueued();

    std::function<void()> m_onUnlocked;
    bool m_checking = false;
    bool m_unlocked = false;
    QList<int> m_queued;
    // After a wrong code the full dots stay for a moment; the next key starts a new code.
    std::unique_ptr<ClockTimer> m_wipe;
    std::unique_ptr<ClockTimer> m_close;
};
