#include "core/utils/string_utils.h"

#include "core/utils/worker_manger_utils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Classes of the ASCII units; everything above 0x7F is decided by ranges in the loop.
enum : std::uint8_t { kSymbol = 0, kAlnum = 1, kNewline = 2, kSpace = 3 };

constexpr std::array<std::uint8_t, 128> makeAsciiClasses()
{
    std::array<std::uint8_t, 128> classes{};
    for (char16_t c = 0; c < 128; ++c) {
        if (StringUtils::isLetterUnit(c) || StringUtils::isDigitUnit(c))
            classes[c] = kAlnum;
        else if (c == u'\r' || c == u'\n')
            classes[c] = kNewline;
        else if (c == u' ')
            classes[c] = kSpace;
        else
            classes[c] = kSymbol;
    }
    return classes;
}

constexpr std::array<std::uint8_t, 128> kAsciiClasses = makeAsciiClasses();

template <typename Test> bool anyUnit(const QString &s, Test test)
{
    for (const QChar ch : s) {
        if (test(ch.unicode()))
            return true;
    }
    return false;
}

} // namespace

QCoro::Task<WordsBean> StringUtils::countWords(QString text)
{
    if (text.size() <= kWorkerThreshold)
        co_return _countWords(text);
    // Named, not a temporary operand of co_await: GCC 12 may destroy such temporaries twice.
    auto count = [text = std::move(text)] {
        return _countWords(text);
    };
    QCoro::Task<WordsBean> counting = WorkerMangerUtils::execute(std::move(count));
    co_return co_await std::move(counting);
}

#if defined(__SSE2__)
namespace {

// Eight units at a time: each class is a lane mask, counted by subtracting it (-1 per unit) from
// a 16-bit counter per lane. The letters and digits also go to a bit mask, whose falling edges
// are the ends of runs.
struct SimdCounts
{
    qint64 chinese = 0;
    qint64 ideographicSpaces = 0;
    qint64 newlines = 0;
    qint64 spaces = 0;
    qint64 alnum = 0;
    qint64 runEnds = 0;
    bool lastAlnum = false; // the unit before the first one left to the scalar loop
};

inline __m128i inRange(__m128i v, char16_t low, char16_t high)
{
    const __m128i offset = _mm_sub_epi16(v, _mm_set1_epi16(short(low)));
    return _mm_cmpeq_epi16(_mm_subs_epu16(offset, _mm_set1_epi16(short(high - low))),
                           _mm_setzero_si128());
}

// Lanes of at most kBlocksPerFlush each: added in pairs as signed 16-bit values, then the four
// sums.
inline qint64 laneSum(__m128i counters)
{
    alignas(16) qint32 parts[4];
    _mm_store_si128(reinterpret_cast<__m128i *>(parts),
                    _mm_madd_epi16(counters, _mm_set1_epi16(1)));
    return qint64(parts[0]) + parts[1] + parts[2] + parts[3];
}

SimdCounts countBlocks(const char16_t *units, qsizetype blocks)
{
    constexpr qsizetype kBlocksPerFlush = 0x7FFF;
    SimdCounts counts;
    unsigned carry = 0;
    for (qsizetype done = 0; done < blocks;) {
        const qsizetype stop = std::min(blocks, done + kBlocksPerFlush);
        __m128i chinese = _mm_setzero_si128();
        __m128i ideographic = _mm_setzero_si128();
        __m128i newlines = _mm_setzero_si128();
        __m128i spaces = _mm_setzero_si128();
        __m128i alnum = _mm_setzero_si128();
        for (; done < stop; ++done) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + done * 8));
            chinese = _mm_sub_epi16(
                chinese, _mm_or_si128(inRange(v, 0x4E00, 0x9FA5), inRange(v, 0x3400, 0x4DBF)));
            ideographic = _mm_sub_epi16(ideographic, _mm_cmpeq_epi16(v, _mm_set1_epi16(0x3000)));
            newlines =
                _mm_sub_epi16(newlines, _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(u'\n')),
                                                     _mm_cmpeq_epi16(v, _mm_set1_epi16(u'\r'))));
            spaces = _mm_sub_epi16(spaces, _mm_cmpeq_epi16(v, _mm_set1_epi16(u' ')));
            // Setting bit 0x20 folds upper case onto lower case and maps nothing else there.
            const __m128i isAlnum = _mm_or_si128(
                inRange(v, u'0', u'9'), inRange(_mm_or_si128(v, _mm_set1_epi16(0x20)), u'a', u'z'));
            alnum = _mm_sub_epi16(alnum, isAlnum);
            const unsigned bits =
                unsigned(_mm_movemask_epi8(_mm_packs_epi16(isAlnum, _mm_setzero_si128())));
            if (bits | carry) {
                // A unit ends a run when the next one is not a letter or a digit.
                const unsigned before = ((bits << 1) | carry) & 0xFFu;
                counts.runEnds += std::popcount(before & ~bits);
                carry = bits >> 7;
            }
        }
        counts.chinese += laneSum(chinese);
        counts.ideographicSpaces += laneSum(ideographic);
        counts.newlines += laneSum(newlines);
        counts.spaces += laneSum(spaces);
        counts.alnum += laneSum(alnum);
    }
    counts.lastAlnum = carry != 0;
    return counts;
}

} // namespace
#endif

// A run of ASCII letters and digits counts once, at its last unit: that is, once per place
// where such a unit is followed by something else or by the end of the text. Symbols are what
// is left over. Long texts go eight units at a time (a chapter of a million characters is
// counted on every save); the rest one by one, with a table look-up or two range checks.
WordsBean StringUtils::_countWords(const QString &text)
{
    const qsizetype n = text.size();
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    qint64 counts[4] = {0, 0, 0, 0}; // indexed by the ASCII classes
    qint64 chinese = 0;
    qint64 ideographicSpaces = 0;
    qint64 runEnds = 0;
    bool previousAlnum = false;
    qsizetype i = 0;
#if defined(__SSE2__)
    const SimdCounts simd = countBlocks(units, n / 8);
    i = n / 8 * 8;
    counts[kAlnum] = simd.alnum;
    counts[kNewline] = simd.newlines;
    counts[kSpace] = simd.spaces;
    chinese = simd.chinese;
    ideographicSpaces = simd.ideographicSpaces;
    runEnds = simd.runEnds;
    previousAlnum = simd.lastAlnum;
#endif
    for (; i < n; ++i) {
        const char16_t c = units[i];
        bool alnum = false;
        if (c < 0x80) {
            const std::uint8_t cls = kAsciiClasses[c];
            ++counts[cls];
            alnum = cls == kAlnum;
        } else {
            chinese += (static_cast<unsigned>(c - 0x4E00) <= 0x9FA5u - 0x4E00u) |
                       (static_cast<unsigned>(c - 0x3400) <= 0x4DBFu - 0x3400u);
            ideographicSpaces += c == 0x3000;
        }
        runEnds += previousAlnum & !alnum;
        previousAlnum = alnum;
    }
    runEnds += previousAlnum;

    WordsBean bean;
    bean.words = chinese + runEnds;
    bean.newlines = counts[kNewline];
    bean.spaces = counts[kSpace] + ideographicSpaces;
    bean.symbols = n - chinese - counts[kAlnum] - bean.newlines - bean.spaces;
    return bean;
}

bool StringUtils::isEmpty(const QVariant &value)
{
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr)
        return true;
    if (value.typeId() == QMetaType::QString)
        return value.toString().isEmpty();
    return false;
}

bool StringUtils::isLetter(const QString &s)
{
    return anyUnit(s, isLetterUnit);
}

bool StringUtils::isDigit(const QString &s)
{
    return anyUnit(s, isDigitUnit);
}

bool StringUtils::isSymbol(const QString &s)
{
    return anyUnit(s, isSymbolUnit);
}

bool StringUtils::isBetweenWord(const QString &before, const QString &after)
{
    if (before.isEmpty() || after.isEmpty())
        return false;
    const char16_t last = before.back().unicode();
    const char16_t first = after.front().unicode();
    return (isLetterUnit(last) || isDigitUnit(last) || isSymbolUnit(last)) &&
           (isLetterUnit(first) || isDigitUnit(first));
}

bool StringUtils::isPhone(const QString &s)
{
    if (s.size() != 11 || s.front() != u'1')
        return false;
    return std::all_of(s.cbegin(), s.cend(), [](QChar ch) { return isDigitUnit(ch.unicode()); });
}

QString StringUtils::isolated(QStringView name)
{
    constexpr char16_t firstStrongIsolate = 0x2068;
    constexpr char16_t popIsolate = 0x2069;
    const auto canReorder = [](char32_t c) {
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            return false;
        }
    };
    const QList<uint> units = name.toUcs4();
    if (std::none_of(units.begin(), units.end(), canReorder))
        return name.toString();
    QString out;
    out.reserve(name.size() + 2);
    out += QChar(firstStrongIsolate);
    int open = 0; // isolates the name itself opened and has not closed yet
    for (const QChar c : name) {
        switch (c.unicode()) {
        case 0x2066: // LEFT-TO-RIGHT ISOLATE
        case 0x2067: // RIGHT-TO-LEFT ISOLATE
        case firstStrongIsolate:
            ++open;
            break;
        case popIsolate:
            if (open == 0)
                continue; // it would close our run
            --open;
            break;
        default:
            break;
        }
        out += c;
    }
    out += QString(open + 1, QChar(popIsolate));
    return out;
}
