#pragma once

#include <QWidget>
#include <functional>

class QvImage;
class QvText;
class QStackedLayout;

// The account page of the desktop main window: the signed-in writer's rows (avatar, nickname,
// id, registration date, bound methods, account deletion, sign-out) or "未登录". It keeps no
// state of its own and redraws whenever the current user changes.
class UserPageDesktop final : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 54;
    static constexpr qreal labelWidth = 130;
    static constexpr qreal avatarSize = 40;

    explicit UserPageDesktop(QWidget *parent = nullptr);

    // The rows' widgets by label, for the tests; null while signed out.
    QWidget *row(const QString &label) const;
    QvImage *avatar() const { return m_avatar; }

    static QWidget *buildItem(const QString &label, const QString &value, QWidget *child);
    static QWidget *buildButton(const QString &text, std::function<void()> onTap);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    QWidget *buildRows();

    QStackedLayout *m_stack;
    QWidget *m_content = nullptr;
    QvImage *m_avatar = nullptr;
};
