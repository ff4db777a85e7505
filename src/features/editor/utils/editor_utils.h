#pragma once

#include "widgets/qv_text_field/qv_text_field.h"

#include <QString>
#include <optional>

// The editor's input rules: what an edit inserted, inserting with a collapsed caret, the
// paired-mark rule and the paragraph-start test, and the formatter the chapter tab's fields
// carry. Values follow the text field's model: an open composition is not part of the text.
class EditorUtils
{
public:
    EditorUtils() = delete;

    // The text an edit inserted: "" for a deletion, a caret move or while composing.
    static QString getInputValue(const QvTextEditingValue &oldValue,
                                 const QvTextEditingValue &newValue);
    // text replaces the selection (an invalid selection means the end of the text); the caret
    // collapses after it, moved by selectionOffset.
    static QvTextEditingValue buildNewValue(const QvTextEditingValue &value, const QString &text,
                                            int selectionOffset = 0);
    // With the pair rule on and text one opening mark (or, typed, the closing ” or ’): the
    // whole pair replaces the selection with the caret between. None otherwise.
    static std::optional<QvTextEditingValue>
    checkTwinSymbol(const QString &text, const QvTextEditingValue &value, bool isTyped);
    // The pair whose opening mark text is (or, typed, whose closing mark is ” or ’), with the
    // pair rule on; none otherwise.
    static std::optional<QString> twinPairOf(const QString &text, bool isTyped);
    // The caret stands at a paragraph start and "isForceFullSpace" is on.
    static bool needToFullSpace(const QvTextEditingValue &value);
    // What Enter inserts in the body by the paragraph settings.
    static QString paragraphSeparator();
    // The rule of one field: the body's Enter and space rules, the pair rule, line breaks.
    static QvTextEditingValue formatInput(bool isTitle, const QvTextEditingValue &oldValue,
                                          const QvTextEditingValue &newValue);
    // One formatter for the title or the body.
    static QList<QvInputFormatter> getTextInputFormatters(bool isTitle);
};
