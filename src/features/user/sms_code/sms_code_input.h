#pragma once

#include <QString>
#include <QWidget>

// The six-cell code input: one cell per digit, the next empty cell marked while it has focus.
// It takes ASCII digits only (keys, input-method commits and paste), at most six, and
// Backspace removes the last one. There is no one-time-code autofill on the desktop.
class SmsCodeInput final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int cellCount = 6;
    static constexpr int cellSize = 44;
    static constexpr int cellGap = 10;

    explicit SmsCodeInput(QWidget *parent = nullptr);

    const QString &code() const { return m_code; }
    void setCode(const QString &code);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    // After every change of the digits, with all of them.
    void changed(const QString &code);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The first ASCII digits of text, at most room of them; anything else is dropped.
    static QString digitsOf(const QString &text, qsizetype room);
    // Appends the digits of text that still fit.
    void append(const QString &text);
    void replaceWith(const QString &code);
    QRectF cellRect(int index) const;

    QString m_code;
};
