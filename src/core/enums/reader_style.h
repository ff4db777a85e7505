#pragma once

#include "core/enums/enum_table.h"

#include <QString>
#include <array>
#include <optional>

// The reader's colour style.
enum class ReaderStyle { editor, white, eye, pink, parchment };

template <> struct EnumInfo<ReaderStyle>
{
    static constexpr std::array<EnumEntry<ReaderStyle>, 5> entries{{
        {ReaderStyle::editor, u"editor", u"编辑器"},
        {ReaderStyle::white, u"white", u"纯白"},
        {ReaderStyle::eye, u"eye", u"护眼"},
        {ReaderStyle::pink, u"pink", u"粉色"},
        {ReaderStyle::parchment, u"parchment", u"羊皮纸"},
    }};
};

class ReaderStyleUtils
{
public:
    // The style's own background: decimal digits are an ARGB colour, any other text is a picture
    // path; "" for `editor`, which has no background of its own.
    static QString background(ReaderStyle style)
    {
        switch (style) {
        case ReaderStyle::editor:
            return {};
        case ReaderStyle::white:
            return QStringLiteral("4294769916");
        case ReaderStyle::eye:
            return QStringLiteral("4291946704");
        case ReaderStyle::pink:
            return QStringLiteral("4294630623");
        case ReaderStyle::parchment:
            return QStringLiteral("assets/papers/羊皮纸.png");
        }
        return {};
    }

    // The style's text colour as ARGB; nothing for `editor`, whose text takes the editor's font
    // colour.
    static std::optional<quint32> textColor(ReaderStyle style)
    {
        switch (style) {
        case ReaderStyle::editor:
            return std::nullopt;
        case ReaderStyle::white:
            return 0xFF222222u;
        case ReaderStyle::eye:
            return 0xFF203010u;
        case ReaderStyle::pink:
            return 0xFF703040u;
        case ReaderStyle::parchment:
            return 0xFF302010u;
        }
        return std::nullopt;
    }
};
