#pragma once

#include "core/enums/login_type.h"

#include <QWidget>

class QvImage;
class QvItem;
class QStackedLayout;

// "用户信息" of the phone layout: the avatar, the nickname, the sign-in methods with their
// binding, the id, the registration date, account deletion and sign-out; "未登录" while signed
// out. It redraws whenever the current user changes.
class UserPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int headerHeight = 130;
    static constexpr int avatarSize = 66;

    explicit UserPage(QWidget *parent = nullptr);

    // Pushes the page.
    static void start();

    // The row named label (a sign-in method, "昵称", "用户ID", ...); null while signed out.
    QvItem *row(const QString &label) const;
    QvImage *avatar() const { return m_avatar; }
    QWidget *exitButton() const { return m_exit; }

private:
    void build();
    QWidget *buildRows();
    QWidget *buildHeader();
    QvItem *methodRow(const QString &label, LoginType type);

    QStackedLayout *m_stack;
    QWidget *m_content = nullptr;
    QvImage *m_avatar = nullptr;
    QWidget *m_exit = nullptr;
};
