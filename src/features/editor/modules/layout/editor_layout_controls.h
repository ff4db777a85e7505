#pragma once

#include "core/enums/layout_title_align.h"

#include <functional>

class QWidget;
class QvItemSlider;

// The controls both layout panels share: one choice, one range, one default and one handler
// each, so the desktop card and the phone sheet can never disagree.
namespace EditorLayoutControls {
// The four title alignments, the current one selected; a choice stores it.
QWidget *titleAlign(QWidget *parent);
// 0 to 50 in 50 steps with their defaults (8, 18, 4); a move stores the value cut to an integer.
QvItemSlider *fontSpacing(QWidget *parent);
QvItemSlider *rowSpacing(QWidget *parent);
QvItemSlider *horizontalPadding(QWidget *parent);
// 0 to 0.8 in 80 steps, default 0.25, labelled "25%"; afterStore runs after each stored move.
QvItemSlider *bottomSpace(QWidget *parent, std::function<void()> afterStore = {});
// All five, as both panels lay them out; afterBottomStore as for bottomSpace.
struct Controls
{
    QWidget *titleAlign;
    QvItemSlider *fontSpacing;
    QvItemSlider *rowSpacing;
    QvItemSlider *horizontalPadding;
    QvItemSlider *bottomSpace;
};
Controls create(std::function<void()> afterBottomStore = {});
// Keeps the sliders at the stored values (a reset or the other panel may change them).
void follow(QWidget *owner, const Controls &controls);
} // namespace EditorLayoutControls
