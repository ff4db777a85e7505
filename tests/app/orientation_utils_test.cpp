#include "core/setting/kv_store.h"
#include "core/setting/orientation_utils.h"
#include "core/setting/setting_utils.h"
#include "support/test_utils.h"

#include <gtest/gtest.h>

// "portrait" allows portrait-up only, "landscape" both landscape sides, "system" all (an empty
// list); any other text leaves the last choice as it was.
TEST(OrientationUtilsTest, ModeSettingChoosesTheAllowedOrientations)
{
    await(KvStore::init());
    using D = DeviceOrientation;
    struct Case
    {
        QString mode;
        QList<D> allowed;
    };
    const Case cases[] = {
        {QStringLiteral("portrait"), {D::portraitUp}},
        {QStringLiteral("landscape"), {D::landscapeLeft, D::landscapeRight}},
        {QStringLiteral("upsideDown"), {D::landscapeLeft, D::landscapeRight}},
        {QStringLiteral("system"), {}},
        {QStringLiteral("Portrait"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        SettingUtils::orientationMode().setValue(c.mode);
        await(OrientationUtils::setOrientationMode());
        EXPECT_EQ(OrientationUtils::preferredOrientations().get(), c.allowed);
    }
}
