/*
 * Stores the new authorisation, then announces it, even when nothing changed.
 */
#include "platform/device/Notifications.h"

namespace lunaveil {

void NotificationService::changeAuthorisation(Authorisation state)
{
    authorisation = state;
    dispatchEventWith(AUTHORISATION_CHANGED);
}

} // namespace lunaveil
