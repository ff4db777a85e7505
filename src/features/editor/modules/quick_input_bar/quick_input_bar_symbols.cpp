#include "features/editor/modules/quick_input_bar/quick_input_bar_utils.h"

const QStringList &QuickInputBarUtils::symbols()
{
    // Written as code points: several marks look alike in their half- and full-width forms.
    static const QStringList list{
        QStringLiteral("\uFF0C"),
        QStringLiteral("\u3002"),
        QStringLiteral("\uFF1F"),
        QStringLiteral("\uFF01"),
        QStringLiteral("\uFF1A"),
        QStringLiteral("\u201C"),
        QStringLiteral("\u201D"),
        QStringLiteral("\u3001"),
        QStringLiteral("\uFF1B"),
        QStringLiteral("\u2026\u2026"),
        QStringLiteral("\u2014\u2014"),
        QStringLiteral("\uFF5E"),
        QStringLiteral("\uFF08"),
        QStringLiteral("\uFF09"),
        QStringLiteral("\u300A"),
        QStringLiteral("\u300B"),
        QStringLiteral("\u2018"),
        QStringLiteral("\u2019"),
        QStringLiteral("@"),
        QStringLiteral("#"),
        QStringLiteral("\u00A5"),
        QStringLiteral("$"),
        QStringLiteral("%"),
        QStringLiteral("&"),
        QStringLiteral("*"),
        QStringLiteral("\uFF5B"),
        QStringLiteral("\uFF5D"),
        QStringLiteral("\u3010"),
        QStringLiteral("\u3011"),
        QStringLiteral("\uFF3B"),
        QStringLiteral("\uFF3D"),
        QStringLiteral("\u300C"),
        QStringLiteral("\u300D"),
    };
    return list;
}
