/*
 * Feeds configurations to the adverts model and checks which triggers it keeps and how it starts
 * the attribution tracker, whose failures are counted down by a fake device.
 */
#include "multi/model/AdsModel.h"

#include "multi/support/ModelTest.h"

namespace lunaveil {
namespace {

struct AdsModelTest : ModelTest {
    AdsModel& ads = Context::adsModel();
    AttributionTracker& tracker = game.device().tracker();
};

TEST_F(AdsModelTest, KeepsItsFirstTriggersButNeverOffersAnAdvert)
{
    ads.loadAdsConfig(R"({"showAds": true, "networks": ["chartboost"], "triggers": [
        {"name": "GameEnd"}, {"name": "GameEnd", "type": "video", "params": [3]}, {"name": "MapAd"}]})"_json);
    // This later configuration must not replace the networks already loaded, or initKochava()
    // below would give the tracker settings.
    ads.loadAdsConfig(R"({"networks": ["kochava"]})"_json);

    EXPECT_EQ(ads.getTrigger("GameEnd")->type, "interstitial");
    EXPECT_EQ(ads.getTrigger("GameEnd", 3)->type, "video");
    EXPECT_EQ(ads.getTrigger("GameEnd", 4), nullptr);
    EXPECT_FALSE(ads.isTriggerActive("MapAd"));

    ads.initKochava();
    EXPECT_FALSE(tracker.settings);
}

TEST_F(AdsModelTest, TriesTheTrackerElevenTimesWithGrowingPauses)
{
    ads.loadAdsConfig(R"({"networks": ["kochava"]})"_json);
    tracker.failuresLeft = 13;
    ads.initKochava();
    wait(54s);
    // Thirteen less three is ten attempts within 54 s. The long wait after it adds just one, so
    // the retries do end.
    EXPECT_EQ(tracker.failuresLeft, 3);
    wait(100s);
    EXPECT_EQ(tracker.failuresLeft, 2);

    // A new call starts a new series with short pauses: two failures remain, and the third attempt
    // succeeds within 3 s.
    ads.initKochava();
    wait(3s);
    EXPECT_EQ(tracker.settings.value().androidId, "android-id");
    ads.trackEvent("levelUp", R"({"xpLevel": 2})"_json);
    EXPECT_EQ(tracker.events.at(0).data, R"({"xpLevel":2})");
}

} // namespace
} // namespace lunaveil
