#include "features/editor/more_dialog/editor_more_dialog.h"

#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "features/editor/editor_workspace.h"
#include "features/editor/more_dialog/editor_setting_page.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/find/name/name_page.h"
#include "features/find/stat/stat_page.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"

#include <QAbstractScrollArea>
#include <QGridLayout>
#include <QHash>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QHash<QString, EditorMoreDialog::EntryAction> &entryActions()
{
    static QHash<QString, EditorMoreDialog::EntryAction> actions;
    return actions;
}

// A grid cell: icon above label; a tap anywhere runs the entry.
class Cell final : public QWidget
{
public:
    Cell(const EditorMoreDialog::Item &item)
        : m_onTap(item.onTap)
    {
        setObjectName(QStringLiteral("editorMoreCell"));
        setCursor(Qt::PointingHandCursor);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 8, 0, 8);
        column->setSpacing(6);
        auto *icon = new QvSvg(item.icon);
        icon->setSvgSize(24, 24);
        icon->setFixedSize(24, 24);
        icon->setColorRole(&QvBaseTheme::text33);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        auto *label = new QvText(item.label);
        label->setFontSize(12);
        label->setColorRole(&QvBaseTheme::text33);
        label->setTextAlign(Qt::AlignHCenter);
        column->addWidget(label);
        for (QWidget *child : {static_cast<QWidget *>(icon), static_cast<QWidget *>(label)})
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};
} // namespace

EditorMoreDialog::EditorMoreDialog(EditorWorkspace *logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
{
    setObjectName(QStringLiteral("EditorMoreDialog"));
    if (TagLogic *tab = logic ? logic->curTagLogic.get() : nullptr)
        m_article = tab->article();
    m_items = buildItems();
    setFixedHeight(500);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    const QList<std::pair<QString, int>> groups{{QStringLiteral("常用"), 3},
                                                {QStringLiteral("工具"), 5},
                                                {QStringLiteral("外观"), 5},
                                                {QStringLiteral("设置"), 5}};
    int next = 0;
    for (const auto &[title, count] : groups) {
        auto *heading = new QvText(title);
        heading->setFontSize(14);
        heading->setFontWeight(QFont::Bold);
        heading->setColorRole(&QvBaseTheme::text33);
        column->addWidget(heading);
        auto *grid = new QGridLayout;
        for (int i = 0; i < 5; ++i)
            grid->setColumnStretch(i, 1);
        for (int i = 0; i < count; ++i, ++next)
            grid->addWidget(new Cell(m_items[next]), i / 5, i % 5);
        column->addLayout(grid);
    }
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

QCoro::Task<RouteResult> EditorMoreDialog::show()
{
    m_route = DialogUtils::pushBottomDialog(this, Qt::transparent);
    if (!m_route)
        co_return std::nullopt;
    co_return co_await m_route->result();
}

void EditorMoreDialog::setEntryAction(const QString &label, EntryAction action)
{
    entryActions().insert(label, std::move(action));
}

void EditorMoreDialog::tapEntry(int n)
{
    if (n >= 1 && n <= m_items.size())
        m_items[n - 1].onTap();
}

void EditorMoreDialog::closeSheet()
{
    if (m_route)
        m_route->close();
}

QList<EditorMoreDialog::Item> EditorMoreDialog::buildItems()
{
    QPointer<EditorMoreDialog> self(this);
    const std::optional<Article> article = m_article;
    QPointer<EditorWorkspace> logic = m_logic;
    auto svg = [](const char *name) -> QString {
        return QStringLiteral("assets/svgs/") + QString::fromLatin1(name) + QStringLiteral(".svg");
    };
    // closes: the sheet goes first; needsArticle: without one only the toast follows.
    auto entry = [self, article](QString label, QString icon, bool closes, bool needsArticle,
                                 std::function<void()> own = {}) {
        return Item{label, icon, [self, article, label, closes, needsArticle, own] {
                        if (closes && self)
                            self->closeSheet();
                        if (needsArticle && !article) {
                            ToastUtils::show(QStringLiteral("未打开文章"));
                            return;
                        }
                        if (own) {
                            own();
                            return;
                        }
                        if (const EntryAction action = entryActions().value(label))
                            action(article);
                    }};
    };
    return {
        entry(QStringLiteral("快捷复制"), svg("editor_menus_copy_text"), true, true),
        entry(QStringLiteral("查找替换"), svg("editor_menus_find_replace"), true, true,
              [logic] {
                  if (logic)
                      logic->findBarLogic.show();
              }),
        entry(QStringLiteral("屏幕方向"), svg("editor_menus_orientation"), true, false),
        entry(QStringLiteral("起名助手"), svg("editor_menus_name"), true, false,
              [] { unawaited(NamePage::start()); }),
        entry(QStringLiteral("字数统计"), svg("editor_menus_stat"), true, false,
              [] { StatPage::start(); }),
        entry(QStringLiteral("码字时速"), QStringLiteral("assets/icons/ic_editor_menus_speed.svg"),
              true, false),
        entry(QStringLiteral("历史版本"), svg("editor_menus_history"), true, true),
        entry(QStringLiteral("长图分享"), svg("editor_menus_image"), true, true),
        entry(QStringLiteral("主题"), svg("editor_menus_theme"), false, false),
        entry(QStringLiteral("背景"), svg("editor_menus_background"), false, false),
        entry(QStringLiteral("字体"), svg("editor_menus_font"), false, false),
        entry(QStringLiteral("页面布局"), svg("editor_menus_layout"), false, false),
        entry(QStringLiteral("行间线"), svg("editor_menus_line"), false, false),
        entry(QStringLiteral("排版设置"), svg("editor_menus_compose"), true, false,
              [] { EditorSettingPage::start(EditorSettingType::compose); }),
        entry(QStringLiteral("字数设置"), svg("editor_menus_words"), true, true),
        entry(QStringLiteral("快捷输入栏"), svg("editor_menus_quick_input"), true, false),
        entry(QStringLiteral("同步备份"), svg("editor_menus_sync"), true, false),
        entry(QStringLiteral("更多设置"), svg("editor_menus_other"), true, false,
              [] { EditorSettingPage::start(std::nullopt); }),
    };
}
