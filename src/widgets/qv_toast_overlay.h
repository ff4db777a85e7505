#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class ClockTimer;

// The toast layer of the window: one short message at a time, laid over every page and dialog,
// never taking a click or a key (transparent for mouse events, no focus).
class QvToastOverlay final : public QWidget
{
    Q_OBJECT
public:
    explicit QvToastOverlay(QWidget *window);
    ~QvToastOverlay() override;

    // Replaces the toast on screen at once; it disappears after durationMs on the app clock.
    void showToast(const QString &text, int durationMs);
    void clearToast();

    QString currentText() const { return m_text; }
    bool isShowing() const { return !m_text.isEmpty(); }
    // The black box of the toast in this widget's coordinates (empty when none is shown).
    QRect toastRect() const;

    static constexpr int bottomOffset = 120;

Q_SIGNALS:
    void toastChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitToWindow();
    QString m_text;
    std::unique_ptr<ClockTimer> m_timer;
};
