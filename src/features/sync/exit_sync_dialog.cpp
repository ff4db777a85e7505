#include "features/sync/exit_sync_dialog.h"

#include "core/user/user_utils.h"

void ExitSyncDialog::show()
{
    // Nobody can be signed in yet, so there is never anything to sync before leaving.
    if (m_onExit)
        m_onExit();
}
