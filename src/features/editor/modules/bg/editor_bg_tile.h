#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// A square picture tile of the background sheets, with an optional caption under it and an
// optional blue ring (the current choice). A tap calls the action.
class EditorBgTile final : public QWidget
{
    Q_OBJECT
public:
    EditorBgTile(const QString &picture, const QString &caption, std::function<void()> onTap,
                 QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    const QString &picture() const { return m_path; }
    const QString &caption() const { return m_caption; }

    static constexpr int tileSize = 72;
    static constexpr QRgb selectedBorder = 0xFF2196F3;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_path;
    QString m_caption;
    QImage m_image;
    std::function<void()> m_onTap;
    bool m_selected = false;
};
