#include "features/image/share_image_page.h"

#include "core/font/font_utils.h"
#include "core/setting/editor_layout_utils.h"
#include "core/setting/setting_editor_layout_horizontal_padding.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/toast_utils.h"
#include "features/editor/editor_page.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/image/share_picture_area.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/dialog/share_utils.h"
#include "widgets/qv_screenshot.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/screenshot_controller.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

struct PictureStyle
{
    qreal fontSize;
    QString family;
    bool italic;
    bool underline;
    qreal letterSpacing;
    qreal lineHeight;
    QColor colour;
};

PictureStyle readStyle()
{
    PictureStyle style;
    style.fontSize = SettingUtils::editorFontSize().getValue();
    style.family = FontSettingUtils::editorFontFamily().get();
    style.italic = SettingUtils::editorFontItalic().getValue();
    style.underline = SettingUtils::editorFontUnderline().getValue();
    style.letterSpacing = SettingUtils::editorLayoutFontSpacing().getValue() / 5.0 - 1;
    style.lineHeight = SettingUtils::editorLayoutRowSpacing().getValue() / 25.0 + 0.95;
    style.colour = QColor::fromRgba(EditorThemeUtils::getEditorFontColor());
    return style;
}

QvText *pictureText(const QString &text, const PictureStyle &style, qreal size, bool spaced,
                    bool weighted)
{
    auto *label = new QvText(text);
    label->setNoTextScaling(true);
    label->setFontSize(size);
    label->setFontFamily(style.family);
    label->setItalic(style.italic);
    label->setUnderline(style.underline);
    label->setColor(style.colour);
    label->setApplyWeightSetting(weighted);
    if (spaced)
        label->setLetterSpacing(style.letterSpacing);
    return label;
}

QvText *roundButton(const QString &text, std::function<void()> onTap)
{
    auto *button = new QvText(text);
    button->setFontSize(14);
    button->setColor(Qt::white);
    button->setTextAlign(Qt::AlignCenter);
    button->setBoxAlignment(Qt::AlignCenter);
    button->setBoxWidth(60);
    button->setBoxHeight(60);
    button->setBoxRadius(30);
    button->setBoxBackground(QColor::fromRgba(0xAA000000));
    button->setOnTap(std::move(onTap));
    return button;
}

} // namespace

ShareImagePage::ShareImagePage(std::optional<Book> book, Article article, QWidget *parent)
    : QWidget(parent)
    , m_book(std::move(book))
    , m_article(std::move(article))
    , m_controller(new ScreenshotController(this))
{
    setObjectName(QStringLiteral("ShareImagePage"));
    const PictureStyle style = readStyle();
    const QString bg = EditorThemeUtils::getEditorBg();

    auto *area = new SharePictureArea;
    area->setBackground(bg);
    m_area = area;
    auto *box = new QVBoxLayout(area);
    // The side margins follow the window's width; resizeEvent sets them.
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    auto *bodyBlock = new QWidget;
    bodyBlock->setObjectName(QStringLiteral("bodyBlock"));
    auto *body = new QVBoxLayout(bodyBlock);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_title = pictureText(StringUtils::isolated(m_article.name), style, style.fontSize * 1.2, true,
                          false);
    m_title->setFontWeight(QFont::Bold);
    m_title->setTextAlign(Qt::AlignHCenter);
    m_title->setBoxMargin(QMarginsF(0, 10, 0, 0));
    body->addWidget(m_title);
    if (m_book && !m_book->author.isEmpty()) {
        m_author = pictureText(QStringLiteral("文 / ") + m_book->author, style,
                               style.fontSize * 0.8, true, true);
        m_author->setTextAlign(Qt::AlignRight);
        m_author->setBoxMargin(QMarginsF(0, 10, 40, 0));
        // 90% opacity, carried by the colour.
        QColor faded = style.colour;
        faded.setAlphaF(faded.alphaF() * 0.9);
        m_author->setColor(faded);
        body->addWidget(m_author);
    }
    m_body = pictureText(m_article.text, style, style.fontSize, true, true);
    m_body->setLineHeight(style.lineHeight);
    m_body->setTextAlign(Qt::AlignLeft | Qt::AlignTop);
    m_body->setBoxMargin(QMarginsF(0, 20, 0, 20));
    body->addWidget(m_body);
    body->addStretch();
    box->addWidget(bodyBlock, 1);

    auto *footer = new QWidget;
    footer->setFixedHeight(40);
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(0, 0, 0, 20);
    footerRow->setSpacing(10);
    m_footerBook = pictureText(m_book ? QStringLiteral("《") + StringUtils::isolated(m_book->name) +
                                            QStringLiteral("》")
                                      : QString(),
                               style, 11, false, true);
    m_footerBook->setMaxLines(1);
    m_footerBook->setElide(true);
    footerRow->addWidget(m_footerBook, 1);
    footerRow->addWidget(pictureText(QStringLiteral("创作自「墨屿写作」"), style, 11, false, true));
    box->addWidget(footer);

    m_picture = new QvScreenshot(area, m_controller);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_picture);

    QPointer<ScreenshotController> controller(m_controller);
    auto capture = [controller]() -> QCoro::Task<QImage> {
        if (!controller)
            co_return QImage();
        co_return co_await controller->captureImage();
    };
    m_save = roundButton(QStringLiteral("保存"),
                         [capture] { unawaited(ShareUtils::saveScreenshot(capture)); });
    m_share = roundButton(QStringLiteral("分享"),
                          [capture] { unawaited(ShareUtils::shareScreenshot(capture)); });
    m_cancel = roundButton(QStringLiteral("取消"), [this] { NavigatorUtils::close(this); });
    for (QvText *button : {m_save, m_share, m_cancel})
        button->setParent(this);

    EditorThemeUtils::watch(this,
                            [this, area] { area->setBackground(EditorThemeUtils::getEditorBg()); });
    // The system bars over the picture read as they do over the editor's text.
    unawaited(m_bars.setBarBrightness(EditorPage::getStatusBarBrightness() == Brightness::dark,
                                      EditorPage::getNavBarBrightness() == Brightness::dark));
}

void ShareImagePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    auto *area = static_cast<SharePictureArea *>(m_area);
    area->setTileHeight(height());
    // The editor's side margins, from this window's width (the page fills the window), so
    // they are right before the shared window size is known and after every resize.
    const qint64 padding = SettingEditorLayoutHorizontalPadding::getValue();
    m_area->layout()->setContentsMargins(qRound(EditorLayoutUtils::leftMargin(padding, width())), 0,
                                         qRound(EditorLayoutUtils::rightMargin(padding, width())),
                                         0);
    // The body block is at least the window's height less 40.
    if (QWidget *block = m_area->findChild<QWidget *>(QStringLiteral("bodyBlock")))
        block->setMinimumHeight(std::max(0, height() - 40));
    // The picture is as tall as its content at this width (measured again on every width
    // change, so the tiled background always matches the picture).
    const int contentWidth = m_scroll->viewport()->width();
    if (QLayout *layout = m_area->layout(); layout && layout->hasHeightForWidth())
        m_picture->setMinimumHeight(layout->totalHeightForWidth(contentWidth));
    const int side = 60;
    int y = height() - 50 - side;
    for (QvText *button : {m_cancel, m_share, m_save}) {
        button->setGeometry(width() - 20 - side, y, side, side);
        button->raise();
        y -= side + 12;
    }
}

void ShareImagePage::start(std::optional<Book> book, Article article)
{
    if (article.getWordsNumBySetting() > kWarnWords)
        ToastUtils::showLong(kWarning);
    auto *page = new ShareImagePage(std::move(book), std::move(article));
    NavigatorUtils::pushPage(page, QStringLiteral("ShareImagePage"));
}
