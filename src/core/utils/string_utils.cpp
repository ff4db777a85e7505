#include "core/utils/string_utils.h"

#include "core/utils/worker_manger_utils.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

// One pass, one table look-up or two range checks per unit. A run of ASCII letters and digits
// counts once, at its last unit: that is, once per place where such a unit is followed by
// something else or by the end of the text. Symbols are what is left over.
WordsBean StringUtils::_countWords(const QString &text)
{
    const qsizetype n = text.size();
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    qint64 counts[4] = {0, 0, 0, 0}; // indexed by the ASCII classes
    qint64 chinese = 0;
    qint64 ideographicSpaces = 0;
    qint64 runEnds = 0;
    bool previousAlnum = false;
    for (qsizetype i = 0; i < n; ++i) {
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
