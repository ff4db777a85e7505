#include "features/editor/modules/quick_input_bar/quick_input_bar.h"

// tag_logic.h holds a guarded pointer to a scroll area it only declares.
#include "core/screen/keyboard_utils.h"
#include "core/setting/quick_words_setting.h"
#include "core/setting/setting_utils.h"
#include "core/utils/toast_utils.h"
#include "features/editor/editor_workspace.h"
#include "features/editor/modules/aids_assets/aids_assets.h"
#include "features/editor/modules/quick_input_bar/quick_input_bar_page.h"
#include "features/editor/modules/quick_input_bar/quick_input_bar_utils.h"
#include "features/editor/tag_page/tag_logic.h"
#include "widgets/qv_container.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

namespace {

constexpr int kSideMargin = 155; // beside an external keyboard's strip
constexpr int kBottomMargin = 22;

QScrollArea *row()
{
    auto *area = new QScrollArea;
    // A tap on the bar must leave the focus in the field it types into.
    area->setFocusPolicy(Qt::NoFocus);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(0);
    area->setWidget(content);
    // After setWidget, which turns the fill on: the bar colour shows through.
    content->setAutoFillBackground(false);
    return area;
}

QvContainer *iconButton(const QString &asset, std::function<void()> onTap)
{
    auto *icon = new QvSvg(asset);
    icon->setSvgSize(22, 22);
    icon->setColorRole(&QvBaseTheme::text66);
    auto *button = new QvContainer(icon);
    button->setBoxWidth(44);
    button->setBoxHeight(QuickInputBar::kHeight);
    button->setPadding(QMarginsF(11, 11, 11, 11));
    button->setOnTap(std::move(onTap));
    return button;
}

// A row's button keeps the width of its one line: the row scrolls instead of squeezing its
// marks into the bar (QvText alone would give way to nothing and wrap "……" onto two lines).
QvText *rowButton(const QString &text)
{
    auto *button = new QvText(text);
    QSizePolicy policy = button->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Fixed);
    button->setSizePolicy(policy);
    return button;
}

void clearRow(QScrollArea *area)
{
    QLayout *layout = area->widget()->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

QuickInputBar::QuickInputBar(EditorWorkspace *logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_symbols(row())
    , m_phrases(row())
{
    AidsAssets::ensureLoaded();
    setObjectName(QStringLiteral("QuickInputBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_symbols, 1);
    layout->addWidget(m_phrases, 1);
    auto *divider = new QWidget;
    divider->setFixedSize(1, 18);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, QvThemeUtils::getColors(nullptr).lineE8);
    divider->setPalette(palette);
    layout->addWidget(divider, 0, Qt::AlignVCenter);
    m_switch = iconButton(QStringLiteral("assets/icons/ic_quick_input_bar_switch.png"), [this] {
        if (auto *book = static_cast<EditorWorkspace *>(m_logic.data()))
            book->isShowQuickWords.set(!book->isShowQuickWords.get());
    });
    m_setting = iconButton(QStringLiteral("assets/icons/ic_quick_input_bar_setting.png"),
                           [] { QuickInputBarPage::start(); });
    layout->addWidget(m_switch);
    layout->addWidget(m_setting);

    auto *symbolLayout = m_symbols->widget()->layout();
    for (const QString &symbol : QuickInputBarUtils::symbols()) {
        auto *button = rowButton(symbol);
        button->setFontSize(16);
        button->setFontWeight(QFont::Bold);
        button->setColorRole(&QvBaseTheme::text33);
        button->setBoxPadding(QMarginsF(10, 11, 10, 11));
        button->setOnTap([this, symbol] { input(symbol); });
        symbolLayout->addWidget(button);
    }
    static_cast<QHBoxLayout *>(symbolLayout)->addStretch(1);

    auto refreshVisibility = [this] {
        updateVisibility();
    };
    SettingUtils::isShowQuickInputBar().observable().watch(this, refreshVisibility);
    KeyboardUtils::height().watch(this, refreshVisibility);
    KeyboardUtils::state().watch(this, refreshVisibility);
    if (logic) {
        logic->isShowQuickWords.watch(this, [this] { updateRows(); });
        logic->quickWords().observable().watch(this, [this] { rebuildPhrases(); });
    }
    rebuildPhrases();
    updateRows();
    updateVisibility();
}

bool QuickInputBar::shouldShow(bool settingOn, double keyboardHeight)
{
    return settingOn && keyboardHeight >= kMinKeyboardHeight;
}

QList<QvText *> QuickInputBar::buttons(bool phrases) const
{
    QList<QvText *> list = (phrases ? m_phrases : m_symbols)->widget()->findChildren<QvText *>();
    list.removeAll(m_hint.data());
    return list;
}

void QuickInputBar::input(const QString &text)
{
    auto *book = static_cast<EditorWorkspace *>(m_logic.data());
    TagLogic *tab = book ? book->curTagLogic.get() : nullptr;
    if (!tab) {
        ToastUtils::show(QStringLiteral("未打开文章"));
        return;
    }
    tab->insertSymbol(text);
}

void QuickInputBar::updateVisibility()
{
    const bool external = KeyboardUtils::state().get() == KeyboardState::showIpadExternalKeyboard;
    if (external)
        layout()->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    else
        layout()->setContentsMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, external ? kBottomMargin : 0);
    setFixedHeight(kHeight + (external ? kBottomMargin : 0));
    setVisible(
        shouldShow(SettingUtils::isShowQuickInputBar().getValue(), KeyboardUtils::height().get()));
    update();
}

void QuickInputBar::rebuildPhrases()
{
    clearRow(m_phrases);
    auto *layout = static_cast<QHBoxLayout *>(m_phrases->widget()->layout());
    auto *book = static_cast<EditorWorkspace *>(m_logic.data());
    const QStringList words = book ? book->quickWords().getValue() : QStringList();
    if (words.isEmpty()) {
        m_hint = rowButton(QStringLiteral("请点击右侧‘设置按钮’管理短语"));
        m_hint->setFontSize(13);
        m_hint->setColorRole(&QvBaseTheme::text99);
        m_hint->setBoxPadding(QMarginsF(10, 13, 10, 13));
        layout->addWidget(m_hint);
    }
    for (const QString &word : words) {
        auto *button = rowButton(word);
        button->setFontSize(14);
        button->setColorRole(&QvBaseTheme::text33);
        button->setBoxPadding(QMarginsF(10, 12, 10, 12));
        button->setOnTap([this, word] { input(word); });
        layout->addWidget(button);
    }
    layout->addStretch(1);
}

void QuickInputBar::updateRows()
{
    auto *book = static_cast<EditorWorkspace *>(m_logic.data());
    const bool phrases = book && book->isShowQuickWords.get();
    m_symbols->setVisible(!phrases);
    m_phrases->setVisible(phrases);
}

QSize QuickInputBar::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), height());
}

void QuickInputBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.cardFF);
    if (KeyboardUtils::state().get() == KeyboardState::showIpadExternalKeyboard) {
        const QRectF strip(kSideMargin, 0, width() - 2 * kSideMargin, kHeight);
        painter.drawRoundedRect(strip, 10, 10);
    } else {
        painter.drawRect(rect());
        painter.fillRect(QRectF(0, 0, width(), 0.5), colors.lineE8);
    }
}
