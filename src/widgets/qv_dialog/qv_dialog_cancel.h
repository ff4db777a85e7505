#pragma once

#include "widgets/qv_text.h"

#include <functional>

// The footer button of sheets: "取消", 14, bold, centred in a box 46 high; a tap runs the action.
class QvDialogCancel final : public QvText
{
    Q_OBJECT
public:
    explicit QvDialogCancel(std::function<void()> onTap, QWidget *parent = nullptr);
};
