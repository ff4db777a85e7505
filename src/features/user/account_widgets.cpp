#include "features/user/account_widgets.h"

#include "widgets/qv_page.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_title_bar/qv_title_bar.h"

#include <QScrollArea>
#include <QVBoxLayout>

QvText *AccountWidgets::pillButton(const QString &text, const QColor &colour, bool bold,
                                   std::function<void()> onTap)
{
    auto *button = new QvText(text);
    button->setFontSize(16);
    if (bold)
        button->setFontWeight(QFont::Bold);
    button->setColor(Qt::white);
    button->setTextAlign(Qt::AlignCenter);
    button->setBoxHeight(pillHeight);
    button->setBoxRadius(pillHeight / 2.0);
    button->setBoxBackground(colour);
    button->setBoxAlignment(Qt::AlignCenter);
    button->setCursor(Qt::PointingHandCursor);
    button->setOnTap(std::move(onTap));
    return button;
}

QvText *AccountWidgets::dangerPillButton(const QString &text, std::function<void()> onTap)
{
    QvText *button = pillButton(text, QColor(), true, std::move(onTap));
    const auto paint = [button] {
        button->setBoxBackground(QvThemeUtils::getColors(button).danger);
    };
    QvThemeUtils::appTheme().watch(button, paint);
    paint();
    return button;
}

QvText *AccountWidgets::signedOutText()
{
    auto *text = new QvText(QStringLiteral("未登录"));
    text->setFontSize(14);
    text->setColorRole(&QvBaseTheme::text99);
    text->setTextAlign(Qt::AlignCenter);
    return text;
}

QWidget *AccountWidgets::page(QWidget *self, const QString &title, QWidget *body)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    QvTitleBarOptions bar;
    bar.title = title;
    bar.showBack = true;
    auto *page = new QvPage(scroll, {.topBar = new QvTitleBar(bar)});
    auto *layout = new QVBoxLayout(self);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(page);
    return page;
}
