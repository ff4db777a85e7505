#include "features/editor/more_dialog/editor_more_dialog.h"

#include "core/database/tb_book/book_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "features/editor/editor_workspace.h"
#include "features/editor/modules/bg/editor_bg_dialog.h"
#include "features/editor/modules/bg/editor_bg_sheet.h"
#include "features/editor/modules/font/editor_font_dialog.h"
#include "features/editor/modules/history/history_page.h"
#include "features/editor/modules/layout/editor_layout_dialog.h"
#include "features/editor/modules/quick_copy/editor_copy_dialog.h"
#include "features/editor/modules/quick_input_bar/quick_input_bar_page.h"
#include "features/editor/modules/row_line/editor_row_line_dialog.h"
#include "features/editor/modules/speed/editor_speed_dialog.h"
#include "features/editor/modules/theme/editor_theme_dialog.h"
#include "features/editor/modules/words_setting/words_setting_dialog.h"
#include "features/editor/more_dialog/editor_setting_page.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/find/name/name_page.h"
#include "features/find/stat/stat_page.h"
#include "features/image/share_image_page.h"
#include "features/settings/screen_orientation/screen_orientation_page.h"
#include "features/sync/backup_page.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"

#include <QAbstractScrollArea>
#include <QGridLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// "长图分享": the page draws the chapter with its book's name, read first (none when the book
// is gone).
QCoro::Task<> shareAsImage(Article article)
{
    std::optional<Book> book;
    try {
        book = co_await BookHelper::queryById(article.bookId);
    } catch (...) {
        DialogCollection::showFailure(QStringLiteral("操作失败"), std::current_exception());
        co_return;
    }
    ShareImagePage::start(std::move(book), std::move(article));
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
    // closes: the sheet goes first. An entry that needs the article gets it; without one only
    // the toast follows.
    auto entry = [self](QString label, QString icon, bool closes, std::function<void()> run) {
        return Item{label, icon, [self, closes, run] {
                        if (closes && self)
                            self->closeSheet();
                        run();
                    }};
    };
    auto withArticle = [article](std::function<void(const Article &)> run) {
        return [article, run] {
            if (!article) {
                ToastUtils::show(QStringLiteral("未打开文章"));
                return;
            }
            run(*article);
        };
    };
    return {
        entry(QStringLiteral("快捷复制"), svg("editor_menus_copy_text"), true,
              withArticle([](const Article &a) { unawaited((new EditorCopyDialog(a))->show()); })),
        entry(QStringLiteral("查找替换"), svg("editor_menus_find_replace"), true,
              withArticle([logic](const Article &) {
                  if (logic)
                      logic->findBarLogic.show();
              })),
        entry(QStringLiteral("屏幕方向"), svg("editor_menus_orientation"), true,
              [] { ScreenOrientationPage::start(); }),
        entry(QStringLiteral("起名助手"), svg("editor_menus_name"), true,
              [] { unawaited(NamePage::start()); }),
        entry(QStringLiteral("字数统计"), svg("editor_menus_stat"), true,
              [] { StatPage::start(); }),
        entry(QStringLiteral("码字时速"), QStringLiteral("assets/icons/ic_editor_menus_speed.svg"),
              true, [] { unawaited((new EditorSpeedDialog)->showSheet(true)); }),
        entry(QStringLiteral("历史版本"), svg("editor_menus_history"), true,
              withArticle([](const Article &a) { HistoryPage::start(a.id); })),
        entry(QStringLiteral("长图分享"), svg("editor_menus_image"), true,
              withArticle([](const Article &a) { unawaited(shareAsImage(a)); })),
        entry(QStringLiteral("主题"), svg("editor_menus_theme"), false,
              [] { unawaited(EditorBgSheet::showSheet(new EditorThemeDialog)); }),
        entry(QStringLiteral("背景"), svg("editor_menus_background"), false,
              [] { unawaited(EditorBgSheet::showSheet(new EditorBgDialog)); }),
        entry(QStringLiteral("字体"), svg("editor_menus_font"), false,
              [] { unawaited((new EditorFontDialog)->showSheet()); }),
        entry(QStringLiteral("页面布局"), svg("editor_menus_layout"), false,
              [] { unawaited((new EditorLayoutDialog)->showSheet()); }),
        entry(QStringLiteral("行间线"), svg("editor_menus_line"), false,
              [] { unawaited((new EditorRowLineDialog)->showSheet()); }),
        entry(QStringLiteral("排版设置"), svg("editor_menus_compose"), true,
              [] { EditorSettingPage::start(EditorSettingType::compose); }),
        entry(
            QStringLiteral("字数设置"), svg("editor_menus_words"), true,
            withArticle([](const Article &a) { unawaited((new WordsSettingDialog(a))->show()); })),
        entry(QStringLiteral("快捷输入栏"), svg("editor_menus_quick_input"), true,
              [] { QuickInputBarPage::start(); }),
        entry(QStringLiteral("同步备份"), svg("editor_menus_sync"), true,
              [] { BackupPage::start(); }),
        entry(QStringLiteral("更多设置"), svg("editor_menus_other"), true,
              [] { EditorSettingPage::start(std::nullopt); }),
    };
}
