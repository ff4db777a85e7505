#pragma once

#include <QPixmap>
#include <QWidget>

// The picture's background: a colour, or a picture repeated down the area, each copy as wide
// as the area and one window height high, the last one cut to what is left. It is drawn from
// the area's current height, so it always matches the picture, also after a width change.
class SharePictureArea final : public QWidget
{
    Q_OBJECT
public:
    explicit SharePictureArea(QWidget *parent = nullptr);

    // A decimal ARGB value is a colour; any other value is a picture path.
    void setBackground(const QString &value);
    // The height of one copy of the picture: the window's height.
    void setTileHeight(int height);
    int tileHeight() const { return m_tileHeight; }
    // The copies a height needs: whole ones and the height of the cut last one (0 for none).
    static std::pair<int, int> tiles(int height, int tileHeight);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    QPixmap m_picture;
    int m_tileHeight = 0;
};
