#pragma once

#include "features/main/main_rail_row.h"

#include <functional>

class QvImage;
class QvSvg;

// The rail's user item: the avatar (the default one without a user or picture), the nickname
// or "未登录" in at most two lines, and a right arrow. Follows the current user.
class MainUserItem final : public MainRailRow
{
    Q_OBJECT
public:
    static inline const QString signedOutText = QStringLiteral("未登录");
    static inline const QString defaultAvatar =
        QStringLiteral("assets/images/img_avatar_default.png");

    explicit MainUserItem(std::function<void()> onTap, QWidget *parent = nullptr);

    QString nameText() const { return m_name; }
    QString avatarSource() const { return m_avatar; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override { return QSize(120, 64); }
    // The name as drawn, line by line, and the box it is drawn in.
    QStringList nameLines() const;
    QRect nameRect() const;
    // The name's font, at the application's text scale.
    QFont nameFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    QvImage *m_avatarImage;
    QvSvg *m_arrow;
    QString m_name;
    QString m_avatar;
    bool m_selected = false;
};
