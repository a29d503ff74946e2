#include "multi/controller/LoginFlow.h"

#include "core/managers/StorageManager.h"
#include "core/service/ServiceCaller.h"
#include "core/utils/LogUtil.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/FunnelController.h"
#include "multi/controller/LoadController.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/StatsController.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/UserEvent.h"
#include "multi/model/AdsModel.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/UserModel.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Loop.h"
#include "platform/device/Device.h"

namespace lunaveil {
namespace {

constexpr Seconds DEBUG_LOGIN_DELAY = 1000ms;
/// The key of the storage's root record that names the guest that the device played as before it signed in.
constexpr std::string_view GUEST_BEFORE_SIGN_IN = "guestBeforeSignIn";

LoginService& service()
{
    return Device::current().login();
}

} // namespace

void LoginFlow::start()
{
    if (!service().isSupported())
        return;
    service().initialise();

    // A merge that failed leaves the guest with a session that is not theirs, and the server would refuse its token.
    if (const auto session = service().accessToken(); session && session->userId == Context::userModel().userId())
        Context::userModel().setToken(session->token);

    service().on<LoginEvent>(_scope, LoginEvent::SUCCESS, [this](LoginEvent& event) { onLoggedIn(event.profileId); });
    service().on(_scope, LoginEvent::CANCELLED, [this] { onLoginFailed(); });
    service().on(_scope, LoginEvent::ERROR, [this] { onLoginFailed(); });
    service().on<LoginEvent>(_scope, LoginEvent::PROFILE_CHANGED, [this](LoginEvent& event) {
        if (!event.oldProfileId.empty() && event.profileId.empty())
            onSignedOut(event.oldProfileId);
    });
}

bool LoginFlow::isAuthenticated() const
{
    if (!service().isSupported())
        return false;
    const auto session = service().accessToken();
    return (session && session->expires > Loop::current().wallTime()) || service().authenticationToken();
}

void LoginFlow::loginUser()
{
    if (std::exchange(_underWay, true))
        return;
    Context::dispatcher().on(_flow, UserEvent::USER_LOADED, [this] { endFlow(); });
    Context::dispatch(OpenPanelEvent(OpenPanelEvent::FB_CONNECTING_PANEL));
    _explicitLogin = true;

    if (isAuthenticated())
        onLoggedIn();
    else if (service().isSupported())
        service().login(SetupMap::FACEBOOK_PERMISSIONS_FB);
    else if (ViewUtil::getPlatform() == ViewUtil::OTHER_SYSTEM)
        _scope.after(DEBUG_LOGIN_DELAY, [this] { logIn(SetupMap::DEBUG_USER_ID, SetupMap::DEBUG_ACCESS_TOKEN); });
    else
        onLoginFailed();
}

void LoginFlow::onLoggedIn(const std::string& profileId)
{
    if (const auto session = service().accessToken())
        logIn(session->userId, session->token);
    else
        logIn(profileId.empty() ? Context::storageManager().activeUser() : profileId,
              service().authenticationToken().value_or(""));
    Context::adsModel().trackEvent("fb_connected");
}

void LoginFlow::logoutUser()
{
    _explicitLogin = true;
    if (service().isSupported())
        service().logout();
}

void LoginFlow::logIn(const std::string& userId, const std::string& token)
{
    if (userId.empty())
        return onLoginFailed();

    UserModel& user = Context::userModel();
    const bool wasGuest = Context::isRegisteredGuest();
    _previousGuestId = user.userId();
    // Signing out returns to this guest, of all that the device may hold, or to a new one where the device was none
    // yet. An account that signs in again as the game starts, or another account, leaves the note as it is.
    if (wasGuest || Context::isUnidentified())
        Context::storageManager().data().set(GUEST_BEFORE_SIGN_IN, _previousGuestId);
    user.setUserId(userId);
    user.setToken(token);
    if (SetupMap::FIRST_RUN)
        FunnelController::funnel(FunnelController::FUNNEL_LOGGED_WITH_FB);

    if (wasGuest)
        mergeGuest();
    else
        finish();
}

void LoginFlow::mergeGuest()
{
    // An answer that does not say so is taken as a failure: whatever the server did, the guest's id leads to the
    // right account.
    const auto onAnswer = [this](const Value& reply) {
        if (reply["merged"] == true)
            return onMerged();
        console::unusable("merge reply", "merged");
        onMergeFailed();
    };
    _calls.mergeGuestToFB(_previousGuestId, _scope.guard(onAnswer), _scope.guard([this] { onMergeFailed(); }));
    Context::statsController().mergeStat(_previousGuestId);

    // Should the game end before the server answers, it must start as the guest again or their progress is lost.
    Context::storageManager().setActiveUser(_previousGuestId);
}

void LoginFlow::onMerged()
{
    // The guest's id now leads to the account, so its secret would too, even after signing out. It goes first: a
    // device killed in between starts as a guest that it can't prove, and so as a new one.
    Device::current().secrets().forget(_previousGuestId);
    // What the guest still has queued, a batch on the line too, is the account's now and goes before its own.
    const std::string& accountId = Context::userModel().userId();
    Context::serviceCaller().handOverTo(Context::storageManager().userData(accountId), accountId);
    Context::storageManager().setActiveUser(accountId);
    if (SetupMap::FIRST_RUN)
        FunnelController::funnel(FunnelController::FUNNEL_MERGED_GUEST_TO_FB);
    finish();
}

void LoginFlow::onMergeFailed()
{
    LogUtil::logRemotely(Value::object({{"type", "Merge Error"}}));
    Context::userModel().setUserId(_previousGuestId);
    onLoginFailed();
}

void LoginFlow::finish()
{
    _explicitLogin = false;
    Context::dispatch(UserEvent(UserEvent::USER_LOGIN));
    Context::loadController().loadInitEndpoint();
}

void LoginFlow::onLoginFailed()
{
    endFlow();
    Context::dispatch(UserEvent(UserEvent::USER_LOGIN_FAILED));
    onLoggedOut();
}

void LoginFlow::onSignedOut(const std::string& accountId)
{
    if (Context::userModel().userId() != accountId || Context::isRegisteredGuest())
        return onLoggedOut();
    playAsOwnGuest();
    if (std::exchange(_explicitLogin, false))
        Context::dispatch(UserEvent(UserEvent::USER_LOGOUT));
    Context::loadController().loadInitEndpoint();
}

// Signing out leaves nothing of the account with the device but its record, which only signing in again opens: the
// player goes on as the guest they were before, where the server still keeps that guest apart (after a refused
// merge, the device holds its secret still), else as a new one.
void LoginFlow::playAsOwnGuest()
{
    UserModel& user = Context::userModel();
    AccountSecrets& secrets = Device::current().secrets();
    secrets.forget(user.userId());
    user.setToken({});
    Context::friendsModel().clearAllFriends();
    Context::serviceCaller().leaveQueueBehind();

    std::string guestId = StorageManager::UNIDENTIFIED_ACCOUNT;
    Value storage = Context::storageManager().data();
    const Value guestBefore = storage[GUEST_BEFORE_SIGN_IN].clone();
    storage.erase(GUEST_BEFORE_SIGN_IN);
    if (guestBefore.isText()) {
        if (secrets.holds(guestBefore.text()))
            guestId = guestBefore.text();
    } else {
        // Storage from before the device noted its guest: any guest that it can still prove.
        for (const std::string& id : secrets.ids())
            if (id.starts_with(SetupMap::REGISTERED_GUEST_PREFIX))
                guestId = id;
    }
    user.setUserId(guestId);
    const Value stored = Context::storageManager().userData()["userData"];
    user.loadUserData(guestId == StorageManager::UNIDENTIFIED_ACCOUNT || !stored.isObject() ? Value() : stored.clone());
}

void LoginFlow::endFlow()
{
    _underWay = false;
    _flow.clear();
}

void LoginFlow::onLoggedOut()
{
    Context::userModel().setToken({});
    Context::friendsModel().clearAllFriends();
    if (_explicitLogin)
        Context::dispatch(UserEvent(UserEvent::USER_LOGOUT));
    else if (!Context::isRegisteredGuest())
        Context::loadController().loadInitEndpoint();
    _explicitLogin = false;
}

} // namespace lunaveil
