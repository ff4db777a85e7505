#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class QvSvg;

// One icon button of the phone editor's title bar: a box 46 high with insets of 5 left and
// right and 12 above and below around the icon, tinted with the bar's content colour. A
// ".svg" icon is fitted into the inset box; any other is drawn at its own size, centred (and
// scaled down only when it would not fit). A tap runs the action.
class EditorPageTitleIcon final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 46;
    static constexpr int kSideInset = 5;
    static constexpr int kVerticalInset = 12;

    EditorPageTitleIcon(const QString &icon, int width, const QColor &colour,
                        std::function<void()> onTap, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    QvSvg *picture() const { return m_picture; }
    QRect iconBox() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_icon;
    QvSvg *m_picture;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};
