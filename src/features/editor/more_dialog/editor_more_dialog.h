#pragma once

#include "core/database/tb_article/article.h"
#include "widgets/navigator/route.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class EditorWorkspace;

// The phone-layout "more" sheet: 18 entries in the groups "常用", "工具", "外观" and "设置",
// five to a row. It takes the current tab's article when built; the entries that need one
// toast "未打开文章" without it.
class EditorMoreDialog final : public QWidget
{
    Q_OBJECT
public:
    struct Item
    {
        QString label;
        QString icon;
        std::function<void()> onTap;
    };

    explicit EditorMoreDialog(EditorWorkspace *logic, QWidget *parent = nullptr);

    QCoro::Task<RouteResult> show();

    const QList<Item> &items() const { return m_items; }
    // Runs entry number n (1-based), as a tap on its cell does.
    void tapEntry(int n);

private:
    void closeSheet();
    QList<Item> buildItems();

    QPointer<EditorWorkspace> m_logic;
    std::optional<Article> m_article;
    QList<Item> m_items;
    QPointer<Route> m_route;
};
