#include "core/setting/editor_layout_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_editor_layout_bottom_safe_distance.h"
#include "core/setting/setting_editor_layout_horizontal_padding.h"
#include "core/setting/setting_editor_title_bar_type.h"
#include "core/setting/setting_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/screen_utils.h"
#include "support/test_utils.h"

#include <gtest/gtest.h>

namespace {
class EditorLayoutUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        await(PathUtils::init());
        await(KvStore::init());
    }
};

TEST(EditorLayoutFormulasTest, SpacingAndLineHeightFollowTheSettings)
{
    struct Case
    {
        qint64 setting;
        double letterSpacing;
        double lineFactor;
    };
    const Case cases[] = {{0, -1.0, 1.0}, {8, 0.6, 1.32}, {18, 2.6, 1.72}, {50, 9.0, 3.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_NEAR(EditorLayoutUtils::letterSpacing(c.setting), c.letterSpacing, 1e-12);
        EXPECT_NEAR(EditorLayoutUtils::lineHeightFactor(c.setting), c.lineFactor, 1e-12);
    }
    // 16 at 18: 16 x 0.95 x 1.72 x 0.95, what the text field draws.
    EXPECT_NEAR(EditorLayoutUtils::lineHeightPx(16, 18), 24.8368, 1e-9);
    EXPECT_NEAR(EditorLayoutUtils::titleFontSize(16), 15.936, 1e-9);
}

TEST(EditorLayoutFormulasTest, MarginsAndBottomSpace)
{
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::rightMargin(0, 1000), 0);
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::leftMargin(0, 1000), 0);
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::rightMargin(50, 1000), 250);
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::leftMargin(50, 1000), 300);
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::rightMargin(4, 1050), 21);

    // 720 high at 0.25: (720 - 40 - 26 - 52) x 0.25 with icons and labels, and
    // (720 - 40 - 26 - 40) x 0.25 with the 40-high bars of the other two styles.
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::bottomSpace(0.25, 720, EditorTitleBarType::labelAndIcon),
                     150.5);
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::bottomSpace(0.25, 720, EditorTitleBarType::onlyIcon),
                     153.5);
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::bottomSpace(0.25, 720, EditorTitleBarType::onlyLabel),
                     153.5);
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::bottomSpace(0.8, 1000, EditorTitleBarType::onlyLabel),
                     0.8 * 894);
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::bottomSpace(0, 720, EditorTitleBarType::onlyLabel), 0);
    // Shorter than the bars: no room, never a negative margin.
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::bottomSpace(0.25, 100, EditorTitleBarType::labelAndIcon),
                     0);
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::bottomSpace(0.25, 100, EditorTitleBarType::onlyIcon), 0);
}

TEST(EditorLayoutFormulasTest, TitleAlignmentAndBottomLabel)
{
    EXPECT_EQ(EditorLayoutUtils::titleAlignment(LayoutTitleAlign::left), Qt::AlignLeading);
    EXPECT_EQ(EditorLayoutUtils::titleAlignment(LayoutTitleAlign::center), Qt::AlignHCenter);
    EXPECT_EQ(EditorLayoutUtils::titleAlignment(LayoutTitleAlign::right), Qt::AlignTrailing);
    EXPECT_FALSE(EditorLayoutUtils::isTitleVisible(LayoutTitleAlign::hide));
    EXPECT_TRUE(EditorLayoutUtils::isTitleVisible(LayoutTitleAlign::left));

    const std::pair<double, const char *> labels[] = {
        {0, "0%"}, {0.25, "25%"}, {0.289999, "28%"}, {0.29, "29%"}, {0.57, "57%"}, {0.8, "80%"}};
    for (const auto &[value, label] : labels)
        EXPECT_EQ(EditorLayoutUtils::bottomSpaceLabel(value), QString::fromLatin1(label)) << value;
}

TEST_F(EditorLayoutUtilsTest, CurrentValuesReadTheStoredSettingsAndTheWindow)
{
    ScreenUtils::screenSize().set(QSizeF(1000, 720));
    EXPECT_NEAR(EditorLayoutUtils::currentLetterSpacing(), 0.6, 1e-12);
    EXPECT_NEAR(EditorLayoutUtils::currentLineHeightFactor(), 1.72, 1e-12);
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::currentRightMargin(), 20);
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::currentLeftMargin(), 24);
    EXPECT_DOUBLE_EQ(EditorLayoutUtils::currentBottomSpace(), 150.5);
    EXPECT_EQ(EditorLayoutUtils::currentTitleAlign(), LayoutTitleAlign::center);

    SettingUtils::editorLayoutFontSpacing().setValue(0);
    SettingUtils::editorLayoutRowSpacing().setValue(50);
    SettingEditorLayoutHorizontalPadding::setValue(50);
    SettingEditorLayoutBottomSafeDistance::setting().setValue(0.5);
    SettingEditorTitleBarType::setValue(EditorTitleBarType::onlyIcon);
    EXPECT_NEAR(EditorLayoutUtils::currentLetterSpacing(), -1, 1e-12);
    EXPECT_NEAR(EditorLayoutUtils::currentLineHeightFactor(), 3, 1e-12);
    EXPECT_DOUBLE_EQ(SettingEditorLayoutHorizontalPadding::getRightValue(), 250);
    EXPECT_DOUBLE_EQ(SettingEditorLayoutHorizontalPadding::getLeftValue(), 300);
    EXPECT_DOUBLE_EQ(SettingEditorLayoutBottomSafeDistance::getRealValue(), 307); // 0.5 x 614
}
} // namespace
