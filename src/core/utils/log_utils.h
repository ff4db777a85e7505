#pragma once

// A stopwatch on the debug console for the editor's smart-layout step. Nothing goes to the
// error log.
class LogUtils
{
public:
    // Prints "智能排版 start" and records the current time.
    static void startTime();
    // Prints "智能排版 end: <ms> ms" and forgets the start, or "智能排版 end: 未找到开始时间"
    // without a recorded start.
    static void endTime();
};
