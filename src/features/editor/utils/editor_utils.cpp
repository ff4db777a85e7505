#include "features/editor/utils/editor_utils.h"

#include "core/setting/paragraph_line.h"
#include "core/setting/setting_utils.h"
#include "features/editor/modules/quick_input_bar/quick_input_bar_utils.h"

namespace {
constexpr QChar fullSpace = u'\u3000';
const QString twoFullSpaces = QStringLiteral("\u3000\u3000");
} // namespace

QString EditorUtils::getInputValue(const QvTextEditingValue &oldValue,
                                   const QvTextEditingValue &newValue)
{
    if (newValue.composing)
        return {};
    // The composition never stands in the text, so a commit starts at the old caret.
    const int start =
        oldValue.selection.isValid() ? oldValue.selection.start() : int(oldValue.text.size());
    const int end =
        newValue.selection.isValid() ? newValue.selection.end() : int(newValue.text.size());
    if (start < end && end <= newValue.text.size())
        return newValue.text.mid(start, end - start);
    return {};
}

QvTextEditingValue EditorUtils::buildNewValue(const QvTextEditingValue &value, const QString &text,
                                              int selectionOffset)
{
    const int length = int(value.text.size());
    const int start =
        value.selection.isValid() ? qBound(0, value.selection.start(), length) : length;
    const int end =
        value.selection.isValid() ? qBound(start, value.selection.end(), length) : length;
    QvTextEditingValue result;
    result.text = value.text;
    result.text.replace(start, end - start, text);
    const int caret =
        qBound(0, start + int(text.size()) + selectionOffset, int(result.text.size()));
    result.selection = QvTextSelection::collapsed(caret);
    result.composing = false;
    return result;
}

std::optional<QString> EditorUtils::twinPairOf(const QString &text, bool isTyped)
{
    if (!SettingUtils::isTwinSymbol().getValue() || text.size() != 1)
        return std::nullopt;
    for (const QString &pair : QuickInputBarUtils::twinSymbols()) {
        const bool curly = pair == u"\u201C\u201D" || pair == u"\u2018\u2019";
        if (text[0] == pair[0] || (isTyped && curly && text[0] == pair[1]))
            return pair;
    }
    return std::nullopt;
}

std::optional<QvTextEditingValue>
EditorUtils::checkTwinSymbol(const QString &text, const QvTextEditingValue &value, bool isTyped)
{
    const std::optional<QString> pair = twinPairOf(text, isTyped);
    if (!pair)
        return std::nullopt;
    QvTextEditingValue base = value;
    base.composing = false;
    return buildNewValue(base, *pair, -1);
}

bool EditorUtils::needToFullSpace(const QvTextEditingValue &value)
{
    if (!SettingUtils::isForceFullSpace().getValue())
        return false;
    const QString &t = value.text;
    const int s = value.selection.isValid() ? value.selection.start() : int(t.size());
    if (s == 0)
        return true;
    if (s > t.size())
        return false;
    if (s == 1 && t[0] == fullSpace)
        return true;
    if (t[s - 1] == u'\n')
        return true;
    return s >= 2 && t[s - 2] == u'\n' && t[s - 1] == fullSpace;
}

QString EditorUtils::paragraphSeparator()
{
    QString separator;
    switch (ParagraphLine::setting().getValue()) {
    case ParagraphLineType::one:
        separator = QStringLiteral("\n\n");
        break;
    case ParagraphLineType::oneAndIndent:
        separator = QStringLiteral("\n\u3000\u3000\n");
        break;
    case ParagraphLineType::zero:
    case ParagraphLineType::not_:
        separator = QStringLiteral("\n");
        break;
    }
    if (SettingUtils::paragraphIndent().getValue() == u"two")
        separator += twoFullSpaces;
    return separator;
}

QvTextEditingValue EditorUtils::formatInput(bool isTitle, const QvTextEditingValue &oldValue,
                                            const QvTextEditingValue &newValue)
{
    const QString input = getInputValue(oldValue, newValue);
    if (input.isEmpty())
        return newValue;
    QvTextEditingValue result = newValue;
    if (!isTitle && input == u"\n") {
        const QString separator = paragraphSeparator();
        if (separator != input)
            result = buildNewValue(oldValue, separator);
    } else if (!isTitle && input == u" " && needToFullSpace(oldValue)) {
        result = buildNewValue(oldValue, QString(fullSpace));
    } else if (auto twin = checkTwinSymbol(input, oldValue, true)) {
        result = std::move(*twin);
    }
    if (input.contains(u'\r')) {
        QString cleaned = input;
        cleaned.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QStringLiteral("\n\r"), QStringLiteral("\n"))
            .replace(u'\r', u'\n');
        result = buildNewValue(oldValue, cleaned);
    }
    return result;
}

QList<QvInputFormatter> EditorUtils::getTextInputFormatters(bool isTitle)
{
    return {[isTitle](const QvTextEditingValue &oldValue, const QvTextEditingValue &newValue) {
        return formatInput(isTitle, oldValue, newValue);
    }};
}
