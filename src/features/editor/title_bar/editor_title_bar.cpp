#include "features/editor/title_bar/editor_title_bar.h"

#include "core/database/base/sync_need.h"
#include "core/enums/editor_right_area_type.h"
#include "core/setting/setting_editor_bar_color.h"
#include "core/setting/setting_editor_title_bar_type.h"
#include "core/setting/setting_utils.h"
#include "core/sync/sync_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "features/editor/editor_assets.h"
#include "features/editor/editor_workspace.h"
#include "features/editor/modules/find_replace/find_bar_logic.h"
#include "features/editor/modules/history/history_page.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/title_bar/editor_title_fit.h"
#include "features/editor/utils/editor_right_area.h"
#include "features/find/name/name_page.h"
#include "features/find/stat/stat_page.h"
#include "features/start/ui_report.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_settings.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_tooltip.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr qreal kDotWidth = 10;
constexpr QRgb kPendingDot = 0xFFFFC31B;

qreal labelSize(EditorTitleBarType style)
{
    return style == EditorTitleBarType::onlyLabel ? 12.5 : 11.6;
}

// One clickable entry: icon and label by style, a faint hover box, the action on a click.
class TitleItemView final : public QWidget
{
public:
    TitleItemView(const EditorTitleMenuItem &entry, EditorTitleBarType style, qreal width)
        : m_entry(entry)
        , m_style(style)
    {
        setObjectName(QStringLiteral("editorTitleItem"));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFixedWidth(qRound(width));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(1, 2, 1, 1);
        column->setSpacing(0);
        column->addStretch(1);
        if (style != EditorTitleBarType::onlyLabel) {
            const int box = style == EditorTitleBarType::onlyIcon ? 16 : 15;
            m_icon = new QvSvg(entry.icon);
            m_icon->setSvgSize(box, box);
            m_icon->setFixedSize(box, box);
            m_icon->setColorRole(&QvBaseTheme::text33);
            m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            column->addWidget(m_icon, 0, Qt::AlignHCenter);
        }
        if (style == EditorTitleBarType::labelAndIcon)
            column->addSpacing(4);
        if (style != EditorTitleBarType::onlyIcon) {
            m_label = new QvText(entry.label);
            m_label->setObjectName(QStringLiteral("editorTitleLabel"));
            m_label->setFontSize(labelSize(style));
            m_label->setColorRole(&QvBaseTheme::text33);
            m_label->setMaxLines(1);
            m_label->setElide(true);
            m_label->setTextAlign(Qt::AlignHCenter);
            m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
            column->addWidget(m_label);
        } else {
            new QvTooltip(this, entry.label, EditorTitleBar::kTooltipDelayMs);
        }
        column->addStretch(1);
        if (entry.isSync) {
            auto refresh = [this] {
                refreshSync();
            };
            SyncUtils::isSyncing().watch(this, refresh);
            SyncNeed::isNeedSync().watch(this, refresh);
            refreshSync();
        }
    }

    const EditorTitleMenuItem &entry() const { return m_entry; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 2, -1, -1);
        if (underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 10));
            painter.drawRoundedRect(box, 5, 5);
        }
        if (m_entry.isSync && SyncNeed::isNeedSync().get() && !SyncUtils::isSyncing().get()) {
            const bool small = m_style == EditorTitleBarType::onlyIcon;
            const QSizeF dot = small ? QSizeF(3, 3) : QSizeF(kDotWidth, 2);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(kPendingDot));
            painter.drawRoundedRect(
                QRectF(QPointF((width() - dot.width()) / 2, height() - 2 - dot.height()), dot), 10,
                10);
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_entry.onTap) {
            m_entry.onTap();
        }
    }

private:
    void refreshSync()
    {
        const bool syncing = SyncUtils::isSyncing().get();
        if (m_label)
            m_label->setText(syncing ? QStringLiteral("同步中") : QStringLiteral("同步"));
        update();
    }

    EditorTitleMenuItem m_entry;
    EditorTitleBarType m_style;
    QvSvg *m_icon = nullptr;
    QvText *m_label = nullptr;
};

// A thin vertical line with 3 of margin either side.
class TitleDivider final : public QWidget
{
public:
    TitleDivider() { setFixedWidth(qRound(EditorTitleFit::kDividerWidth)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect line((width() - 1) / 2, (height() - 16) / 2, 1, 16);
        painter.fillRect(line, QvThemeUtils::getColors(this).lineE8);
    }
};

// The double-arrow button at the right end.
class OverflowButton final : public QWidget
{
public:
    explicit OverflowButton(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("editorTitleOverflow"));
        setFixedWidth(32);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 10));
            painter.drawRoundedRect(QRectF(rect()), 5, 5);
        }
        // Two chevrons pointing down, 18 wide.
        QPen pen(QvThemeUtils::getColors(this).text33, 1.5);
        painter.setPen(pen);
        const QPointF c = QRectF(rect()).center();
        for (qreal dy : {-3.0, 3.0}) {
            painter.drawPolyline(QList<QPointF>{c + QPointF(-5, dy - 2.5), c + QPointF(0, dy + 2.5),
                                                c + QPointF(5, dy - 2.5)});
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// The entries 5 to 8 act on the current tab; without one they say so.
TagLogic *currentTabOrToast(EditorWorkspace *logic)
{
    TagLogic *tab = logic ? logic->curTagLogic.get() : nullptr;
    if (!tab)
        ToastUtils::show(QStringLiteral("未打开文章"));
    return tab;
}
} // namespace

EditorTitleBar::EditorTitleBar(EditorWorkspace *workspace, WindowActions actions, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_actions(std::move(actions))
{
    EditorAssets::ensureLoaded();
    setObjectName(QStringLiteral("editorTitleBar"));
    SettingEditorTitleBarType::setting().observable().watch(this, [this] { rebuild(); });
    auto repaint = [this] {
        update();
    };
    SettingEditorBarColor::setting().observable().watch(this, repaint);
    SettingEditorBarColor::darkSetting().observable().watch(this, repaint);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, repaint);
    QvThemeSettings::watchTextScale(this, [this] { rebuild(); });
    rebuild();
}

QList<EditorTitleMenuItem> EditorTitleBar::buildTitleMenuItems(EditorWorkspace *logic,
                                                               const WindowActions &actions)
{
    using Item = EditorTitleMenuItem;
    QPointer<EditorWorkspace> book(logic);
    auto toggle = [](EditorRightAreaType type) {
        return [type] {
            EditorRightArea::toggleRightArea(type);
        };
    };
    auto icon = [](const char *name) -> QString {
        return QStringLiteral("assets/icons/") + QString::fromLatin1(name);
    };
    return {
        Item::item(QStringLiteral("书架"), icon("ic_editor_back.svg"),
                   [close = actions.closeEditor] {
                       unawaited(SyncUtils::pushSync(false));
                       if (close)
                           close();
                   }),
        Item::item(QStringLiteral("目录"), icon("ic_editor_catalog_desktop.svg"),
                   [book] {
                       if (book)
                           book->isShowCatalog.set(!book->isShowCatalog.get());
                   }),
        Item::divider(),
        Item::sync([] { unawaited(SyncUtils::syncAll(true)); }),
        Item::item(QStringLiteral("撤销"), icon("ic_editor_undo.svg"),
                   [book] {
                       if (TagLogic *tab = currentTabOrToast(book))
                           tab->undo();
                   }),
        Item::item(QStringLiteral("重做"), icon("ic_editor_redo.svg"),
                   [book] {
                       if (TagLogic *tab = currentTabOrToast(book))
                           tab->redo();
                   }),
        Item::item(QStringLiteral("智能排版"), icon("ic_editor_auto_compose.svg"),
                   [book] {
                       if (TagLogic *tab = currentTabOrToast(book))
                           tab->smartCompose();
                   }),
        Item::item(QStringLiteral("查找替换"), icon("ic_editor_find.svg"),
                   [book] {
                       if (!book)
                           return;
                       if (book->findBarLogic.visible.get()) {
                           book->findBarLogic.hide();
                           return;
                       }
                       if (currentTabOrToast(book))
                           book->findBarLogic.show();
                   }),
        Item::item(QStringLiteral("搜索"), icon("ic_common_search.svg"),
                   [search = actions.search] {
                       if (search)
                           search();
                   }),
        Item::divider(),
        Item::item(QStringLiteral("主题"), icon("ic_editor_theme.svg"),
                   toggle(EditorRightAreaType::theme)),
        Item::item(QStringLiteral("字体"), icon("ic_editor_font.svg"),
                   toggle(EditorRightAreaType::font)),
        Item::item(QStringLiteral("布局"), icon("ic_editor_layout.svg"),
                   toggle(EditorRightAreaType::layout)),
        Item::item(QStringLiteral("行间线"), icon("ic_editor_line.svg"),
                   toggle(EditorRightAreaType::line)),
        Item::divider(),
        Item::item(QStringLiteral("历史版本"), icon("ic_editor_history.svg"),
                   [] {
                       // Opening the versions explains them once per installation.
                       if (SettingUtils::editorRightAreaType().getValue() !=
                           EditorRightAreaType::history)
                           HistoryPage::showTipDialogIfFirstTime();
                       EditorRightArea::toggleRightArea(EditorRightAreaType::history);
                   }),
        Item::item(QStringLiteral("字数统计"), icon("ic_editor_stat.svg"),
                   [] { StatPage::start(); }),
        Item::item(QStringLiteral("码字时速"), icon("ic_common_speed.svg"),
                   toggle(EditorRightAreaType::speed)),
        Item::item(QStringLiteral("起名助手"), icon("ic_editor_name.svg"),
                   [] { unawaited(NamePage::start()); }),
        Item::divider(),
        Item::item(QStringLiteral("更多设置"), icon("ic_editor_setting.svg"),
                   toggle(EditorRightAreaType::more)),
    };
}

int EditorTitleBar::barHeight(EditorTitleBarType style)
{
    return style == EditorTitleBarType::labelAndIcon ? 52 : 40;
}

qreal EditorTitleBar::titleItemTextScale()
{
    return QvThemeSettings::textScale();
}

void EditorTitleBar::rebuild()
{
    qDeleteAll(m_items);
    m_items.clear();
    delete m_overflow;
    m_overflow = nullptr;
    const EditorTitleBarType style = SettingEditorTitleBarType::getValue();
    setFixedHeight(barHeight(style));
    m_entries = buildTitleMenuItems(m_workspace, m_actions);
    const qreal scale = titleItemTextScale();
    for (const EditorTitleMenuItem &entry : std::as_const(m_entries)) {
        const qreal width = entry.isDivider ? EditorTitleFit::dividerWidth()
                            : entry.isSync  ? EditorTitleFit::syncWidth(scale)
                                            : EditorTitleFit::labelWidth(style, entry.label, scale);
        m_items << buildEntry(entry, width);
    }
    m_overflow = new OverflowButton([this] { showOverflowPopup(); });
    m_overflow->setParent(this);
    layoutEntries();
}

QWidget *EditorTitleBar::buildEntry(const EditorTitleMenuItem &entry, qreal width)
{
    QWidget *widget = entry.isDivider
                          ? static_cast<QWidget *>(new TitleDivider)
                          : new TitleItemView(entry, SettingEditorTitleBarType::getValue(), width);
    widget->setParent(this);
    widget->setProperty("entryWidth", width);
    if (!entry.isDivider && !entry.isSync)
        UiReport::positionAtFirstPaint(QStringLiteral("editor title entry ") + entry.label, widget);
    return widget;
}

void EditorTitleBar::layoutEntries()
{
    // A resize sent while rebuild() is between clearing and refilling the entries.
    if (!m_overflow || m_items.size() != m_entries.size())
        return;
    QList<EditorTitleFit::Entry> entries;
    for (int i = 0; i < m_items.size(); ++i)
        entries << EditorTitleFit::Entry{m_items[i]->property("entryWidth").toReal(),
                                         m_entries[i].isDivider};
    const EditorTitleFit::Result fit = EditorTitleFit::fit(entries, width());
    for (QWidget *item : std::as_const(m_items))
        item->hide();
    const int top = 2;
    const int h = height() - 4;
    qreal x = EditorTitleFit::kLeadingGap;
    for (int i : fit.shown) {
        QWidget *item = m_items[i];
        const qreal own = entries[i].width;
        const bool cut = i == fit.shown.last() && fit.cutWidth >= 0;
        // A cut entry keeps its own size and is clipped by a narrower box.
        item->setGeometry(qRound(x), top, qRound(own), h);
        if (cut)
            item->setMask(QRegion(0, 0, qRound(fit.cutWidth), h));
        else
            item->clearMask();
        item->show();
        x += cut ? fit.cutWidth : own;
    }
    m_overflowIndices = fit.overflow;
    m_overflow->setVisible(!fit.overflow.isEmpty());
    m_overflow->setGeometry(width() - 32 - 2, top, 32, h);
}

QList<QWidget *> EditorTitleBar::shownItems() const
{
    QList<QWidget *> shown;
    for (QWidget *item : m_items) {
        if (!item->isHidden())
            shown << item;
    }
    return shown;
}

void EditorTitleBar::showOverflowPopup()
{
    QList<QvPopupItem> rows;
    for (int n = 0; n < m_overflowIndices.size(); ++n) {
        const EditorTitleMenuItem &entry = m_entries[m_overflowIndices[n]];
        if (entry.isDivider)
            continue;
        QvPopupItem row;
        row.title =
            entry.isSync && SyncUtils::isSyncing().get() ? QStringLiteral("同步中") : entry.label;
        row.icon = entry.icon;
        row.onTap = entry.onTap;
        row.dividerAfter =
            n + 1 < m_overflowIndices.size() && m_entries[m_overflowIndices[n + 1]].isDivider;
        rows << row;
    }
    QWidget *host = window();
    unawaited(PopupUtils::showList(host, rows,
                                   m_overflow->mapTo(host, QPointF(0, m_overflow->height()))));
}

void EditorTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingEditorBarColor::getValue());
}

void EditorTitleBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutEntries();
}

void EditorTitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    QList<QvPopupItem> rows;
    for (const auto &entry : EnumInfo<EditorTitleBarType>::entries) {
        QvPopupItem row;
        row.title = entry.label.toString();
        const EditorTitleBarType type = entry.value;
        row.onTap = [type] {
            SettingEditorTitleBarType::setValue(type);
        };
        rows << row;
    }
    QWidget *host = window();
    unawaited(PopupUtils::showList(host, rows, mapTo(host, event->position())));
}
