// The phone look sheets (theme, font, layout) constructed offscreen in a phone-sized window:
// the desktop never shows them. Each is also rendered to <build>/gallery, light and dark.
#include "core/extensions/theme_ext.h"
#include "core/font/font_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_editor_layout_bottom_safe_distance.h"
#include "core/setting/setting_editor_layout_horizontal_padding.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/screen_utils.h"
#include "features/editor/modules/bg/editor_bg_sheet.h"
#include "features/editor/modules/font/editor_font_dialog.h"
#include "features/editor/modules/layout/editor_layout_dialog.h"
#include "features/editor/modules/theme/editor_theme_dialog.h"
#include "features/editor/modules/theme/editor_theme_list_desktop.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/widgets/editor_color_dialog.h"
#include "features/editor/widgets/editor_color_swatch.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_color_picker/qv_color_picker.h"
#include "widgets/qv_dialog/qv_list_dialog.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_slider.h"
#include "widgets/qv_item/qv_item_tabs.h"
#include "widgets/qv_popup/qv_popup_view.h"
#include "widgets/qv_slider/qv_slider.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"
#include "widgets/widgets_fixture.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

namespace {

class EditorLookSheetsTest : public WidgetsFixture
{
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        window->resize(420, 800);
        ScreenUtils::screenSize().set(QSizeF(420, 800));
        setDark(false);
    }

    void setDark(bool dark)
    {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        ThemeExt::darkMode().set(dark);
        TestUtils::drainEvents();
    }

    template <typename W> W *showSheet(W *sheet)
    {
        unawaited(sheet->showSheet());
        TestUtils::drainEvents();
        return sheet;
    }

    template <typename W> W *showBgSheet(W *sheet)
    {
        unawaited(EditorBgSheet::showSheet(sheet));
        TestUtils::drainEvents();
        return sheet;
    }

    void render(const QString &name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + u"/../gallery"_s;
        QDir().mkpath(dir);
        ASSERT_TRUE(window->grab().save(QDir(dir).absoluteFilePath(name + u".png"_s)));
    }

    static void tap(QWidget *w, std::optional<QPoint> at = std::nullopt)
    {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, at.value_or(w->rect().center()));
        TestUtils::drainEvents();
    }

    // The centre of option i of a segmented choice.
    template <typename T> static QPoint option(QWidget *choice, int i)
    {
        return static_cast<QvItemTabs<T> *>(choice)->optionRect(i).center().toPoint();
    }
};

TEST_F(EditorLookSheetsTest, TheThemeSheetAppliesAThemeAndStaysOpen)
{
    auto *sheet = showBgSheet(new EditorThemeDialog);
    ASSERT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->height(), 500);
    EXPECT_EQ(sheet->list()->geometry(), (EditorThemeListDesktop::Geometry{5, 64}));
    ASSERT_EQ(sheet->list()->swatches().size(), 35);
    EXPECT_EQ(sheet->list()->swatches().first()->height(), 64);
    render(u"look_theme_sheet_light"_s);

    for (EditorThemeSwatch *swatch : sheet->list()->swatches()) {
        if (swatch->theme().name == u"护眼"_s) {
            sheet->list()->ensureWidgetVisible(swatch);
            tap(swatch);
        }
    }
    EXPECT_EQ(KvStore::getString(u"editorPortraitBg"_s, {}), u"4291946703"_s);
    EXPECT_EQ(window->findChild<EditorThemeDialog *>(), sheet);
    setDark(true);
    render(u"look_theme_sheet_dark"_s);

    tap(sheet->closeButton());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->findChild<EditorThemeDialog *>() == nullptr; }, 5000));
}

TEST_F(EditorLookSheetsTest, TheFontSheetWritesItsSettingsAndStopsAt36)
{
    SettingUtils::editorFontSize().setValue(50);
    auto *sheet = showSheet(new EditorFontDialog);
    EXPECT_EQ(sheet->getTitle(), u"字体设置"_s);
    // A desktop size beyond the slider keeps it at its end and is not rewritten.
    EXPECT_DOUBLE_EQ(sheet->sizeSlider()->slider()->value(), 36);
    EXPECT_DOUBLE_EQ(SettingUtils::editorFontSize().getValue(), 50);
    sheet->sizeSlider()->reset();
    EXPECT_DOUBLE_EQ(SettingUtils::editorFontSize().getValue(), 16);
    EXPECT_EQ(sheet->sizeSlider()->valueLabel()->text(), u"16.0"_s);
    SettingUtils::editorFontSize().setValue(20.5);
    EXPECT_DOUBLE_EQ(sheet->sizeSlider()->slider()->value(), 20.5);

    tap(sheet->italicTile());
    tap(sheet->underlineTile());
    EXPECT_TRUE(SettingUtils::editorFontItalic().getValue());
    EXPECT_TRUE(SettingUtils::editorFontUnderline().getValue());
    EXPECT_TRUE(sheet->italicTile()->property("on").toBool());
    tap(sheet->italicTile());
    EXPECT_FALSE(SettingUtils::editorFontItalic().getValue());

    // 略细, 常规, 略粗, 粗体 in that order.
    const QList<QvFontWeight> weights{QvFontWeight::slightlyThin, QvFontWeight::normal,
                                      QvFontWeight::slightlyBold, QvFontWeight::bold};
    for (int i = 0; i < 4; ++i) {
        tap(sheet->weightChoice(), option<QvFontWeight>(sheet->weightChoice(), i));
        EXPECT_EQ(SettingUtils::qvFontWeight().getValue(), weights[i]) << i;
    }
    EXPECT_EQ(sheet->fontRow()->valueText()->text(), u"默认字体"_s);
    render(u"look_font_sheet_light"_s);

    // The colour row opens the popup at the top, live.
    tap(sheet->colorRow());
    ASSERT_TRUE(PopupUtils::isOpen());
    QvPopupView *view = PopupUtils::openPopup();
    auto *popup = qobject_cast<EditorColorDialog *>(view->child());
    ASSERT_TRUE(popup);
    // At (window width - 340, 16), give or take the popup's shadow margin, not at the row.
    const QPoint at = view->mapTo(window.get(), QPoint(0, 0));
    EXPECT_NEAR(at.x(), 420 - 340, 6);
    EXPECT_NEAR(at.y(), 16, 6);
    setDark(true);
    render(u"look_font_sheet_colour_dark"_s);
    QTest::mouseClick(popup->picker()->swatches().at(1), Qt::LeftButton);
    EXPECT_EQ(EditorThemeUtils::getEditorFontColor(), 0xFFDA2C06u);
    EXPECT_EQ(sheet->colorSwatch()->color()->rgba(), 0xFFDA2C06u);
}

TEST_F(EditorLookSheetsTest, TheFontRowOffersAFileOrTheDefault)
{
    int picks = 0;
    FontSettingUtils::setFontFilePicker([&picks](bool) -> QCoro::Task<std::optional<QString>> {
        ++picks;
        co_return std::nullopt;
    });
    SettingUtils::editorFontFamily().setValue(u"Fam: /fonts/fam.ttf"_s);
    auto *sheet = showSheet(new EditorFontDialog);
    EXPECT_EQ(sheet->fontRow()->valueText()->text(), u"Fam"_s);

    auto openList = [&] {
        tap(sheet->fontRow());
        QList<QvItem *> rows;
        for (auto *list : window->findChildren<QvListDialog<QString> *>())
            rows = list->findChildren<QvItem *>();
        return rows;
    };
    QList<QvItem *> rows = openList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->nameText()->text(), u"选择字体文件（.ttf格式、.otf格式）"_s);
    EXPECT_EQ(rows[1]->nameText()->text(), u"恢复默认字体"_s);
    render(u"look_font_list_light"_s);
    tap(rows[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picks == 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->findChildren<QvListDialog<QString> *>().isEmpty(); }, 5000));

    rows = openList();
    ASSERT_EQ(rows.size(), 2);
    tap(rows[1]);
    EXPECT_EQ(SettingUtils::editorFontFamily().getValue(), QString());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sheet->fontRow()->valueText()->text() == u"默认字体"_s; }, 5000));
    EXPECT_EQ(picks, 1);
}

TEST_F(EditorLookSheetsTest, TheLayoutSheetSharesTheControlsAndAddsTwoSwitches)
{
    auto *sheet = showSheet(new EditorLayoutDialog);
    EXPECT_EQ(sheet->getTitle(), u"页面布局设置"_s);
    tap(sheet->titleAlign(), option<LayoutTitleAlign>(sheet->titleAlign(), 2));
    EXPECT_EQ(SettingUtils::editorLayoutTitleAlign().getValue(), LayoutTitleAlign::right);
    tap(sheet->titleAlign(), option<LayoutTitleAlign>(sheet->titleAlign(), 3));
    EXPECT_EQ(SettingUtils::editorLayoutTitleAlign().getValue(), LayoutTitleAlign::hide);

    SettingUtils::editorLayoutFontSpacing().setValue(30);
    SettingUtils::editorLayoutRowSpacing().setValue(40);
    SettingEditorLayoutHorizontalPadding::setValue(20);
    SettingEditorLayoutBottomSafeDistance::setting().setValue(0.289999);
    EXPECT_EQ(sheet->bottomSpace()->valueLabel()->text(), u"28%"_s);
    EXPECT_EQ(sheet->fontSpacing()->valueLabel()->text(), u"30"_s);
    sheet->fontSpacing()->reset();
    sheet->rowSpacing()->reset();
    sheet->horizontalPadding()->reset();
    sheet->bottomSpace()->reset();
    EXPECT_EQ(SettingUtils::editorLayoutFontSpacing().getValue(), 8);
    EXPECT_EQ(SettingUtils::editorLayoutRowSpacing().getValue(), 18);
    EXPECT_EQ(SettingEditorLayoutHorizontalPadding::getValue(), 4);
    EXPECT_DOUBLE_EQ(SettingEditorLayoutBottomSafeDistance::setting().getValue(), 0.25);

    ASSERT_TRUE(SettingUtils::editorLayoutBottomInfoBar().getValue());
    ASSERT_TRUE(SettingUtils::editorLayoutTransparentTitleBar().getValue());
    tap(sheet->bottomInfoBarSwitch());
    tap(sheet->transparentTitleBarSwitch());
    EXPECT_FALSE(SettingUtils::editorLayoutBottomInfoBar().getValue());
    EXPECT_FALSE(SettingUtils::editorLayoutTransparentTitleBar().getValue());
    EXPECT_FALSE(sheet->bottomInfoBarSwitch()->value());
    render(u"look_layout_sheet_light"_s);
    SettingUtils::editorLayoutBottomInfoBar().setValue(true);
    EXPECT_TRUE(sheet->bottomInfoBarSwitch()->value());
    setDark(true);
    render(u"look_layout_sheet_dark"_s);
}

} // namespace
