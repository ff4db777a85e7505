// Renders the tools page and the statistics dialog in the light and the dark palette to
// <build>/gallery/*.png, so that anyone can look at them. The checks only make sure the
// touched states are the ones pictured.
#include "core/setting/setting_utils.h"
#include "features/find/find_page_desktop.h"
#include "features/find/stat/stat_page.h"
#include "features/find/stat/stat_page_logic.h"
#include "stat/stat_fixture.h"
#include "widgets/qv_chart/qv_bar_chart.h"
#include "widgets/qv_chart/qv_line_chart.h"
#include "widgets/qv_chart/qv_pie_chart.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <cmath>
#include <numbers>

namespace {

QString galleryDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

void save(QWidget *widget, const QString &name)
{
    ASSERT_TRUE(
        widget->grab().save(galleryDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
}

class FindGalleryTest : public StatWindowFixture
{
protected:
    // A hundred days from three devices and a shelf of books of very different sizes.
    void putLibrary()
    {
        const QStringList books = strs({"长夜将尽", "短歌行", "雾城旧事", "星海拾遗", "山河故人",
                                        "青灯", "无名之书", "北方来信", "空白"});
        for (int i = 0; i < books.size(); ++i) {
            putBook(QStringLiteral("b%1").arg(i), books[i]);
            const qint64 words = i == books.size() - 1 ? 0 : 180000 / (i + 1) + 3000 * i;
            putChapter(QStringLiteral("c%1").arg(i), QStringLiteral("b%1").arg(i), words * 9 / 10,
                       words);
        }
        qint64 total = 120000;
        const QDate today = QDate(2026, 3, 10);
        for (int d = 99; d >= 0; --d) {
            const qint64 day = today.addDays(-d).startOfDay().toMSecsSinceEpoch();
            for (int device = 0; device < 3; ++device) {
                if ((d + device) % 4 == 0)
                    continue;
                const qint64 input = ((d * 37 + device * 53) % 900) * (device + 1);
                total += input;
                putStat(QStringLiteral("s%1_%2").arg(d).arg(device), day, total * 9 / 10, total,
                        input * 9 / 10, input, day + device,
                        QStringLiteral("device%1").arg(device));
            }
        }
    }

    void theme(bool dark)
    {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        TestUtils::drainEvents();
    }

    static QString suffix(bool dark)
    {
        return dark ? QStringLiteral("_dark") : QStringLiteral("_light");
    }
};

} // namespace

TEST_F(FindGalleryTest, ToolsPageAtThreeWidths)
{
    openWindow(1050, 420, [] { return new FindPageDesktop; });
    for (bool dark : {false, true}) {
        theme(dark);
        for (int width : {599, 719, 1050}) {
            window->resize(width, width < 600 ? 520 : 420);
            TestUtils::drainEvents();
            save(window.get(), QStringLiteral("find_page_%1").arg(width) + suffix(dark));
        }
    }
}

TEST_F(FindGalleryTest, StatisticsDialogForEachPeriodWithTouchedPoints)
{
    putLibrary();
    openWindow(1100, 700);
    for (bool dark : {false, true}) {
        theme(dark);
        for (Days days : {Days::day7, Days::day30, Days::day100}) {
            StatPage *page = StatPage::start();
            QSignalSpy loaded(page->logic()->statBean.notifier(), &ObservableSignal::changed);
            if (days != Days::day7)
                page->logic()->selectDays(days);
            ASSERT_TRUE(loaded.wait(5000));
            if (days != Days::day7 && loaded.count() < 2) {
                ASSERT_TRUE(loaded.wait(5000));
            }
            TestUtils::drainEvents();
            const int n = daysCount(days);
            ASSERT_EQ(page->lineChart()->spots().size(), n);

            QvLineChart *line = page->lineChart();
            const int lineIndex = n - 2;
            QTest::mouseClick(line->viewport(), Qt::LeftButton, {},
                              line->spotPosition(lineIndex).toPoint());
            ASSERT_EQ(line->showingTooltips.get(), (QList<QList<int>>{{lineIndex}}));
            QvBarChart *bar = page->barChart();
            const int barIndex = 1;
            QTest::mouseClick(bar->viewport(), Qt::LeftButton, {},
                              bar->barRect(barIndex).center().toPoint());
            ASSERT_EQ(bar->touchedIndex.get(), barIndex);
            const QString name = QStringLiteral("stat_dialog_%1").arg(n) + suffix(dark);
            save(window.get(), name + QStringLiteral("_top"));

            auto *scroll = page->findChild<QScrollArea *>();
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            TestUtils::drainEvents();
            QvPieChart *pie = page->pieChart();
            const QvPieChart::Section section = pie->sections().value(1);
            const qreal radians = (section.start + section.sweep / 2 - 90) * std::numbers::pi / 180;
            const QPointF inside =
                pie->center() + QPointF(std::cos(radians), std::sin(radians)) * 60;
            QTest::mouseMove(pie, QPoint(1, 1));
            QTest::mouseMove(pie, inside.toPoint());
            ASSERT_EQ(pie->touchedIndex.get(), section.point);
            QTRY_VERIFY(!pie->isAnimating());
            save(window.get(), name + QStringLiteral("_bottom"));
            ASSERT_TRUE(navigator()->remove(navigator()->currentRoute()));
            TestUtils::drainEvents();
        }
    }
}
