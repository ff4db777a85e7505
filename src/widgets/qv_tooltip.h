#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class ClockTimer;
class QWidget;

// The application's own tooltip for a control: when the pointer rests on the anchor, its text
// shows (white, 12 x the desktop size factor) on black at 70 % opacity with corner radius 5,
// centred under the anchor 21 below its middle, inside the anchor's window. It replaces Qt's
// pale tooltip box, which does not follow the palette. It hides when the pointer leaves or
// presses. Owned by the anchor.
//
// With a delay it shows once the pointer has rested that long on the anchor (each move starts
// the wait again), timed by the application clock; without one, when Qt reports the rest after
// its own wake-up delay.
class QvTooltip final : public QObject
{
    Q_OBJECT
public:
    static constexpr qreal kFontSize = 12;
    static constexpr int kVerticalOffset = 21;
    static constexpr qreal kRadius = 5;
    static constexpr qreal kOpacity = 0.7;

    QvTooltip(QWidget *anchor, const QString &text, std::optional<int> delayMs = std::nullopt);
    ~QvTooltip() override;

    // The tooltip of anchor, when it has one.
    static QvTooltip *of(const QWidget *anchor);

    QString text() const { return m_text; }
    // The shown bubble (nullptr while hidden), a child of the anchor's window.
    QWidget *bubble() const;

    void show();
    void hide();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restartWait();

    QWidget *m_anchor;
    QString m_text;
    std::optional<int> m_delayMs;
    std::unique_ptr<ClockTimer> m_wait;
    QPointer<QWidget> m_bubble;
};
