#include "features/editor/modules/bg/editor_bg_inner_dialog.h"

#include "features/editor/modules/bg/editor_bg_tile.h"
#include "features/editor/modules/theme/editor_theme_utils.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

EditorBgInnerDialog::EditorBgInnerDialog(QWidget *parent)
    : EditorBgSheet(QStringLiteral("内置图片"), {}, parent)
{
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setSpacing(8);
    constexpr int columns = 5;
    for (qsizetype i = 0; i < innerImages().size(); ++i) {
        const QString path = innerImages().at(i);
        grid->addWidget(new EditorBgTile(
                            path, {}, [path] { EditorThemeUtils::setEditorBg(path); }, content),
                        int(i / columns), int(i % columns));
    }
    grid->setRowStretch(int(innerImages().size() / columns) + 1, 1);
    scroll->setWidget(content);
    // The sheet's surface shows through (setWidget turns the fill on).
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    bodyLayout()->addWidget(scroll);
}

const QStringList &EditorBgInnerDialog::innerImages()
{
    static const QStringList images = [] {
        QStringList list{QStringLiteral("assets/papers/祥云_landscape.png")};
        for (int n = 1; n <= 18; ++n)
            list << QStringLiteral("assets/papers/inner/%1.png").arg(n, 2, 10, QLatin1Char('0'));
        return list;
    }();
    return images;
}

QList<EditorBgTile *> EditorBgInnerDialog::tiles() const
{
    return findChildren<EditorBgTile *>();
}
