#include "core/extensions/theme_ext.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_editor_bar.h"
#include "core/setting/setting_editor_bar_color.h"
#include "core/setting/setting_editor_layout_bottom_safe_distance.h"
#include "core/setting/setting_editor_layout_horizontal_padding.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/screen_utils.h"
#include "features/editor/modules/bg/editor_bg_dialog.h"
#include "features/editor/modules/bg/editor_bg_inner_dialog.h"
#include "features/editor/modules/bg/editor_bg_tile.h"
#include "features/editor/modules/bg_effects/editor_bg_effects_dialog.h"
#include "features/editor/modules/font/editor_font_desktop.h"
#include "features/editor/modules/layout/editor_layout_card_desktop.h"
#include "features/editor/modules/theme/editor_theme_diy_desktop.h"
#include "features/editor/modules/theme/editor_theme_list_desktop.h"
#include "features/editor/modules/theme/editor_theme_page_desktop.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/widgets/editor_color_dialog.h"
#include "features/editor/widgets/editor_color_swatch.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_color_picker/qv_color_picker.h"
#include "widgets/qv_drop_down/qv_drop_down.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_slider.h"
#include "widgets/qv_popup/qv_popup_view.h"
#include "widgets/qv_slider/qv_slider.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_toast_overlay.h"
#include "widgets/widgets_fixture.h"

#include <QDir>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {
class EditorLookPanelsTest : public WidgetsFixture
{
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        ThemeExt::darkMode().set(false);
        ScreenUtils::screenSize().set(QSizeF(800, 600));
    }
    template <typename W> W *place(W *panel)
    {
        panel->setParent(home);
        panel->resize(260, 560);
        panel->show();
        TestUtils::drainEvents();
        return panel;
    }
    static void tap(QWidget *w)
    {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        TestUtils::drainEvents();
    }
    QString toast() const { return window->toastOverlay()->currentText(); }
};

TEST_F(EditorLookPanelsTest, TheGridFollowsTheRightPanelWidthAndATapAppliesTheTheme)
{
    EXPECT_EQ(EditorThemeListDesktop::geometryFor(170), (EditorThemeListDesktop::Geometry{4, 52}));
    EXPECT_EQ(EditorThemeListDesktop::geometryFor(171), (EditorThemeListDesktop::Geometry{5, 54}));
    SettingEditorBar::setRightAreaWidth(170);
    auto *list = place(new EditorThemeListDesktop);
    EXPECT_EQ(list->geometry().columns, 4);
    ASSERT_EQ(list->swatches().size(), 35);
    EXPECT_EQ(list->swatches().first()->height(), 52);
    SettingEditorBar::setRightAreaWidth(240);
    TestUtils::drainEvents();
    EXPECT_EQ(list->geometry(), (EditorThemeListDesktop::Geometry{5, 54}));

    for (EditorThemeSwatch *swatch : list->swatches()) {
        if (swatch->theme().name == u"护眼"_s) {
            list->ensureWidgetVisible(swatch);
            tap(swatch);
        }
    }
    EXPECT_EQ(KvStore::getString(u"editorPortraitBg"_s, {}), u"4291946703"_s);
}

TEST_F(EditorLookPanelsTest, ThemePanelSwitchesTabsAndKeepsBoth)
{
    auto *page = place(new EditorThemePageDesktop);
    EXPECT_EQ(EditorThemePageDesktop::getTitle(), u"编辑器主题"_s);
    ASSERT_EQ(page->tabs().size(), 2);
    EXPECT_EQ(page->tabs().at(0)->text(), u" 预设 "_s);
    QWidget *list = page->body()->widget(0);
    tap(page->tabs().at(1));
    EXPECT_EQ(page->tabIndex().get(), 1);
    EXPECT_TRUE(qobject_cast<EditorThemeDiyDesktop *>(page->body()->currentWidget()));
    tap(page->tabs().at(0));
    EXPECT_EQ(page->body()->currentWidget(), list);
}

TEST_F(EditorLookPanelsTest, BarOpacityLabels)
{
    const std::pair<double, const char *> cases[] = {{0, " 0%"},     {0.5, " 50%"}, {1, "100%"},
                                                     {0.14, " 15%"}, {0.04, " 5%"}, {0.29, " 29%"}};
    for (const auto &[value, label] : cases)
        EXPECT_EQ(EditorThemeDiyDesktop::barOpacityLabel(value), QString::fromUtf8(label)) << value;
    // Alpha 38 reads as 0.14 and shows " 15%".
    SettingEditorBarColor::setValue(QColor::fromRgba(0x26FFFFFF), false);
    auto *diy = place(new EditorThemeDiyDesktop);
    EXPECT_EQ(diy->barSlider()->valueLabel()->text(), u" 15%"_s);
}

TEST_F(EditorLookPanelsTest, DiyRowsFollowTheLookAndOpenOnePopup)
{
    auto *diy = place(new EditorThemeDiyDesktop);
    ASSERT_TRUE(diy->bgSwatch()->color());
    EXPECT_EQ(diy->bgSwatch()->color()->rgba(), 0xFFF5F6F9u); // landscape light default
    EditorThemeUtils::setEditorBg(u"assets/papers/条纹.png"_s);
    EXPECT_FALSE(diy->bgSwatch()->color()); // empty over a picture
    EXPECT_EQ(EditorBgDialog::solidPickerStart(u"assets/papers/条纹.png"_s).rgba(), 0xFF999999u);

    // Dark mode keeps its own text colour.
    ThemeExt::darkMode().set(true);
    EditorThemeUtils::setEditorFontColor(0xFF102030);
    EXPECT_EQ(KvStore::getInt(u"editorFontColorDark"_s, 0), 0xFF102030);
    EXPECT_FALSE(KvStore::contains(u"editorFontColor"_s));
    ThemeExt::darkMode().set(false);
    EXPECT_EQ(diy->fontSwatch()->color()->rgba(), 0xFF1A1A1Cu);

    QTest::mouseClick(diy->fontSwatch(), Qt::LeftButton, {}, QPoint(5, 5));
    TestUtils::drainEvents();
    ASSERT_TRUE(PopupUtils::isOpen());
    QvPopupView *popup = PopupUtils::openPopup();
    auto *dialog = qobject_cast<EditorColorDialog *>(popup->child());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->size(), QSize(300, 280));
    const QPointF at = diy->fontSwatch()->mapTo(window.get(), QPointF(5, 5));
    EXPECT_EQ(EditorColorDialog::placement(window->width(), at),
              QPointF(window->width() - 340, at.y() + 16));
    EXPECT_EQ(EditorColorDialog::placement(800, std::nullopt), QPointF(460, 16));
    // Live: a swatch of the picker writes the colour at once.
    QTest::mouseClick(dialog->picker()->swatches().at(1), Qt::LeftButton);
    EXPECT_EQ(EditorThemeUtils::getEditorFontColor(), 0xFFDA2C06u);
    // One popup at a time: a second one is not opened while this one shows.
    unawaited(EditorColorDialog::show(diy, Qt::red, [](const QColor &) {}));
    TestUtils::drainEvents();
    EXPECT_EQ(PopupUtils::openPopup(), popup);
}

TEST_F(EditorLookPanelsTest, EffectsWorkOnPicturesOnlyAndOriginalRestoresTheColour)
{
    SettingUtils::editorFontColor().setValue(0xFF334455);
    auto *sheet = place(new EditorBgEffectsDialog);
    ASSERT_EQ(sheet->tiles().size(), 7);
    auto tile = [sheet](const QString &name) -> EditorBgTile * {
        for (EditorBgTile *t : sheet->tiles())
            if (t->caption() == name)
                return t;
        return nullptr;
    };
    EXPECT_TRUE(tile(u"原图"_s)->isSelected());
    tap(tile(u"浅色"_s));
    EXPECT_EQ(toast(), u"特效功能仅对图片背景有效"_s);
    EXPECT_EQ(SettingUtils::editorBgEffects().getValue(), u"原图"_s);

    EditorThemeUtils::setEditorBg(u"assets/papers/薄雾.png"_s);
    tap(tile(u"浅色"_s));
    EXPECT_EQ(SettingUtils::editorBgEffects().getValue(), u"浅色"_s);
    EXPECT_EQ(EditorThemeUtils::getEditorFontColor(), 0xFF000000u);
    EXPECT_FALSE(KvStore::contains(u"editorFontColorDark"_s));
    EXPECT_TRUE(tile(u"浅色"_s)->isSelected());
    EXPECT_FALSE(tile(u"原图"_s)->isSelected());
    tap(tile(u"原图"_s));
    EXPECT_EQ(EditorThemeUtils::getEditorFontColor(), 0xFF334455u);
}

TEST_F(EditorLookPanelsTest, InnerPicturesAndTheBackgroundSheet)
{
    auto *inner = place(new EditorBgInnerDialog);
    ASSERT_EQ(inner->tiles().size(), 19);
    EXPECT_EQ(EditorBgInnerDialog::innerImages().first(), u"assets/papers/祥云_landscape.png"_s);
    EXPECT_EQ(EditorBgInnerDialog::innerImages().last(), u"assets/papers/inner/18.png"_s);
    tap(inner->tiles().at(3));
    EXPECT_EQ(EditorThemeUtils::getEditorBg(), inner->tiles().at(3)->picture());

    auto *sheet = place(new EditorBgDialog);
    QStringList names;
    for (QvItem *row : sheet->rows())
        names << row->nameText()->text();
    EXPECT_EQ(names, (QStringList{u"纯色背景"_s, u"内置图片"_s, u"图库选择"_s, u"背景特效"_s}));
    EXPECT_FALSE(sheet->colorSwatch()->color());
    EXPECT_EQ(sheet->rows().last()->valueText()->text(), u"原图"_s);
}

TEST_F(EditorLookPanelsTest, FontSizesAndLabels)
{
    const QList<double> sizes = EditorFontDesktop::getFontSizeList();
    EXPECT_EQ(sizes.size(), 90);
    EXPECT_EQ(sizes.first(), 4);
    EXPECT_EQ(sizes.last(), 72);
    for (const double in : {35.5, 36.0, 49.0, 50.0, 72.0})
        EXPECT_TRUE(sizes.contains(in)) << in;
    for (const double out : {36.5, 51.0})
        EXPECT_FALSE(sizes.contains(out)) << out;
    EXPECT_EQ(EditorFontDesktop::sizeText(16), u"16.0"_s);
    EXPECT_EQ(EditorFontDesktop::sizeText(4.5), u"4.5"_s);
    EXPECT_EQ(EditorFontDesktop::familyLabel(QString()), u"默认字体"_s);
    EXPECT_EQ(EditorFontDesktop::familyLabel(u"Fam: /a/b.ttf"_s), u"Fam"_s);
    EXPECT_EQ(EditorFontDesktop::familyLabel(u"黑体"_s), u"黑体"_s);
}

TEST_F(EditorLookPanelsTest, FontPanelWritesItsSettings)
{
    Observable<QStringList> fonts{QStringList{QString(), u"Fam: /x/f.ttf"_s, u"黑体"_s}};
    auto *panel = place(new EditorFontDesktop(fonts));
    EXPECT_EQ(panel->familyList()->shownText(), u"默认字体"_s);
    EXPECT_EQ(panel->sizeList()->shownText(), u"16.0"_s);
    panel->sizeList()->openList();
    ASSERT_EQ(panel->sizeList()->listRows().size(), 90);
    EXPECT_EQ(panel->sizeList()->listRows().at(24)->text(), u"16.0 默认"_s);
    tap(panel->sizeList()->listRows().at(1));
    EXPECT_EQ(SettingUtils::editorFontSize().getValue(), 4.5);
    EXPECT_FALSE(PopupUtils::isOpen());

    SettingUtils::editorFontFamily().setValue(u"不在列表"_s);
    EXPECT_FALSE(panel->familyList()->selected());
    EXPECT_EQ(SettingUtils::editorFontFamily().getValue(), u"不在列表"_s);

    SettingUtils::qvFontWeight().setValue(QvFontWeight::slightlyBold);
    tap(panel->boldTile());
    EXPECT_EQ(SettingUtils::qvFontWeight().getValue(), QvFontWeight::bold);
    EXPECT_TRUE(panel->boldTile()->property("on").toBool());
    tap(panel->boldTile());
    EXPECT_EQ(SettingUtils::qvFontWeight().getValue(), QvFontWeight::normal);
    tap(panel->italicTile());
    tap(panel->underlineTile());
    EXPECT_TRUE(SettingUtils::editorFontItalic().getValue());
    EXPECT_TRUE(SettingUtils::editorFontUnderline().getValue());
}

TEST_F(EditorLookPanelsTest, LayoutCardResetsAndScrollsOnBottomSpace)
{
    int scrolled = 0;
    auto *card = place(new EditorLayoutCardDesktop([&] { ++scrolled; }));
    SettingUtils::editorLayoutFontSpacing().setValue(30);
    SettingUtils::editorLayoutRowSpacing().setValue(40);
    SettingEditorLayoutHorizontalPadding::setValue(20);
    SettingEditorLayoutBottomSafeDistance::setting().setValue(0.5);
    card->fontSpacing()->reset();
    card->rowSpacing()->reset();
    card->horizontalPadding()->reset();
    card->bottomSpace()->reset();
    EXPECT_EQ(SettingUtils::editorLayoutFontSpacing().getValue(), 8);
    EXPECT_EQ(SettingUtils::editorLayoutRowSpacing().getValue(), 18);
    EXPECT_EQ(SettingEditorLayoutHorizontalPadding::getValue(), 4);
    EXPECT_DOUBLE_EQ(SettingEditorLayoutBottomSafeDistance::setting().getValue(), 0.25);
    EXPECT_EQ(scrolled, 1);
    EXPECT_EQ(card->bottomSpace()->valueLabel()->text(), u"25%"_s);

    SettingUtils::editorRightAreaType().setValue(EditorRightAreaType::layout);
    tap(card->closeButton());
    EXPECT_EQ(SettingUtils::editorRightAreaType().getValue(), EditorRightAreaType::hide);

    // Without a chapter open a bottom-space change only stores.
    auto *bare = place(new EditorLayoutCardDesktop);
    bare->bottomSpace()->slider()->setValue(0.3);
    bare->bottomSpace()->reset();
    EXPECT_DOUBLE_EQ(SettingEditorLayoutBottomSafeDistance::setting().getValue(), 0.25);
}
} // namespace
