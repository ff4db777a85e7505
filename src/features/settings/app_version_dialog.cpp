#include "features/settings/app_version_dialog.h"

#include "core/utils/async_utils.h"
#include "widgets/dialog/dialog_collection.h"

void AppVersionDialog::show()
{
    unawaited(DialogCollection::showAppVersionDialog());
}
