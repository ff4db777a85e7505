#pragma once

#include <QtGlobal>

// The word counter's result. Stored counts derive from it: words only ("wordsNumText") is
// `words`, words and symbols ("wordsNumAll") is `words + symbols`; spaces and line breaks are
// in neither.
struct WordsBean
{
    // U+0020 and U+3000.
    qint64 spaces = 0;
    // Every code unit not counted elsewhere: punctuation, tabs, other scripts, each half of a
    // surrogate pair.
    qint64 symbols = 0;
    // Chinese characters plus runs of ASCII letters and digits (a run counts once).
    qint64 words = 0;
    // "\r" and "\n", each on its own ("\r\n" counts 2).
    qint64 newlines = 0;

    // The count every display and sum shows: `words` when "isOnlyTextMode" is on, else
    // `words + symbols`. Reads a setting, so call it on the UI thread.
    qint64 getWordsNumBySetting() const;

    friend bool operator==(const WordsBean &, const WordsBean &) = default;
};
