#pragma once

class QWidget;

// The look of an item being dragged in a reorderable list (the sort page, the editor's tab
// popup): raised on a surface of elevation 3 with the shadow colour 0x60000000, the shadow
// growing in over 200 ms as the drag starts.
class SortUtils final
{
public:
    SortUtils() = delete;

    static constexpr int kElevation = 3;
    static constexpr unsigned kShadowColor = 0x60000000;
    static constexpr int kAnimationMs = 200;

    // Decorates the dragged item (its drag proxy); undecorate() when the drop ends.
    static void defaultProxyDecorator(QWidget *item);
    static void undecorate(QWidget *item);
};
