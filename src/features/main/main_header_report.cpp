#include "features/main/main_header_report.h"

#include "features/main/main_header.h"
#include "features/main/main_header_lead.h"
#include "features/start/ui_report.h"
#include "widgets/qv_text.h"
#include "widgets/qv_title_bar/qv_windows_control_bar.h"

#include <algorithm>

namespace {
struct Part
{
    QString name;
    QRect at;
};

QString describe(const Part &part)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(part.name)
        .arg(part.at.x())
        .arg(part.at.y())
        .arg(part.at.width())
        .arg(part.at.height());
}
} // namespace

void MainHeaderReport::report(const MainHeader *header)
{
    if (!UiReport::enabled() || !header)
        return;
    QList<Part> parts;
    const QWidget *row = header->lead()->parentWidget();
    for (const QWidget *child : row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden())
            continue;
        const QRect at(child->mapTo(header, QPoint(0, 0)), child->size());
        if (const auto *bar = qobject_cast<const QvWindowsControlBar *>(child)) {
            // Each window button counts on its own.
            for (const QWidget *button : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (!button->isHidden())
                    parts.append({QStringLiteral("window-button"),
                                  QRect(button->mapTo(header, QPoint(0, 0)), button->size())});
            }
            continue;
        }
        QString name = QString::fromLatin1(child->metaObject()->className());
        if (child == header->lead()) {
            name = QStringLiteral("lead");
            // The title is one line, however narrow: its height tells.
            const QvText *title = header->lead()->titleText();
            parts.append({QStringLiteral("title"),
                          QRect(title->mapTo(header, QPoint(0, 0)), title->size())});
        }
        parts.append({name, at});
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part &a, const Part &b) { return a.at.x() < b.at.x(); });
    QStringList described;
    for (const Part &part : parts)
        described << describe(part);
    UiReport::line(QStringLiteral("header laid out at %1: %2")
                       .arg(header->width())
                       .arg(described.join(QStringLiteral("; "))));
}
