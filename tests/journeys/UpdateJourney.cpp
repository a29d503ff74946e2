#include "core/service/ServiceCaller.h"
#include "journeys/Journey.h"
#include "multi/controller/Context.h"
#include "multi/model/UserModel.h"
#include "platform/base/Json.h"
#include "platform/device/Device.h"

namespace lunaveil {
namespace {

/// A data folder as the game and its embedded server left it before accounts had secrets: a guest who spent some
/// coins online, then played a bonus game offline whose calls still wait in the queue. Its `shown.json` is the
/// account as the game last showed it. The server's keys are left out, so it makes new ones.
const files::Path VERSION_1 = files::Path(LUNAVEIL_TEST_FIXTURES) / "version1";

class Update : public Journey {
protected:
    static auto figures(const Value& account)
    {
        return std::tuple{account["userId"].text(), account["coins"].toInt(), account["cash"].toInt(),
                          account["xpPoints"].toInt(), account["totalGames"].toInt()};
    }
};

TEST_F(Update, TheEmbeddedServersPlayerKeepsTheirAccountAndTheirOfflineGame)
{
    std::filesystem::copy(VERSION_1, folder / "data", std::filesystem::copy_options::recursive);
    const Value shown = json::parse(files::read(VERSION_1 / "shown.json"));
    const std::string userId = shown["userId"].text();

    start();
    wait(3s);
    EXPECT_EQ(figures(state()["user"]), figures(shown));
    EXPECT_TRUE(Device::current().secrets().holds(userId));
    EXPECT_FALSE(Context::serviceCaller().hasCallsInQueue());

    // The server booked the offline game once, and knows the device by its secret from now on.
    start();
    EXPECT_EQ(figures(state()["user"]), figures(shown));
    EXPECT_TRUE(state()["connected"]);
}

} // namespace
} // namespace lunaveil
