// The name window on a real window offscreen, driven with real clicks, keys and input-method
// events.
#include "core/extensions/num_unit_extension.h"
#include "core/setting/settings.h"
#include "core/setting/text_scaler_settings.h"
#include "features/find/name/name_page.h"
#include "features/find/name/name_tab_bar.h"
#include "features/find/name/sub_pages/equipment_sub_page.h"
#include "features/find/name/sub_pages/name_view_name_list.h"
#include "features/find/name/sub_pages/name_view_radio_group.h"
#include "features/find/name/sub_pages/name_view_text_field.h"
#include "features/find/name/sub_pages/personal_name_logic.h"
#include "features/find/name/sub_pages/personal_sub_page.h"
#include "features/find/name/sub_pages/place_sub_page.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_dialog_title_bar_desktop.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_toast_overlay.h"
#include "widgets/widgets_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <optional>

namespace {

// A click where the pointer would land: on the deepest control under the point.
void clickAt(QWidget *widget, QPoint pos)
{
    QWidget *target = widget->childAt(pos);
    if (!target)
        target = widget;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(widget, pos));
    TestUtils::drainEvents();
}

void clickCenter(QWidget *widget)
{
    clickAt(widget, widget->rect().center());
}

void clickChip(NameViewRadioGroup *group, const char *label)
{
    const int index = static_cast<int>(group->labels().indexOf(QString::fromUtf8(label)));
    ASSERT_GE(index, 0) << label;
    clickAt(group, group->chipRect(index).center());
}

QString chosen(NameViewRadioGroup *group)
{
    return group->labels().value(group->current());
}

// An input method composes text, then commits it.
void compose(QWidget *field, const QString &preedit, const QString &commit)
{
    QInputMethodEvent composing(preedit, {});
    QApplication::sendEvent(field, &composing);
    QInputMethodEvent committing;
    committing.setCommitString(commit);
    QApplication::sendEvent(field, &committing);
    TestUtils::drainEvents();
}

// Keys that type Chinese characters, one key per character (QTest's key clicks are ASCII only).
void typeKeys(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
    TestUtils::drainEvents();
}

void typeInto(NameViewTextField *field, const QString &text)
{
    clickCenter(field->field());
    typeKeys(field->field(), text);
}

int shownGroups(QWidget *page)
{
    int count = 0;
    for (QWidget *group : page->findChildren<NameViewRadioGroup *>())
        count += group->isHidden() ? 0 : 1;
    return count;
}

} // namespace

class NamePageTest : public WidgetsFixture
{
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        DialogUtils::setTransitionsEnabled(false);
        window->resize(1000, 700);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        task.emplace(NamePage::start());
        TestUtils::drainEvents();
        dialog = window->findChild<NamePageState *>();
        ASSERT_NE(dialog, nullptr);
    }

    void TearDown() override
    {
        if (dialog)
            dialog->closeDialog();
        TestUtils::drainEvents();
        task.reset();
        WidgetsFixture::TearDown();
    }

    void clickTab(const char *label)
    {
        NameTabBar *bar = dialog->tabBar();
        for (int i = 0; i < dialog->items().size(); ++i) {
            if (dialog->items().at(i).label == QString::fromUtf8(label))
                clickAt(bar, bar->tabRect(i).center());
        }
    }

    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(dialog->currentPage());
    }
    PersonalSubPage *personal() const { return page<PersonalSubPage>(); }

    std::optional<QCoro::Task<>> task;
    QPointer<NamePageState> dialog;
};

TEST_F(NamePageTest, OpensOnThePersonalTabWithItsFirstOptionsAndTwentyOneNames)
{
    EXPECT_EQ(dialog->width(), 800);
    auto *title = qobject_cast<QvDialogTitleBarDesktop *>(dialog->header());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->titleText()->text(), QStringLiteral("起名助手"));
    EXPECT_EQ(dialog->body()->height(), 420);
    EXPECT_EQ(dialog->tabBar()->height(), 35);
    QStringList labels;
    for (const SubPageItem &item : dialog->items())
        labels.append(item.label);
    EXPECT_EQ(labels, strs({"人物", "地点", "势力", "装备", "功法", "怪兽", "其他"}));
    EXPECT_EQ(dialog->tabBar()->currentIndex(), 0);

    PersonalSubPage *page = personal();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(chosen(page->typeGroup()), QStringLiteral("中国"));
    EXPECT_EQ(page->typeGroup()->labels(), strs({"中国", "西方", "日本", "角色"}));
    ASSERT_NE(page->sexGroup(), nullptr);
    EXPECT_EQ(chosen(page->sexGroup()), QStringLiteral("不限"));
    EXPECT_EQ(page->prefixField()->title(), QStringLiteral("姓氏"));
    EXPECT_EQ(page->suffixField()->title(), QStringLiteral("名字"));
    EXPECT_LT(page->prefixField()->y(), page->suffixField()->y());
    EXPECT_TRUE(page->prefixField()->field()->controller()->text().isEmpty());
    EXPECT_EQ(NameViewTextField::hintFor(QStringLiteral("后缀")),
              QStringLiteral("请输入指定后缀（选填）"));

    // Three names a row, rows 50 high, the options and the names split 5 to 6.
    NameViewNameList *list = page->nameList();
    ASSERT_EQ(list->names().size(), 21);
    EXPECT_EQ(list->cell(0)->y(), list->cell(2)->y());
    EXPECT_EQ(list->cell(3)->y() - list->cell(0)->y(), 50);
    EXPECT_EQ(list->cell(20)->y() - list->cell(0)->y(), 6 * 50);
    const int left = page->width() - list->parentWidget()->width();
    EXPECT_NEAR(left * 6.0 / list->parentWidget()->width(), 5.0, 0.1);
    EXPECT_EQ(page->generateButton()->height(), 36);
}

TEST_F(NamePageTest, TypeAndSexChipsGenerateAndRebuildTheOptions)
{
    PersonalSubPage *page = personal();
    const QStringList first = page->names();

    // The chip already chosen does nothing.
    clickChip(page->typeGroup(), "中国");
    EXPECT_EQ(page->names(), first);

    clickChip(page->sexGroup(), "女");
    EXPECT_EQ(page->logic()->sex.get(), Sex::woman);
    EXPECT_NE(page->names(), first);

    clickChip(page->typeGroup(), "角色");
    EXPECT_EQ(page->sexGroup(), nullptr);
    EXPECT_EQ(page->prefixField()->title(), QStringLiteral("前缀"));
    EXPECT_EQ(page->suffixField()->title(), QStringLiteral("后缀"));
    EXPECT_EQ(shownGroups(page), 1);

    clickChip(page->typeGroup(), "西方");
    ASSERT_NE(page->sexGroup(), nullptr);
    EXPECT_EQ(chosen(page->sexGroup()), QStringLiteral("女"));
    EXPECT_EQ(page->suffixField()->title(), QStringLiteral("姓氏"));
    EXPECT_EQ(page->prefixField()->title(), QStringLiteral("名字"));
    EXPECT_LT(page->suffixField()->y(), page->prefixField()->y());
    ASSERT_EQ(page->names().size(), 21);
    for (const QString &name : page->names())
        EXPECT_EQ(name.count(QStringLiteral("·")), 1) << name.toStdString();
}

TEST_F(NamePageTest, EachTypeKeepsItsOwnFieldsAndTypingNeverGenerates)
{
    PersonalSubPage *page = personal();
    const QStringList before = page->names();
    typeInto(page->prefixField(), QStringLiteral("林"));
    EXPECT_EQ(page->names(), before);

    clickCenter(page->generateButton());
    for (const QString &name : page->names())
        EXPECT_TRUE(name.startsWith(QStringLiteral("林"))) << name.toStdString();

    clickChip(page->typeGroup(), "日本");
    EXPECT_TRUE(page->prefixField()->field()->controller()->text().isEmpty());
    EXPECT_LT(page->names().filter(QRegularExpression(QStringLiteral("^林"))).size(), 21);

    clickChip(page->typeGroup(), "中国");
    EXPECT_EQ(page->prefixField()->field()->controller()->text(), QStringLiteral("林"));
    for (const QString &name : page->names())
        EXPECT_TRUE(name.startsWith(QStringLiteral("林"))) << name.toStdString();
}

TEST_F(NamePageTest, AFieldTakesAtMostFourCharactersOnceTheCompositionEnds)
{
    QvTextField *field = personal()->suffixField()->field();
    clickCenter(field);
    compose(field, QStringLiteral("yierfsanwu"), QStringLiteral("一二三四五"));
    EXPECT_EQ(field->controller()->text(), QStringLiteral("一二三四"));

    QvTextField *surname = personal()->prefixField()->field();
    clickCenter(surname);
    typeKeys(surname, QStringLiteral("欧阳上官司马"));
    EXPECT_EQ(surname->controller()->text(), QStringLiteral("欧阳上官"));
}

TEST_F(NamePageTest, AClickOnANameCopiesItAndSaysSo)
{
    NameViewNameList *list = personal()->nameList();
    const QString name = list->names().at(4);
    clickCenter(list->cell(4));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), name);
    EXPECT_EQ(window->toastOverlay()->currentText(), name + QStringLiteral(" 已复制"));
}

TEST_F(NamePageTest, ATabLeftAndShownAgainStartsAfresh)
{
    clickTab("装备");
    auto *equipment = page<EquipmentSubPage>();
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(chosen(equipment->typeGroup()), QStringLiteral("武器"));
    EXPECT_EQ(equipment->typeGroup()->labels(), strs({"武器", "防具", "饰品"}));
    ASSERT_EQ(equipment->names().size(), 21);
    clickChip(equipment->typeGroup(), "防具");
    typeInto(equipment->suffixField(), QStringLiteral("甲"));
    clickCenter(equipment->generateButton());
    const QStringList armour = equipment->names();
    for (const QString &name : armour)
        EXPECT_TRUE(name.endsWith(QStringLiteral("甲")));
    QPointer<EquipmentSubPage> left = equipment;

    clickTab("功法");
    EXPECT_TRUE(left.isNull());
    EXPECT_EQ(dialog->tabBar()->currentIndex(), 4);
    EXPECT_EQ(dialog->currentPage()->names().size(), 21);

    clickTab("装备");
    equipment = page<EquipmentSubPage>();
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(chosen(equipment->typeGroup()), QStringLiteral("武器"));
    EXPECT_TRUE(equipment->suffixController()->text().isEmpty());
    EXPECT_NE(equipment->names(), armour);
}

TEST_F(NamePageTest, ThePlaceTypesTakeTwoOfThreeEqualSlots)
{
    clickTab("地点");
    auto *place = page<PlaceSubPage>();
    ASSERT_NE(place, nullptr);
    NameViewRadioGroup *group = place->typeGroup();
    EXPECT_EQ(group->labels(), strs({"东方", "西方"}));
    const int third = (group->width() - 2 * NameViewRadioGroup::kGap) / 3;
    EXPECT_NEAR(group->chipRect(0).width(), third, 1);
    EXPECT_NEAR(group->chipRect(1).width(), third, 1);
    EXPECT_NEAR(group->chipRect(1).right(), group->width() - third - NameViewRadioGroup::kGap, 2);

    clickChip(group, "西方");
    EXPECT_EQ(place->type(), PlaceType::western);
    EXPECT_EQ(place->names().size(), 21);
}

TEST_F(NamePageTest, AClickOutsideClosesTheWindow)
{
    clickAt(window.get(), QPoint(5, 5));
    EXPECT_TRUE(task->isReady());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

// At the largest text scale nothing is cut or laid over: a western name that wraps shows both
// lines, and the options end above "生成". At the standard scale the rows stay 50 high and the
// box 420.
TEST_F(NamePageTest, AtTheLargestTextScaleNamesShowWholeAndTheFieldsEndAboveTheButton)
{
    EXPECT_EQ(dialog->body()->height(), NamePageState::kBodyHeight);
    EXPECT_EQ(personal()->nameList()->rowHeight(), NameViewNameList::kRowHeight);
    Settings::textScaler().setScale(1.3);
    TestUtils::drainEvents();
    clickChip(personal()->typeGroup(), "西方");
    QStringList names = personal()->names();
    names[0] = QStringLiteral("费尔南多·斯文松");
    personal()->nameList()->setNames(names);
    TestUtils::drainEvents();

    QvContainer *cell = personal()->nameList()->cell(0);
    auto *text = qobject_cast<QvText *>(cell->child());
    ASSERT_TRUE(text);
    EXPECT_GT(text->heightForWidth(text->width()), text->heightForWidth(100'000))
        << "the long name wraps at this scale";
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_TRUE(cell->rect().contains(text->geometry()));

    QWidget *button = personal()->generateButton();
    for (QWidget *field : {static_cast<QWidget *>(personal()->prefixField()),
                           static_cast<QWidget *>(personal()->suffixField())}) {
        const int bottom = field->mapTo(personal(), QPoint(0, field->height())).y();
        EXPECT_LE(bottom, button->mapTo(personal(), QPoint(0, 0)).y());
    }
    // The chips' labels scale like the titles above them.
    QvText probe;
    probe.setFontSize(NumUnitExtension::autoSize(14));
    EXPECT_DOUBLE_EQ(personal()->typeGroup()->chipFont().pointSizeF(), probe.font().pointSizeF());
    // The whole dialog is on screen and its body needs no scrolling.
    EXPECT_EQ(dialog->scrollArea()->verticalScrollBar()->maximum(), 0);
}

// "生成" is a pill: round ends of the button's half height, not elliptic ones.
TEST_F(NamePageTest, TheGenerateButtonIsAPill)
{
    QWidget *button = personal()->generateButton();
    const QImage image = button->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QColor theme = QvThemeUtils::getColors(button).theme;
    const auto at = [&](int x, int y) {
        return image.pixelColor(qRound(x * ratio), qRound(y * ratio));
    };
    const auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <
               30;
    };
    ASSERT_EQ(button->height(), 36);
    // Inside the round end of radius 18, outside an end of radius 50 across.
    EXPECT_TRUE(near(at(10, 3), theme));
    EXPECT_TRUE(near(at(button->width() - 11, 3), theme));
    EXPECT_TRUE(near(at(10, 32), theme));
    EXPECT_FALSE(near(at(2, 2), theme));
}
