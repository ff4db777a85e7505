#pragma once

#include <QWidget>

class QvText;
class QvSvg;

// The bar that asks writers without an account to sign in, above a non-empty shelf.
class HomeTipBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kQuietMs = 1'296'000'000; // 15 days
    static constexpr QRgb kBackground = 0xFFFFF2E5;
    // In the dark palette: the same orange at about a tenth over the dark page, the way the
    // light colour is that orange over white.
    static constexpr QRgb kDarkBackground = 0xFF2C2218;
    static constexpr QRgb kForeground = 0xFFFF9204;
    static inline const QString message =
        QStringLiteral("当前为单机模式，数据仅保存在设备本地，建议您登录使用哦！");

    // Shown only with nobody signed in, a shelf that is not empty, and more than 15 days since
    // the writer last closed it.
    static bool shouldShow(bool hasLogin, bool shelfEmpty, qint64 nowMs, qint64 closedAtMs);

    explicit HomeTipBar(QWidget *parent = nullptr);
    QWidget *closeButton() const { return m_close; }

    // The close icon's confirmation; "15天内不再提示" stores the time of the click.
    static void confirmClose();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_close;
};
