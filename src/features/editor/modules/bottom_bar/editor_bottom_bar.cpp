#include "features/editor/modules/bottom_bar/editor_bottom_bar.h"

#include "core/database/events.h"
#include "core/database/tb_article/article_helper.h"
#include "core/event/event_bus.h"
#include "core/extensions/num_unit_extension.h"
#include "core/setting/editor_bottom_bar_settings.h"
#include "core/setting/setting_editor_bar_color.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/book/book_logic.h"
#include "features/editor/modules/bottom_bar/editor_bottom_bar_popup.h"
#include "features/editor/tag_page/tag_logic.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The three vertical dots of the menu button.
class MenuButton final : public QWidget
{
public:
    explicit MenuButton(std::function<void(QPoint)> onRelease)
        : m_onRelease(std::move(onRelease))
    {
        setObjectName(QStringLiteral("editorBottomMenu"));
        setFixedSize(EditorBottomBar::kHeight, EditorBottomBar::kHeight);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QvThemeUtils::getColors(this).text33);
        const QPointF c = QRectF(rect()).center();
        for (qreal dy : {-4.5, 0.0, 4.5})
            painter.drawEllipse(c + QPointF(0, dy), 1.4, 1.4);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_onRelease(mapTo(window(), event->position().toPoint()));
    }

private:
    std::function<void(QPoint)> m_onRelease;
};

QString countText(const QString &caption, qint64 count)
{
    // Plain decimal, no digit grouping.
    return caption + QString::number(count) + QStringLiteral("字");
}
} // namespace

EditorBottomBar::EditorBottomBar(BookLogic *bookLogic, QWidget *parent)
    : QWidget(parent)
    , m_bookLogic(bookLogic)
    , m_selected(buildItem())
    , m_article(buildItem())
    , m_book(buildItem())
{
    setObjectName(QStringLiteral("editorBottomBar"));
    setFixedHeight(kHeight);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(4, 0, 4, 0);
    m_row->setSpacing(0);
    m_row->addStretch(1);
    m_row->addWidget(m_selected);
    m_row->addWidget(m_article);
    m_row->addWidget(m_book);
    m_row->addStretch(0);
    m_menu = new MenuButton([this](QPoint at) { openPopup(at); });
    m_row->addWidget(m_menu);

    auto again = [this] {
        refresh();
    };
    EditorBottomBarSettings::alignSetting().observable().watch(this, again);
    EditorBottomBarSettings::showBookWordCountSetting().observable().watch(this, again);
    EditorBottomBarSettings::showArticleWordCountSetting().observable().watch(this, again);
    EditorBottomBarSettings::showSelectedWordCountSetting().observable().watch(this, again);
    SettingUtils::isOnlyTextMode().observable().watch(this, [this] { refreshBookWords(); });
    auto repaint = [this] {
        update();
    };
    SettingEditorBarColor::setting().observable().watch(this, repaint);
    SettingEditorBarColor::darkSetting().observable().watch(this, repaint);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, repaint);
    if (m_bookLogic) {
        m_bookLogic->workspace().curTagLogic.watch(this, [this] { watchCurrentTab(); });
        m_bookLogic->book.watch(this, [this] { refreshBookWords(); });
    }
    // Any saved chapter changes the book's sum; the store answers from the stored counts.
    EventBusUtils::eventBus()
        .on<EventArticleUpdate, EventArticleAdd, EventArticleDelete, EventArticleReplace,
            EventSyncSuccess>(this, [this](const auto &) { refreshBookWords(); });
    watchCurrentTab();
    refreshBookWords();
}

QvText *EditorBottomBar::buildItem()
{
    auto *text = new QvText;
    text->setFontSize(NumUnitExtension::autoSize(12.5));
    text->setColorRole(&QvBaseTheme::text33);
    text->setBoxPadding(QMarginsF(8, 0, 8, 0));
    text->setMaxLines(1);
    return text;
}

void EditorBottomBar::watchCurrentTab()
{
    for (const QMetaObject::Connection &c : std::as_const(m_tabConnections))
        disconnect(c);
    m_tabConnections.clear();
    TagLogic *tab = m_bookLogic ? m_bookLogic->workspace().curTagLogic.get() : nullptr;
    if (tab) {
        m_tabConnections << tab->selectWordsBean.watch(this, [this] { refresh(); })
                         << tab->article.watch(this, [this] { refresh(); });
    }
    refresh();
}

void EditorBottomBar::refreshBookWords()
{
    if (!m_bookLogic)
        return;
    const quint64 generation = ++m_generation;
    const QString bookId = m_bookLogic->book.get().id;
    const bool onlyText = SettingUtils::isOnlyTextMode().getValue();
    QPointer<EditorBottomBar> self(this);
    unawaitedCall([self, generation, bookId, onlyText]() -> QCoro::Task<> {
        const qint64 words = co_await ArticleHelper::queryBookWords(bookId, onlyText);
        // Only the newest answer counts: an older one may arrive after it.
        if (!self || self->m_generation != generation)
            co_return;
        self->m_bookWords = words;
        self->refresh();
    });
}

void EditorBottomBar::refresh()
{
    EditorBottomBarSettings settings;
    TagLogic *tab = m_bookLogic ? m_bookLogic->workspace().curTagLogic.get() : nullptr;
    const std::optional<WordsBean> selected = tab ? tab->selectWordsBean.get() : std::nullopt;
    m_selected->setVisible(tab && selected && settings.isShowSelectedWordsCount());
    if (selected)
        m_selected->setText(countText(QStringLiteral("已选："), selected->getWordsNumBySetting()));
    m_article->setVisible(tab && settings.isShowArticleWordsCount());
    if (tab)
        m_article->setText(
            countText(QStringLiteral("本章："), tab->article().getWordsNumBySetting()));
    m_book->setVisible(settings.isShowBookWordsCount());
    m_book->setText(countText(QStringLiteral("全书："), m_bookWords));
    // Centred counts: an equal stretch on both sides; otherwise all room on the left.
    const bool centre = settings.getAlign() == EditorBottomBarAlign::center;
    m_row->setStretch(m_row->count() - 2, centre ? 1 : 0);
}

void EditorBottomBar::openPopup(QPoint position)
{
    EditorBottomBarPopup::show(window(), position);
}

void EditorBottomBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingEditorBarColor::getValue());
}

void EditorBottomBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        openPopup(mapTo(window(), event->position().toPoint()));
    QWidget::mouseReleaseEvent(event);
}
