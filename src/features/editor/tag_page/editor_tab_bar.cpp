#include "features/editor/tag_page/editor_tab_bar.h"

#include "core/setting/setting_editor_bar_color.h"
#include "core/utils/async_utils.h"
#include "core/utils/string_utils.h"
#include "features/book/book_logic.h"
#include "features/book/book_tab_controller.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/tag_page/editor_tag_arrow_popup.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/utils/editor_area_width.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_tooltip.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace {
QColor editorInk(qreal opacity = 1)
{
    QColor ink = QColor::fromRgba(EditorThemeUtils::getEditorFontColor());
    ink.setAlphaF(ink.alphaF() * opacity);
    return ink;
}

// One tab: its name (elided, in a box of the width rule) and a close cross.
class TabItem final : public QWidget
{
public:
    TabItem(BookLogic *logic, TagLogic *tab, EditorAreaWidth::TitleBox box)
        : m_logic(logic)
        , m_tab(tab)
    {
        setObjectName(QStringLiteral("editorTab"));
        setFixedHeight(26);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(6, 0, 4, 0);
        row->setSpacing(2);
        m_title = new QvText(StringUtils::isolated(tab->article().name));
        m_title->setObjectName(QStringLiteral("editorTabTitle"));
        m_title->setFontSize(13);
        m_title->setColor(editorInk());
        m_title->setMaxLines(1);
        m_title->setElide(true);
        m_title->setTextAlign(Qt::AlignCenter);
        m_title->setMinimumWidth(box.min);
        m_title->setMaximumWidth(box.max);
        m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_title);
        m_close = new QWidget;
        m_close->setObjectName(QStringLiteral("editorTabClose"));
        m_close->setFixedSize(18, 18);
        m_close->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_close);
        new QvTooltip(this, EditorTabBar::tooltipText(logic, tab), EditorTabBar::kTooltipDelayMs);
    }
    TagLogic *tab() const { return m_tab; }
    QRect closeRect() const { return m_close->geometry(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool current = m_logic && m_logic->workspace().curTagLogic.get() == m_tab;
        if (current || underMouse())
            painter.fillRect(rect(), editorInk(0.05));
        painter.setPen(QPen(editorInk(), 1.2));
        const QPointF c = QRectF(m_close->geometry()).center();
        painter.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
        painter.drawLine(c + QPointF(3.5, -3.5), c + QPointF(-3.5, 3.5));
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::RightButton || !m_logic)
            return;
        const Article article = m_tab->article();
        QPointer<BookLogic> logic(m_logic);
        auto row = [](const QString &title, std::function<void()> tap) {
            QvPopupItem item;
            item.title = title;
            item.onTap = std::move(tap);
            return item;
        };
        const QList<QvPopupItem> rows{
            row(QStringLiteral("关闭"),
                [logic, article] {
                    if (logic)
                        logic->workspace().closeTabPage(article);
                }),
            row(QStringLiteral("关闭其他标签页"),
                [logic, article] {
                    if (logic)
                        logic->workspace().closeOtherTabPage(article);
                }),
            row(QStringLiteral("关闭全部标签页"),
                [logic] {
                    if (logic)
                        logic->workspace().closeAllTabPage();
                }),
        };
        QWidget *host = window();
        unawaited(PopupUtils::showList(host, rows, mapTo(host, event->position())));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) ||
            !m_logic) {
            return;
        }
        if (m_close->geometry().adjusted(-3, -4, 3, 4).contains(event->position().toPoint())) {
            m_logic->workspace().closeTabPage(m_tab->article());
            return;
        }
        const int index = int(m_logic->workspace().tagLogics.get().indexOf(m_tab));
        if (index >= 0 && m_logic->workspace().tabController())
            m_logic->workspace().tabController()->animateTo(index);
    }

private:
    QPointer<BookLogic> m_logic;
    TagLogic *m_tab;
    QvText *m_title;
    QWidget *m_close;
};

// The arrow-down list button.
class ListButton final : public QWidget
{
public:
    explicit ListButton(std::function<void(QPoint)> onRelease)
        : m_onRelease(std::move(onRelease))
    {
        setObjectName(QStringLiteral("editorTabList"));
        setFixedSize(32, EditorTabBar::kHeight);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(editorInk(), 1.5));
        const QPointF c = QRectF(rect()).center();
        painter.drawPolyline(
            QList<QPointF>{c + QPointF(-5, -2.5), c + QPointF(0, 2.5), c + QPointF(5, -2.5)});
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_onRelease(mapTo(window(), event->position().toPoint()));
    }

private:
    std::function<void(QPoint)> m_onRelease;
};
} // namespace

EditorTabBar::EditorTabBar(BookLogic *bookLogic, QWidget *parent)
    : QWidget(parent)
    , m_bookLogic(bookLogic)
{
    setObjectName(QStringLiteral("editorTabBar"));
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_tabs = new QWidget;
    m_tabs->setAutoFillBackground(false);
    m_tabRow = new QHBoxLayout(m_tabs);
    m_tabRow->setContentsMargins(0, 5, 0, 5);
    m_tabRow->setSpacing(0);
    m_scroll->setWidget(m_tabs);
    row->addWidget(m_scroll, 1);
    m_list = new ListButton([this](QPoint at) { EditorTagArrowPopup::show(window(), at); });
    row->addWidget(m_list);

    bookLogic->workspace().tagLogics.watch(this, [this] { rebuild(); });
    bookLogic->workspace().curTagLogic.watch(this, [this] { refreshHighlights(); });
    bookLogic->catalogNodes.watch(this, [this] { rebuildIfShownChanged(); });
    auto repaint = [this] {
        update();
    };
    SettingEditorBarColor::setting().observable().watch(this, repaint);
    SettingEditorBarColor::darkSetting().observable().watch(this, repaint);
    rebuild();
}

QString EditorTabBar::tooltipText(const BookLogic *logic, const TagLogic *tab)
{
    const Article article = tab->article();
    QString volumeName;
    if (logic && !article.volumeId.isEmpty()) {
        for (const QvNode &node : logic->catalogNodes.get()) {
            if (const Volume *volume = node.volume(); volume && volume->id == article.volumeId) {
                volumeName = StringUtils::isolated(volume->name);
                break;
            }
        }
    }
    const QString name = StringUtils::isolated(article.name);
    return volumeName.isEmpty() ? name : volumeName + QStringLiteral(" / ") + name;
}

QList<QWidget *> EditorTabBar::tabItems() const
{
    QList<QWidget *> items;
    for (int i = 0; i < m_tabRow->count(); ++i) {
        if (QWidget *w = m_tabRow->itemAt(i)->widget())
            items << w;
    }
    return items;
}

void EditorTabBar::rebuild()
{
    while (QLayoutItem *item = m_tabRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<TagLogic *> tabs =
        m_bookLogic ? m_bookLogic->workspace().tagLogics.get() : QList<TagLogic *>{};
    const EditorAreaWidth::TitleBox box = EditorAreaWidth::tabTitleBox(window()->width());
    m_titleMin = box.min;
    for (TagLogic *tab : tabs) {
        auto *item = new TabItem(m_bookLogic, tab, box);
        m_tabRow->addWidget(item);
        // A renamed chapter shows its new name, and so does a renamed volume: a catalog re-read
        // that finds the same rows sets the volume's row in place and leaves the list alone.
        const auto later = [this] {
            QMetaObject::invokeMethod(
                this, [this] { rebuildIfShownChanged(); }, Qt::QueuedConnection);
        };
        tab->article.watch(item, later);
        if (const std::optional<QvNode> volume = m_bookLogic->getNode(tab->article().volumeId);
            volume && volume->isFolder)
            volume->data->watch(item, later);
    }
    m_tabRow->addStretch(1);
    m_shown = shownTexts();
    // Only with two or more tabs; hidden, it takes no room.
    if (tabs.size() < 2)
        hide();
    else if (parentWidget())
        show();
}

QStringList EditorTabBar::shownTexts() const
{
    QStringList shown;
    if (!m_bookLogic)
        return shown;
    for (const TagLogic *tab : m_bookLogic->workspace().tagLogics.get())
        shown << tab->article().name << tooltipText(m_bookLogic, tab);
    return shown;
}

void EditorTabBar::rebuildIfShownChanged()
{
    if (shownTexts() != m_shown)
        rebuild();
}

void EditorTabBar::refreshHighlights()
{
    for (QWidget *item : tabItems())
        item->update();
}

void EditorTabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (EditorAreaWidth::tabTitleBox(window()->width()).min != m_titleMin)
        rebuild();
}

void EditorTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingEditorBarColor::getValue());
}
