// SPDX-License-Identifier: MIT
// The desktop's house ads: their two settings, the cars they show, and their answers,
// which come from a worker through the mailbox in a later frame.
#include "tests/support/engine_fixture.h"

#include <optional>

#include "platform/house_ads.h"

namespace prueba {
namespace {

using engine::AdKind;
using platform::HouseAds;
using platform::HouseAdSettings;

// Checks how the two settings are read, then drives HouseAds inside the engine fixture. A load is
// answered in two steps: Settle lets the worker finish, and the next frame delivers the answer
// from the mailbox to the callback. What an ad shows comes from the offer held by the fixture,
// which a test changes between loads. Showing an ad likewise reports back one frame later, so the
// tests look both before and after that frame.
TEST(HouseAdSettingsTest, TheTwoVariablesAreReadAndABadValueKeepsTheDefault) {
    using Fill = HouseAdSettings::Fill;
    struct Case {
        // Null stands for a variable that is not set, here and in delay.
        const char* ads;
        const char* delay;
        Fill fill;
        bool opensFail;
        double seconds;
        const char* warning;  // a part of it; empty: none
    };
    // Both ends of the delay's range are tried: 0 and 30 are taken, while -1 and 31 fall back to
    // 0.6 with a warning. An empty delay counts as unset and gives no warning, but 2s is refused
    // for its trailing letter.
    const Case cases[] = {
        {nullptr, nullptr, Fill::Fill, false, 0.6, ""},
        {"fill", "0", Fill::Fill, false, 0, ""},
        {"nofill", "2.5", Fill::NoFill, false, 2.5, ""},
        {"fail", "", Fill::Fail, false, 0.6, ""},
        {"open-fails", "30", Fill::Fill, true, 30, ""},
        {"siempre", nullptr, Fill::Fill, false, 0.6, "CINCO_ADS='siempre' is none of"},
        {nullptr, "-1", Fill::Fill, false, 0.6, "CINCO_ADS_DELAY='-1'"},
        {nullptr, "31", Fill::Fill, false, 0.6, "CINCO_ADS_DELAY='31'"},
        {nullptr, "2s", Fill::Fill, false, 0.6, "CINCO_ADS_DELAY='2s'"},
    };
    for (const Case& c : cases) {
        // A std::string cannot be built from null, so unset values get a label.
        SCOPED_TRACE(std::string(c.ads ? c.ads : "(unset)") + " / " + (c.delay ? c.delay : "(unset)"));
        std::string warning;
        const HouseAdSettings s = platform::ReadHouseAdSettings(c.ads, c.delay, warning);
        EXPECT_EQ(s.fill, c.fill);
        EXPECT_EQ(s.opensFail, c.opensFail);
        EXPECT_DOUBLE_EQ(s.delay, c.seconds);
        // Every text contains the empty string, so a case that expects no warning needs an exact
        // comparison.
        if (*c.warning)
            EXPECT_THAT(warning, ::testing::HasSubstr(c.warning));
        else
            EXPECT_EQ(warning, "");
    }
}

class Casa : public EngineTest {
protected:
    // Holds what the callback received. The error is copied out of its pointer, so it can still be
    // read after the callback has returned.
    struct Answer {
        std::unique_ptr<engine::Ad> ad;
        std::optional<engine::AdError> error;
    };
    // Builds a network with no delay and two cars, deportivo at index 0 and pickup at 1. The last
    // argument reads the fixture's offer when it is called, so changing offer later affects the
    // next load without a new network.
    std::unique_ptr<HouseAds> Network(HouseAdSettings::Fill fill = HouseAdSettings::Fill::Fill,
                                      bool opensFail = false) {
        HouseAdSettings s;
        s.fill = fill;
        s.opensFail = opensFail;
        s.delay = 0;
        return std::make_unique<HouseAds>(
            s, std::vector<platform::HouseAdCar>{{"deportivo", {1, 0.8f, 0.1f, 1}}, {"pickup", {1, 0.45f, 0.05f, 1}}},
            [this] { return offer; });
    }
    // One load, answered and delivered.
    Answer Load(HouseAds& ads, AdKind kind, engine::Component& owner) {
        // The callback writes to these locals by reference, so the answer has to arrive before
        // this method returns.
        Answer got;
        bool answered = false;
        ads.Load(kind, "unidad", {{"carreras"}}, owner,
                 [&](std::unique_ptr<engine::Ad> ad, const engine::AdError* error) {
                     answered = true;
                     got.ad = std::move(ad);
                     if (error) got.error = *error;
                 });
        // Waits for the worker without running the callback, which separates the worker's part
        // from the frame's.
        ads.Settle();
        EXPECT_FALSE(answered) << "an answer runs in a frame, never on the worker";
        Frames(1);
        EXPECT_TRUE(answered);
        return got;
    }
    // The cast is not checked at run time, so pass only ads that really are ScreenAd objects.
    static const engine::AdContent& Content(const engine::Ad& ad) {
        return static_cast<const engine::ScreenAd&>(ad).content();
    }
    // Each call makes a new object, so a test that wants one owner for several loads keeps the
    // reference.
    Recorder& Owner() { return *Make("Dueño", "d")->GetComponent<Recorder>(); }
    // The car's index, the name to show and the price. An empty name falls back to the car's own,
    // and an index of -1 means there is no car left to offer.
    platform::HouseAdOffer offer{0, "", 750};
};

// Each load names the car the showroom offers at that moment, at its price, in its paint;
// "no cuesta nada" only for a free one, and no car once every car is owned.
TEST_F(Casa, EachLoadShowsTheCarTheShowroomOffersAtItsPrice) {
    auto ads = Network();
    Recorder& owner = Owner();
    const Answer first = Load(*ads, AdKind::Interstitial, owner);
    ASSERT_TRUE(first.ad);
    EXPECT_FALSE(first.error);
    EXPECT_EQ(Content(*first.ad).headline, "Nuevo en el salón: Deportivo") << "the car's own name when none is given";
    EXPECT_EQ(Content(*first.ad).body, "Valor: 750 monedas. ¡Ven a verlo al salón!");
    EXPECT_EQ(Content(*first.ad).picture, "car");
    EXPECT_EQ(Content(*first.ad).tint, (engine::Color{1, 0.8f, 0.1f, 1}));
    EXPECT_THAT(first.ad->ResponseInfo(), ::testing::HasSubstr("unidad"));

    // The offer's name replaces the car's own, pickup, while the tint still comes from the car at
    // index 1. A price of 0 selects the text for a free car.
    offer = {1, "Pickup doble", 0};
    const Answer second = Load(*ads, AdKind::Rewarded, owner);
    ASSERT_TRUE(second.ad);
    EXPECT_EQ(Content(*second.ad).headline, "Nuevo en el salón: Pickup doble");
    EXPECT_EQ(Content(*second.ad).body, "Tu próximo auto no cuesta nada. Míralo hasta el final y gana 1000 monedas");
    EXPECT_EQ(Content(*second.ad).tint, (engine::Color{1, 0.45f, 0.05f, 1}));
    EXPECT_EQ(Content(*second.ad).reward.amount, 1000);

    // With no car to offer the price plays no part: 14250 must not appear in the text.
    offer = {-1, "", 14250};
    const Answer third = Load(*ads, AdKind::Interstitial, owner);
    ASSERT_TRUE(third.ad);
    EXPECT_EQ(Content(*third.ad).headline, "Tu salón está completo");
    EXPECT_EQ(Content(*third.ad).body, "Ya tienes todos los autos. ¡Ven a verlo al salón!");

    const engine::AdReport r = ads->Report();
    EXPECT_EQ(r.service, "house");
    // The first and third loads were interstitials and the second was rewarded, so the counts are
    // kept by kind.
    EXPECT_EQ(r.interstitial.loads, 2);
    EXPECT_EQ(r.interstitial.ready, 2);
    EXPECT_EQ(r.rewarded.filled, 1);
}

TEST_F(Casa, EverySettingGivesItsOwnAnswer) {
    using Fill = HouseAdSettings::Fill;
    struct Case {
        const char* what;
        Fill fill;
        bool opensFail;
        int loadError;  // 0: filled
        bool opens;
    };
    // Loading and opening fail separately: open-fails still loads an ad, with loadError 0, and
    // goes wrong only when it is shown.
    const Case cases[] = {
        {"fill", Fill::Fill, false, 0, true},
        {"nofill", Fill::NoFill, false, 3, false},
        {"fail", Fill::Fail, false, 2, false},
        {"open-fails", Fill::Fill, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto ads = Network(c.fill, c.opensFail);
        Answer a = Load(*ads, AdKind::Interstitial, Owner());
        if (c.loadError) {
            EXPECT_FALSE(a.ad);
            ASSERT_TRUE(a.error);
            EXPECT_EQ(a.error->code, c.loadError);
            // A refused load brings no ad, so there is nothing to show.
            continue;
        }
        ASSERT_TRUE(a.ad);
        std::vector<std::string> heard;
        // Both handlers are set before Show, and they write to heard, which outlives the frame
        // that calls them.
        a.ad->opened = [&] { heard.push_back("opened"); };
        a.ad->failedToOpen = [&](const engine::AdError& e) { heard.push_back("failed: " + e.message); };
        a.ad->Show();
        EXPECT_TRUE(heard.empty()) << "notifications come in the next frame";
        Frames(1);
        EXPECT_THAT(heard, ::testing::ElementsAre(c.opens ? "opened" : "failed: The ad could not be shown."));
        EXPECT_EQ(engine::AdScreen::Showing(E()) != nullptr, c.opens);
        // An open ad stops the game's time; one that failed to open must leave it running.
        EXPECT_EQ(E().timeScale(), c.opens ? 0 : 1);
        // Clears the screen for the next case, since all of them share one engine. There is none
        // to close when the ad failed to open.
        if (auto* screen = engine::AdScreen::Showing(E())) screen->Close();
        Frames(1);
    }
}

TEST_F(Casa, AnAnswerForAComponentThatIsGoneIsDropped) {
    auto ads = Network();
    engine::Object* asker = Make("Pregunta", "p");
    bool answered = false;
    ads->Load(AdKind::Interstitial, "unidad", {}, *asker->GetComponent<Recorder>(),
              [&](std::unique_ptr<engine::Ad>, const engine::AdError*) { answered = true; });
    // The owner goes while its load is still unanswered, because no frame has run yet. The answer
    // then finds nobody to go to.
    E().DestroyImmediate(asker);
    ads->Settle();
    // One frame is enough to deliver to a living owner, as Load shows, so two leave room for a
    // late answer.
    Frames(2);
    EXPECT_FALSE(answered);
    // A dropped ad must not count as ready either.
    EXPECT_EQ(ads->Report().interstitial.ready, 0);
}

}  // namespace
}  // namespace prueba
