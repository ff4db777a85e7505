#include "core/document/qv_text_editing_controller.h"
#include "widgets/qv_color_picker/qv_color_area.h"
#include "widgets/qv_color_picker/qv_color_picker.h"
#include "widgets/qv_toast_overlay.h"
#include "widgets/widgets_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
class QvColorPickerTest : public WidgetsFixture
{
protected:
    QvColorPicker *open(QRgb colour, std::optional<QList<QRgb>> presets = std::nullopt)
    {
        auto *picker = new QvColorPicker(
            QColor::fromRgba(colour), [this](const QColor &c) { reported << c.rgba(); },
            std::move(presets), home);
        picker->show();
        TestUtils::drainEvents();
        return picker;
    }
    static void drag(QWidget *area, QPoint from, QPoint to)
    {
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), area->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &move);
        QTest::mouseRelease(area, Qt::LeftButton, {}, to);
    }
    QString toast() const { return window->toastOverlay()->currentText(); }

    QList<QRgb> reported;
};

TEST_F(QvColorPickerTest, OpensAtTheDefaultWithItsDigitsAndHue)
{
    QvColorPicker *picker = open(0xFFC71585);
    EXPECT_EQ(picker->textController()->text(), u"C71585"_s);
    EXPECT_NEAR(picker->curHsvColor().hue, 322, 1);
    EXPECT_EQ(picker->area()->color(), picker->curHsvColor());
    EXPECT_FALSE(picker->hexField()->hasFocus());
    EXPECT_EQ(picker->swatches().size(), 6);
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(QvColorPickerTest, TheFieldTakesHexDigitsOnlyAndUpperCasesThem)
{
    QvColorPicker *picker = open(0xFF000000);
    picker->textController()->clear();
    picker->hexField()->setFocus();
    QTest::keyClicks(picker->hexField(), u"g"_s);
    EXPECT_EQ(picker->textController()->text(), QString());
    QTest::keyClicks(picker->hexField(), u"ab"_s);
    EXPECT_EQ(picker->textController()->text(), u"AB"_s);
    QTest::keyClicks(picker->hexField(), u"x9"_s);
    EXPECT_EQ(picker->textController()->text(), u"AB9"_s);
}

TEST_F(QvColorPickerTest, ApplyTakesSixDigitsAndRefusesFewer)
{
    QvColorPicker *picker = open(0xFF000000);
    picker->textController()->setText(u"12345"_s);
    QTest::mouseClick(picker->applyButton(), Qt::LeftButton);
    EXPECT_EQ(toast(), u"颜色格式错误，请输入六位16进制颜色值，如：#00FF00"_s);
    EXPECT_TRUE(reported.isEmpty());

    picker->textController()->setText(u"00ff00"_s);
    QTest::mouseClick(picker->applyButton(), Qt::LeftButton);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.first(), 0xFF00FF00u);
    EXPECT_EQ(picker->textController()->text(), u"00FF00"_s);
}

TEST_F(QvColorPickerTest, AGreyDefaultDragsWithoutJumping)
{
    QvColorPicker *picker = open(0xFF808080);
    QvColorArea *area = picker->area();
    const QPoint start(area->width() / 2, area->height() / 2);
    drag(area, start, start + QPoint(1, 0));
    ASSERT_EQ(reported.size(), 2);
    for (const QRgb c : reported) {
        // Half saturation of hue 0 at half value: no leap to a far colour.
        EXPECT_NEAR(qRed(c), 128, 4);
        EXPECT_NEAR(qGreen(c), 64, 4);
    }
    EXPECT_EQ(picker->curHsvColor().hue, 0);

    // The hue bar moves the hue and keeps saturation and value.
    QvColorArea *hue = picker->hueBar();
    QTest::mouseClick(hue, Qt::LeftButton, {}, QPoint(hue->width() / 3, hue->height() / 2));
    EXPECT_NEAR(picker->curHsvColor().hue, 120, 3);
    EXPECT_NEAR(picker->curHsvColor().saturation, 0.5, 0.02);
}

TEST_F(QvColorPickerTest, DragsKeepTheDefaultsOpacityWhileSwatchesAreOpaque)
{
    QvColorPicker *picker = open(0x80C71585);
    EXPECT_EQ(picker->textController()->text(), u"C71585"_s);
    QTest::mouseClick(picker->area(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(qAlpha(reported.last()), 0x80);
    QTest::mouseClick(picker->swatches().at(1), Qt::LeftButton);
    EXPECT_EQ(reported.last(), 0xFFDA2C06u);
    EXPECT_EQ(picker->textController()->text(), u"DA2C06"_s);
}

TEST_F(QvColorPickerTest, CallersSwatchesReplaceTheStandardOnes)
{
    QvColorPicker *picker = open(0xFFFFFFFF, QList<QRgb>{0xFFF5F6F9, 0xFFDBF6FB});
    ASSERT_EQ(picker->swatches().size(), 2);
    QTest::mouseClick(picker->swatches().at(1), Qt::LeftButton);
    EXPECT_EQ(reported.last(), 0xFFDBF6FBu);
}
} // namespace
