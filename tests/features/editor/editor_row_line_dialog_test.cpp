#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "features/editor/modules/row_line/editor_row_line_dialog.h"
#include "features/editor/utils/editor_right_area.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_slider.h"
#include "widgets/qv_slider/qv_slider.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_settings.h"
#include "widgets/widgets_fixture.h"

#include <QScrollArea>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
class EditorRowLineDialogTest : public WidgetsFixture
{
protected:
    EditorRowLineDialog *open()
    {
        QWidget *created = EditorRightArea::createPanel(EditorRightAreaType::line);
        auto *panel = qobject_cast<EditorRowLineDialog *>(created);
        EXPECT_TRUE(panel) << "the right area shows the ruled-line panel";
        if (!panel) {
            delete created;
            return nullptr;
        }
        panel->setParent(home);
        panel->resize(260, 560);
        panel->show();
        TestUtils::drainEvents();
        return panel;
    }

    static QStringList rowNames(EditorRowLineDialog *panel)
    {
        QStringList names;
        for (QvItem *row : panel->bodyArea()->widget()->findChildren<QvItem *>())
            names << row->nameText()->text();
        return names;
    }

    static QvSwitch *switchOf(EditorRowLineDialog *panel, const QString &name)
    {
        for (QvItem *row : panel->bodyArea()->widget()->findChildren<QvItem *>())
            if (row->nameText()->text() == name)
                return qobject_cast<QvSwitch *>(row->trailing());
        return nullptr;
    }

    // Drags the slider's thumb from its start to the end, stopping at every division.
    static void dragThroughDivisions(QvSlider *slider, double min, double max, int divisions)
    {
        auto at = [&](int k) {
            return QPoint(qRound(slider->xOf(min + (max - min) * k / divisions)),
                          slider->height() / 2);
        };
        QTest::mousePress(slider, Qt::LeftButton, {}, at(0));
        for (int k = 1; k <= divisions; ++k)
            QTest::mouseMove(slider, at(k));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, at(divisions));
    }
};

// Off: only "显示". Switching it on stores it and shows the four look rows; off again hides them.
TEST_F(EditorRowLineDialogTest, ShowSwitchDecidesTheRows)
{
    SettingUtils::editorRowLineShow().setValue(false);
    EditorRowLineDialog *panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getTitle(), u"行间线"_s);
    EXPECT_EQ(rowNames(panel), QStringList{u"显示"_s});

    QvSwitch *show = switchOf(panel, u"显示"_s);
    ASSERT_TRUE(show);
    QTest::mouseClick(show, Qt::LeftButton, {}, show->rect().center());
    TestUtils::drainEvents();
    EXPECT_TRUE(SettingUtils::editorRowLineShow().getValue());
    EXPECT_EQ(rowNames(panel), (QStringList{u"显示"_s, u"文字居中"_s, u"虚线"_s,
                                            u"线宽\u3000\u3000"_s, u"不透明度"_s}));

    QvSwitch *dash = switchOf(panel, u"虚线"_s);
    ASSERT_TRUE(dash);
    EXPECT_FALSE(dash->value());
    QTest::mouseClick(dash, Qt::LeftButton, {}, dash->rect().center());
    EXPECT_TRUE(SettingUtils::editorRowLineDash().getValue());
    SettingUtils::editorRowLineCenter().setValue(false);
    EXPECT_FALSE(switchOf(panel, u"文字居中"_s)->value());

    SettingUtils::editorRowLineShow().setValue(false);
    TestUtils::drainEvents();
    EXPECT_EQ(rowNames(panel), QStringList{u"显示"_s});
    delete panel;
}

// The width slider passes 1.0, 1.9, 2.8 ... 10.0 and stores the whole part; resets give 2 and
// 0.3; the opacity label is the percentage without a leading blank.
TEST_F(EditorRowLineDialogTest, SlidersStoreAndLabelTheirValues)
{
    SettingUtils::editorRowLineShow().setValue(true);
    EditorRowLineDialog *panel = open();
    ASSERT_TRUE(panel);
    QvItemSlider *width = panel->widthSlider();
    QvItemSlider *opacity = panel->opacitySlider();
    ASSERT_TRUE(width && opacity);

    QList<qint64> stored;
    QObject listener;
    SettingUtils::editorRowLineWidth().observable().watch(
        &listener, [&] { stored << SettingUtils::editorRowLineWidth().getValue(); });
    SettingUtils::editorRowLineWidth().setValue(1);
    stored.clear();
    dragThroughDivisions(width->slider(), 1, 10, 10);
    // Equal values in a row are stored once.
    EXPECT_EQ(stored, (QList<qint64>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(SettingUtils::editorRowLineWidth().getValue(), 10);
    EXPECT_EQ(width->valueLabel()->text(), u"10"_s);
    width->reset();
    EXPECT_EQ(SettingUtils::editorRowLineWidth().getValue(), 2);

    const struct
    {
        double value;
        QString width;
        QString opacity;
    } labels[] = {
        {1.0, u"1"_s, u"100%"_s}, {1.9, u"1"_s, u"190%"_s},  {0.3, u"0"_s, u"30%"_s},
        {0.1, u"0"_s, u"10%"_s},  {0.555, u"0"_s, u"55%"_s},
    };
    for (const auto &c : labels) {
        EXPECT_EQ(EditorRowLineDialog::widthLabel(c.value), c.width) << c.value;
        EXPECT_EQ(EditorRowLineDialog::opacityLabel(c.value), c.opacity) << c.value;
    }

    SettingUtils::editorRowLineOpacity().setValue(0.8);
    EXPECT_EQ(opacity->valueLabel()->text(), u"80%"_s);
    opacity->reset();
    EXPECT_DOUBLE_EQ(SettingUtils::editorRowLineOpacity().getValue(), 0.3);
    EXPECT_EQ(opacity->valueLabel()->text(), u"30%"_s);
    delete panel;
}
} // namespace

// In the 210-wide right panel every caption stays on one line, at 1.0 and at text scale 1.3;
// the sliders take what is left.
TEST_F(EditorRowLineDialogTest, CaptionsStayOnOneLineInTheNarrowPanel)
{
    SettingUtils::editorRowLineShow().setValue(true);
    for (const double scale : {1.0, 1.3}) {
        Settings::textScaler().setScale(scale);
        ASSERT_DOUBLE_EQ(QvThemeSettings::textScale(), scale);
        EditorRowLineDialog *panel = open();
        ASSERT_TRUE(panel);
        panel->resize(210, 560);
        TestUtils::drainEvents();
        for (QvItem *row : panel->bodyArea()->widget()->findChildren<QvItem *>()) {
            QvText *name = row->nameText();
            SCOPED_TRACE(name->text().toStdString() + " at " + std::to_string(scale));
            EXPECT_GE(name->width(), name->sizeHint().width());
            EXPECT_EQ(name->height(), name->heightForWidth(10000));
            if (auto *slider = qobject_cast<QvItemSlider *>(row->trailing())) {
                EXPECT_LE(slider->geometry().right(), row->width() - 10);
            }
        }
        delete panel;
    }
    Settings::textScaler().setScale(1.0);
    SettingUtils::editorRowLineShow().setValue(false);
}
