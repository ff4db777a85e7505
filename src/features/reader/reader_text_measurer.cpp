#include "features/reader/reader_text_measurer.h"

#include <limits>

int ReaderTextMeasurer::paragraphLineStarts(QStringView paragraph, qreal width,
                                            std::vector<int> &starts)
{
    const int lines = paragraphLines(paragraph, width, std::numeric_limits<int>::max() - 1);
    for (int i = 0; i < lines; ++i)
        starts.push_back(int(paragraph.size() * i / lines));
    return lines;
}
