#pragma once

#include "widgets/qv_text.h"

#include <functional>

// The small "复制" button of a row: a fully rounded outline; a tap runs the action.
class QvItemButton final : public QvText
{
    Q_OBJECT
public:
    explicit QvItemButton(std::function<void()> onTap, QWidget *parent = nullptr);
};
