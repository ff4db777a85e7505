#pragma once

#include <QWidget>

class MinePageLogic;
class QvContainer;
class QvImage;
class QvText;

// The top block of the mine page: the two background pictures (the upper one in the title-bar
// colour), the status strip, the user row and the card of the library's counts. Follows the
// signed-in user and the three counts.
class MinePageHeader final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAvatarSize = 56;
    static inline const QString kDefaultAvatar =
        QStringLiteral("assets/images/img_avatar_default.png");

    explicit MinePageHeader(MinePageLogic *logic, QWidget *parent = nullptr);

    QvContainer *userRow() const { return m_userRow; }
    QvImage *avatar() const { return m_avatar; }
    QvText *nickName() const { return m_name; }
    QvContainer *countsRow() const { return m_countsRow; }
    // The numbers shown, in their order: books, chapters, words.
    QStringList countTexts() const;
    QStringList countLabels() const;
    QvImage *upperBackground() const { return m_bgUpper; }
    QvImage *lowerBackground() const { return m_bgLower; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildUserRow();
    QWidget *buildCounts();
    void showUser();
    void showCounts();

    MinePageLogic *m_logic;
    QvImage *m_bgLower;
    QvImage *m_bgUpper;
    QvContainer *m_userRow = nullptr;
    QvImage *m_avatar = nullptr;
    QvText *m_name = nullptr;
    QvContainer *m_countsRow = nullptr;
    QList<QvText *> m_numbers;
    QList<QvText *> m_labels;
};
