#pragma once

#include "core/utils/words_bean.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <optional>

// Small text tests and the word counter that every stored and shown count comes from.
class StringUtils
{
public:
    // Texts longer than this many UTF-16 code units are counted on the worker pool, so that
    // saving a long chapter never blocks the UI loop.
    static constexpr qsizetype kWorkerThreshold = 6000;

    // Counts at once up to kWorkerThreshold units, on the worker pool above it (the pool must
    // be started); both paths give _countWords' result.
    static QCoro::Task<WordsBean> countWords(QString text);
    // The synchronous counter: pure, linear, safe on any thread.
    static WordsBean _countWords(const QString &text);

    // True for no value or the empty text; any value that is not a text is not empty.
    static bool isEmpty(const QString &value) { return value.isEmpty(); }
    static bool isEmpty(const std::optional<QString> &value) { return !value || value->isEmpty(); }
    static bool isEmpty(const QVariant &value);
    static bool isNotEmpty(const QString &value) { return !isEmpty(value); }
    static bool isNotEmpty(const std::optional<QString> &value) { return !isEmpty(value); }
    static bool isNotEmpty(const QVariant &value) { return !isEmpty(value); }

    // Whether any code unit of s is an ASCII letter / an ASCII digit / one of , . ? ! ; ， 。 ？ ！
    // ； (callers pass one character).
    static bool isLetter(const QString &s);
    static bool isDigit(const QString &s);
    static bool isSymbol(const QString &s);

    // True when both are non-empty, before ends in a letter, digit or symbol (as above) and
    // after begins with a letter or digit: a space there separates two Western words.
    static bool isBetweenWord(const QString &before, const QString &after);

    // Exactly "1" followed by ten ASCII digits.
    static bool isPhone(const QString &s);

    // A name the writer or a sync supplied (of a book, volume, chapter, note or group, an
    // author), made ready to be drawn, alone or in a line with other text: one isolated run
    // (U+2068 FIRST STRONG ISOLATE ... U+2069 POP DIRECTIONAL ISOLATE), so that a right-to-left
    // override or mark inside it orders only the name and never the text around it, nor the
    // direction of the line. A pop in the name that would end the run early is left out, and
    // the isolates the name opens are closed before the run ends. A name without any
    // right-to-left character, Arabic digit or directional control cannot reorder anything:
    // it comes back as it is, so the common name is drawn exactly as stored. For drawing
    // only: stored values and edit fields keep the name as it is.
    static QString isolated(QStringView name);

    // Per-unit classes behind the tests above, for callers that walk a text themselves.
    static constexpr bool isChineseUnit(char16_t c)
    {
        return (c >= 0x4E00 && c <= 0x9FA5) || (c >= 0x3400 && c <= 0x4DBF);
    }
    static constexpr bool isLetterUnit(char16_t c)
    {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    }
    static constexpr bool isDigitUnit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static constexpr bool isSymbolUnit(char16_t c)
    {
        switch (c) {
        case u',':
        case u'.':
        case u'?':
        case u'!':
        case u';':
        case u'，':
        case u'。':
        case u'？':
        case u'！':
        case u'；':
            return true;
        default:
            return false;
        }
    }
};
