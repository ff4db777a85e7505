#pragma once

#include "core/database/tb_group/group.h"
#include "features/home/covers/cover_base.h"
#include "features/home/covers/cover_painter.h"
#include "features/home/covers/cover_source.h"

// A group's cover, the size of a book cover: a grey-blue tile with up to four mini covers in two
// columns, the spine shadow, the hover counts and the more button.
class GroupCover : public CoverBase
{
    Q_OBJECT
public:
    static constexpr QRgb kTileColour = 0xFFDDE2EB;

    GroupCover(Group group, qreal scale, bool showMore, bool hoverCounts,
               QWidget *parent = nullptr);

    void setGroup(const Group &group);
    const Group &group() const { return m_group; }
    bool isOnMore(QPointF pos) const override;
    // The rectangles of the mini covers drawn (at most four), in widget coordinates.
    QList<QRectF> miniCoverRects() const;

    void setScale(qreal scale) override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void resolveCovers();

    Group m_group;
    qreal m_scale;
    bool m_showMore;
    // The mini covers' sources, decided when the group changes.
    QList<CoverSource> m_sources;
    CoverPainter::ComposedCache m_layers;
};
