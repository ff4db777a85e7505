#include "features/editor/modules/quick_input_bar/quick_input_bar_utils.h"

const QStringList &QuickInputBarUtils::twinSymbols()
{
    static const QStringList pairs{
        QStringLiteral("\u201C\u201D"), QStringLiteral("\"\""),
        QStringLiteral("\u2018\u2019"), QStringLiteral("''"),
        QStringLiteral("\u300A\u300B"), QStringLiteral("<>"),
        QStringLiteral("\u3008\u3009"), QStringLiteral("\uFF08\uFF09"),
        QStringLiteral("()"),           QStringLiteral("[]"),
        QStringLiteral("\uFF3B\uFF3D"), QStringLiteral("\uFF5B\uFF5D"),
        QStringLiteral("{}"),           QStringLiteral("\u300C\u300D"),
        QStringLiteral("\u3010\u3011"), QStringLiteral("\u300E\u300F"),
    };
    return pairs;
}
