#pragma once

#include "core/database/tb_stat/stat_dao.h"
#include "core/screen/keyboard_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/utils/toast_utils.h"
#include "features/editor/modules/speed/speed_utils.h"
#include "features/find/stat/stat_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QWidget>

// Renders a widget to <build>/gallery/NAME.png, to be looked at.
inline void save(QWidget *widget, const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
    QDir().mkpath(dir);
    ASSERT_TRUE(widget->grab().save(QDir(dir).absoluteFilePath(name + QStringLiteral(".png"))));
}

// The writing aids' tests: a real library file, the fake clock of the statistics tests, a window
// with the navigator, and the toasts kept in a list.
class AidsFixture : public StatWindowFixture
{
protected:
    void SetUp() override
    {
        StatWindowFixture::SetUp();
        startFromDefaults();
        catchToasts();
    }

    // The window installs its own toast overlay; the toasts go to the list all the same.
    void openWindow(int width = 800, int height = 600, std::function<QWidget *()> home = {})
    {
        StatWindowFixture::openWindow(width, height, std::move(home));
        catchToasts();
    }

    void catchToasts()
    {
        ToastUtils::setPresenter({[this](const QString &text, int) { toasts << text; },
                                  [] {
                                  }});
    }

    void TearDown() override
    {
        SpeedUtils::stopSpeedService();
        ToastUtils::setPresenter({});
        StatWindowFixture::TearDown();
    }

    // Many cases may share one process: each starts without a run, with an empty key-value
    // store but for this device's id (a book's phrases, the tips shown) and with the defaults of
    // the settings the aids read, which live on in memory.
    static void startFromDefaults()
    {
        SpeedUtils::stopSpeedService();
        for (const QString &key : KvStore::allKeys())
            KvStore::remove(key);
        DeviceIdUtils::setDeviceId(QString::fromLatin1(kDevice));
        SettingUtils::isOnlyTextMode().setValue(SettingKeys::isOnlyTextMode.defaultValue);
        SettingUtils::isShowQuickInputBar().setValue(SettingKeys::isShowQuickInputBar.defaultValue);
        SettingUtils::themeMode().setValue(ThemeMode::system);
        SpeedSetting &speed = Settings::editorSpeed();
        speed.isShow.setValue(SettingKeys::speedIsShow.defaultValue);
        speed.isSimpleMode.setValue(SettingKeys::speedIsSimpleMode.defaultValue);
        speed.isHourUnit.setValue(SettingKeys::speedIsHourUnit.defaultValue);
        KeyboardUtils::height().set(0);
        KeyboardUtils::state().set(KeyboardState::hide);
    }

    // This device's statistics rows of the day, all of them.
    QList<Stat> myRowsOf(qint64 day)
    {
        return db([day](DbConnection &c) {
            QList<Stat> rows = AppDb::statDao().queryByDate(c, day);
            rows.removeIf([](const Stat &row) { return row.deviceId != QLatin1String(kDevice); });
            return rows;
        });
    }

    QStringList toasts;
};
