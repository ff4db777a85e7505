#include "core/utils/clipboard_utils.h"

#include <QClipboard>
#include <QGuiApplication>

void ClipboardUtils::copy(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}
