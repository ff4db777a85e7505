#include "core/utils/screenshot_plan.h"

#include <cmath>

std::optional<ScreenshotPlan> ScreenshotPlan::make(double width, double height, double ratio)
{
    if (width <= 0 || height <= 0 || ratio <= 0)
        return std::nullopt;
    ScreenshotPlan plan;
    plan.ratio = ratio;
    if (height > kSliceLimit)
        plan.ratio = std::floor(ratio * kSliceLimit / height * 100) / 100;
    if (plan.ratio < kMinRatio)
        return std::nullopt;
    plan.count = int(std::ceil(height * plan.ratio / kSliceLimit));
    plan.sliceHeight = int(std::floor(height / plan.count));
    plan.lastSliceHeight = int(std::ceil(height)) - plan.sliceHeight * (plan.count - 1);
    return plan;
}

QString ScreenshotPlan::diagnosticLine(double width, double height, const ScreenshotPlan &plan)
{
    // One number format throughout: the shortest form that reads back exactly.
    auto number = [](double v) { return QString::number(v, 'g', 15); };
    return QStringLiteral("boundary width: ") + number(width) + QStringLiteral(", height: ") +
           number(height) + QStringLiteral(", devicePixelRatio: ") + number(plan.ratio) +
           QStringLiteral(", pageCount：") + QString::number(plan.count) +
           QStringLiteral(", pageHeight: ") + QString::number(plan.sliceHeight);
}
