#pragma once

#include "widgets/qv_window_drag.h"

#include <QWidget>

class GridShelfItem;

// The strip at a group's left edge: a dragged item entering it takes the group's place in the
// order (a book too, instead of going into the group). It sets no target.
class GridLeftStrip final : public QWidget, public QvDropArea
{
    Q_OBJECT
public:
    static constexpr int kWidth = 10;
    static constexpr int kHeight = 140;

    explicit GridLeftStrip(GridShelfItem *group);

    bool dragEnter(const std::any &data) override;

private:
    GridShelfItem *m_group;
};
