// Renders every control in the light and the dark palette to <build>/gallery/*.png, so that
// anyone can look at them. The checks only make sure something was drawn.
#include "core/setting/setting_utils.h"
#include "core/utils/toast_utils.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_card.h"
#include "widgets/qv_container.h"
#include "widgets/qv_divider.h"
#include "widgets/qv_flex.h"
#include "widgets/qv_image.h"
#include "widgets/qv_image_picker.h"
#include "widgets/qv_page.h"
#include "widgets/qv_popup/qv_list_popup.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets_fixture.h"

#include <QDir>
#include <QVBoxLayout>

namespace {

QString galleryDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

QWidget *row(const QString &name, QWidget *trailing = nullptr)
{
    auto *text = new QvText(name);
    text->setFontSize(14);
    text->setColorRole(&QvBaseTheme::text33);
    text->setFlex(1);
    QList<QWidget *> children{text};
    if (trailing)
        children << trailing;
    auto *flex = new QvFlex(Qt::Horizontal, children);
    auto *box = new QvContainer(flex);
    box->setBoxHeight(40);
    box->setPadding(QMarginsF(16, 0, 10, 0));
    return box;
}

QWidget *buildControls(Observable<QString> &cover, Observable<QString> &emptyCover)
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    auto *title = new QvText(QStringLiteral("墨屿写作 · 控件一览"));
    title->setFontSize(18);
    title->setFontWeight(QFont::Bold);
    column->addWidget(title);

    auto *body = new QvText(QStringLiteral(
        "正文文字 14.725 px，行高 1.6 "
        "倍。长文字在一行里放不下时会在末尾以省略号截断，这里就是一段足够长的示例文字。"));
    body->setLineHeight(1.6);
    body->setMaxLines(2);
    body->setElide(true);
    body->setColorRole(&QvBaseTheme::text66);
    column->addWidget(body);

    auto *chip = new QvText(QStringLiteral("标签按钮"));
    chip->setFontSize(13);
    chip->setColorRole(&QvBaseTheme::textFF);
    chip->setBoxBackground(QvThemeUtils::appTheme().get().theme);
    chip->setBoxRadius(14);
    chip->setBoxPadding(QMarginsF(14, 5, 14, 5));
    chip->setOnTap([] {});
    auto *outlined = new QvText(QStringLiteral("描边按钮"));
    outlined->setFontSize(13);
    outlined->setBoxBorder({QvThemeUtils::appTheme().get().borderCC, 1});
    outlined->setBoxRadius(4);
    outlined->setBoxPadding(QMarginsF(14, 5, 14, 5));
    auto *danger = new QvText(QStringLiteral("删除"));
    danger->setFontSize(13);
    danger->setColorRole(&QvBaseTheme::danger);
    auto *buttons = new QvFlex(Qt::Horizontal, {chip, outlined, danger});
    buttons->setMainAxisAlignment(QvMainAxisAlignment::SpaceEvenly);
    column->addWidget(buttons);

    auto *card = new QvCard(QStringLiteral("通用设置"),
                            {row(QStringLiteral("自动同步"), new QvSwitch(true)),
                             row(QStringLiteral("显示阴影"), new QvSwitch(false)),
                             row(QStringLiteral("字数统计"))});
    column->addWidget(card);
    column->addWidget(
        new QvCard(QStringLiteral("危险操作"), {row(QStringLiteral("注销账号"))}, true));

    auto *divider = new QvDivider(std::nullopt, 1, std::nullopt, QMarginsF(0, 4, 0, 4));
    column->addWidget(divider);

    auto *icons = new QWidget;
    auto *iconRow = new QHBoxLayout(icons);
    iconRow->setContentsMargins(0, 0, 0, 0);
    auto *clear = new QvSvg(QStringLiteral("assets/icons/ic_common_clear.svg"));
    auto *reset = new QvSvg(QStringLiteral("assets/icons/ic_common_reset.svg"));
    auto *tinted = new QvSvg(QStringLiteral("assets/icons/ic_common_reset.svg"));
    tinted->setColorRole(&QvBaseTheme::theme);
    auto *placeholder = new QvImage;
    placeholder->setFixedSize(48, 64);
    for (QWidget *w : {static_cast<QWidget *>(clear), static_cast<QWidget *>(reset),
                       static_cast<QWidget *>(tinted)}) {
        w->setFixedSize(24, 24);
        iconRow->addWidget(w);
    }
    iconRow->addWidget(placeholder);
    iconRow->addWidget(new QvImagePicker(emptyCover));
    iconRow->addWidget(new QvImagePicker(cover));
    iconRow->addStretch(1);
    column->addWidget(icons);

    auto *shadowBox = new QvContainer(new QvText(QStringLiteral("卡片容器：圆角 8，阴影")));
    shadowBox->setColorRole(&QvBaseTheme::cardFF);
    shadowBox->setRadius(8);
    shadowBox->setPadding(QMarginsF(14, 12, 14, 12));
    shadowBox->setMargin(QMarginsF(0, 0, 0, 8)); // room for the shadow to fall into
    shadowBox->setShadows({QvShadow{QvThemeUtils::appTheme().get().isDark ? QColor(0, 0, 0, 120)
                                                                          : QColor(9, 24, 68, 40),
                                    QPointF(0, 2), 6}});
    column->addWidget(shadowBox);
    column->addStretch(1);
    return new QvPage(panel);
}

class GalleryTest : public WidgetsFixture
{
protected:
    void render(bool dark)
    {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        // Dialogs fade in; the picture must show the finished state.
        DialogUtils::setTransitionsEnabled(false);
        const QString suffix = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        Observable<QString> emptyCover;
        const QString picture = QDir::temp().filePath(QStringLiteral("qv_gallery_cover.png"));
        QImage coverImage(90, 120, QImage::Format_RGB32);
        coverImage.fill(QColor(0x3D, 0xB3, 0xBC));
        coverImage.save(picture);
        Observable<QString> cover(picture);
        Route *page = navigator()->push(buildControls(cover, emptyCover),
                                        RouteOptions{QStringLiteral("Gallery")});
        TestUtils::drainEvents();
        save(window->grab(), QStringLiteral("controls") + suffix);

        await(PopupUtils::showList(
            page->content(),
            {
                {QStringLiteral("重命名"),
                 QStringLiteral("assets/icons/ic_common_reset.svg"),
                 {},
                 false,
                 true,
                 false},
                {QStringLiteral("移动到分组"), {}, {}, false, true, true},
                {QStringLiteral("导出（不可用）"), {}, {}, false, false, false},
                {QStringLiteral("删除"), {}, {}, true, true, false},
            },
            QPointF(window->width() - 40, 120)));
        ToastUtils::show(QStringLiteral("已保存至图库"));
        TestUtils::drainEvents();
        save(window->grab(), QStringLiteral("popup_toast") + suffix);
        PopupUtils::dismiss();
        ToastUtils::clearToast();

        auto *dialogBody =
            new QvContainer(new QvText(QStringLiteral("居中对话框（遮罩 0x80000000）")));
        dialogBody->setColorRole(&QvBaseTheme::cardFF);
        dialogBody->setRadius(8);
        dialogBody->setPadding(QMarginsF(24, 40, 24, 40));
        Route *dialog = DialogUtils::pushCenterDialog(dialogBody);
        TestUtils::drainEvents();
        save(window->grab(), QStringLiteral("dialog") + suffix);
        dialog->close();
        page->close();
        TestUtils::drainEvents();
    }

    static void save(const QPixmap &pixmap, const QString &name)
    {
        const QImage image = pixmap.toImage();
        EXPECT_FALSE(image.isNull());
        // Something besides the page colour was drawn.
        const QColor corner = image.pixelColor(2, 2);
        bool varied = false;
        for (int y = 0; y < image.height() && !varied; y += 7)
            for (int x = 0; x < image.width() && !varied; x += 7)
                varied = image.pixelColor(x, y) != corner;
        EXPECT_TRUE(varied) << name.toStdString();
        EXPECT_TRUE(image.save(galleryDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
};

} // namespace

TEST_F(GalleryTest, RendersEveryControlInLightAndDark)
{
    window->resize(420, 760);
    render(false);
    render(true);
    QvThemeUtils::setLightTheme(QStringLiteral("蔷薇粉"));
    window->resize(420, 760);
    Observable<QString> a, b;
    navigator()->push(buildControls(a, b), RouteOptions{QStringLiteral("Gallery")});
    TestUtils::drainEvents();
    save(window->grab(), QStringLiteral("controls_rose"));
}
