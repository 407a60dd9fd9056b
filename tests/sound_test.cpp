// The shared sounds: the one-shot table, the chase music and the teddy track with their fades,
// the notice, the ambience faders, the music switches and the day title's sound.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/scenes.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "game/audio/MorglaGoneText.h"
#include "game/audio/PlayMusic.h"
#include "game/audio/SoundEffectsPlayerInBed.h"
#include "game/audio/backgroundSound.h"
#include "game/audio/fadeUpDownMorglaHunt.h"
#include "game/audio/fadeUpDownTeddyMusic.h"
#include "game/audio/musicFade.h"
#include "game/audio/soundEffects.h"
#include "game/audio/stopMusik.h"
#include "test_support.h"

using namespace morgla;

namespace {

// Gives each test its own engine with the systems installed. Time moves in steps of 1/60 second of
// game time, so the usual tolerance of 0.05 seconds is three frames.
class Sounds : public ::testing::Test {
  protected:
    Sounds() { engine.installSystems(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    void runFor(double seconds) {
        // The end is compared with a slack of 1e-6, so that rounding in the summed frame times
        // does not add a frame: 0.5 seconds should be 30 frames.
        double end = engine.time() + seconds;
        while (engine.time() < end - 1e-6) engine.frame(1.0 / 60.0);
    }
    // An object with a looping source of `clip` and a behaviour T after it.
    template <class T>
    T& holder(const std::string& name, const std::string& clip, float volume = 0) {
        GameObject& o = engine.scene().create(name);
        // Switched off while it is built, so that the source has its clip, loop and volume before
        // the object becomes active and T starts.
        o.setActive(false);
        auto& source = o.addComponent<AudioSource>();
        source.clip = SoundAsset{clip};
        source.loop = true;
        // The source does not start by itself, so a start in the record comes from T.
        source.playOnAwake = false;
        source.volume = volume;
        T& t = o.addComponent<T>();
        o.setActive(true);
        return t;
    }
    // The object must have an AudioSource, as those made by holder do; the pointer is not checked.
    static AudioSource& sourceOf(Component& c) { return *c.getComponent<AudioSource>(); }
    // Counts the plays of one clip since the record was last cleared. The record belongs to Audio
    // and not to an object, so plays from several holders add up.
    int starts(const std::string& clip) const {
        int n = 0;
        for (auto& p : Audio::record()) n += p.clip == clip;
        return n;
    }
    // Frames until `done` holds, in seconds of game time (or -1 after `limit` seconds).
    template <class F>
    double secondsUntil(F done, double limit = 30) {
        // The condition is tested before the first frame, so one that already holds gives 0. The
        // -1 for a timeout lies outside the tolerance of the times expected here and fails the
        // check.
        double start = engine.time();
        while (!done()) {
            if (engine.time() - start > limit) return -1;
            frames(1);
        }
        return engine.time() - start;
    }

    Engine engine;
};

}  // namespace

TEST_F(Sounds, EveryOneShotPlaysItsOwnClipAtTheHolder) {
    // A holder whose every clip field names the game's sound of the same name; loading it checks
    // that each of those sounds exists.
    const ClassInfo& info = *ClassRegistry::instance().find("soundEffects");
    json table = {{"type", "soundEffects"}};
    for (const FieldInfo& f : info.fields) table[f.name] = f.name;
    // The table goes through a scene file, so the sounds are resolved by the loader in the way a
    // real scene's are.
    testing_support::TempDir dir;
    testing_support::writeFile(dir / "Holder.json",
                               json{{"scene", "Holder"},
                                    {"objects", json::array({{{"name", "SoundHolder"},
                                                              {"position", {4, 1, -2}},
                                                              {"components", json::array({table})}}})}}
                                   .dump());
    engine.loadSceneFile(dir / "Holder.json");
    soundEffects& effects = *engine.scene().byPath("SoundHolder")->getComponent<soundEffects>();
    // SOUND_EFFECTS is expanded into one row per operation. OVER_ROW makes a row of two clips, the
    // one underneath first and then the operation's own, and the comparison below depends on that
    // order.
    struct Row {
        const char* operation;
        std::vector<std::string> clips;
    } rows[] = {
#define ONE_ROW(X, clip, operation) {#operation, {#clip}},
#define OVER_ROW(X, clip, operation, under) {#operation, {#under, #clip}},
        SOUND_EFFECTS(ONE_ROW, OVER_ROW, )
#undef ONE_ROW
#undef OVER_ROW
    };
    // The registered methods are counted separately, so an operation that is missing from the
    // macro table fails here.
    EXPECT_EQ(std::size(rows), info.methods.size()) << "every operation is in the table";
    for (const Row& r : rows) {
        // Cleared for each operation, so the record holds just the plays that this one caused.
        Audio::clearRecord();
        ASSERT_TRUE(invoke(effects, r.operation)) << r.operation;
        std::vector<std::string> played;
        for (auto& p : Audio::record()) {
            played.push_back(p.clip);
            EXPECT_TRUE(p.source.empty()) << "a one-shot at a point";
            // The position comes from the scene file: the sound must be placed where the holder
            // stands and not at the origin.
            EXPECT_LT(glm::distance(p.position, Vec3{4, 1, -2}), 1e-4f);
            EXPECT_TRUE(p.spatial);
        }
        EXPECT_EQ(played, r.clips) << r.operation;
    }
}

TEST_F(Sounds, ChaseMusicFadesByTheTable) {
    // The full volume is 0.7, so the times stand for rates: 7 seconds is 0.1 per second, 14
    // seconds is 0.05, and the quick capture falls at 1.05 per second, which takes about 0.67
    // seconds.
    struct Case {
        const char* what;
        const char* flags;  // set once the music is at full volume
        double seconds;     // from full volume to silence
    } cases[] = {
        {"the chase ends", "", 7.0},
        {"the player is caught", "playerCaught", 14.0},
        {"the quick nightmare capture", "playerCaught morglaSmackPlayer", 0.7 / 1.05},
        {"the enemy is knocked out", "morglaDead", 14.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& music = holder<fadeUpDownMorglaHunt>(std::string("Chase ") + c.what, "morglaHuntMusic");
        Audio::clearRecord();
        music.startFade = true;
        // musicOn turns true when the rise is complete: 0.7 at 0.2 per second takes 3.5 seconds.
        double rise = secondsUntil([&] { return music.musicOn; });
        EXPECT_NEAR(rise, 0.7 / 0.2, 0.05);
        EXPECT_FLOAT_EQ(music.volume, 0.7f);
        EXPECT_FLOAT_EQ(sourceOf(music).volume, 0.7f);
        EXPECT_TRUE(sourceOf(music).isPlaying());
        // One start for the whole rise, although the fade ran over some 210 frames.
        EXPECT_EQ(starts("morglaHuntMusic"), 1);

        std::string flags = c.flags;
        // Only the plain end of a chase drops startFade. In the other rows it stays set, so the
        // capture or the knockout has to win over a request to play.
        music.startFade = flags.empty() ? false : true;
        // A plain text search is enough, because none of the three flag names is contained in
        // another.
        music.playerCaught = flags.find("playerCaught") != std::string::npos;
        music.morglaSmackPlayer = flags.find("morglaSmackPlayer") != std::string::npos;
        music.morglaDead = flags.find("morglaDead") != std::string::npos;
        double fall = secondsUntil([&] { return music.volume == 0; });
        EXPECT_NEAR(fall, c.seconds, 0.05);
        EXPECT_FALSE(music.musicOn);
        // One more frame after silence gives the behaviour time to stop the source and clear its
        // flags.
        frames(1);
        EXPECT_FALSE(sourceOf(music).isPlaying());
        // All four flags have to be down, or the next chase would begin with an old capture or
        // knockout still in force.
        EXPECT_FALSE(music.startFade || music.playerCaught || music.morglaDead || music.morglaSmackPlayer);

        // The next chase starts the music again, and rises at the ordinary rate.
        music.startFade = true;
        frames(1);
        EXPECT_TRUE(sourceOf(music).isPlaying());
        // The record has not been cleared since the start of this case, so the second start makes
        // two.
        EXPECT_EQ(starts("morglaHuntMusic"), 2);
        // One frame of the rise has already passed, which the tolerance covers.
        EXPECT_NEAR(secondsUntil([&] { return music.musicOn; }), 3.5, 0.05);
        music.startFade = false;
        // In the row of the quick capture this also shows that morglaSmackPlayer did not stay set:
        // the same flag without it takes 14 seconds again.
        music.playerCaught = true;
        EXPECT_NEAR(secondsUntil([&] { return music.volume == 0; }), 14.0, 0.05)
            << "a normal capture fades slowly";
        // Each row makes its own object, so the finished one is switched off before the next
        // begins.
        engine.scene().byPath(std::string("Chase ") + c.what)->setActive(false);
    }
}

TEST_F(Sounds, AChaseThatEndsEarlyFadesFromWhereItStood) {
    auto& music = holder<fadeUpDownMorglaHunt>("Chase", "morglaHuntMusic");
    music.startFade = true;
    runFor(1.5);
    // 1.5 seconds at 0.2 per second gives 0.3. musicOn is still false, since 0.7 was not reached.
    EXPECT_NEAR(music.volume, 0.3f, 0.01f);
    EXPECT_FALSE(music.musicOn);
    music.startFade = false;
    // From 0.3 at 0.1 per second the fall takes 3 seconds, not the 7 it takes from full volume.
    EXPECT_NEAR(secondsUntil([&] { return music.volume == 0; }), 3.0, 0.05);
    // A capture while fading in takes over at once.
    music.startFade = true;
    runFor(1.0);
    music.playerCaught = true;
    runFor(1.0);
    // One second up at 0.2 per second, then one second down at 0.05, leaves 0.15. If the rise had
    // gone on beside the capture, the volume would be higher.
    EXPECT_NEAR(music.volume, 0.2f - 0.05f, 0.01f);
    EXPECT_TRUE(music.startFade) << "cleared only when the capture's fade is over";
}

TEST_F(Sounds, TheTeddyTrackRisesAndFallsEachTime) {
    auto& music = holder<fadeUpDownTeddyMusic>("Teddy", "teddyMusic");
    // The first round ends by dropping startFade and the second by a capture. The second rise also
    // shows that the first fall left nothing behind that blocks a new start.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        music.startFade = true;
        EXPECT_NEAR(secondsUntil([&] { return music.musicOn; }), 3.5, 0.05);
        EXPECT_FLOAT_EQ(sourceOf(music).volume, 0.7f);
        // Nothing clears the record between the rounds, so the count is 1 and then 2.
        EXPECT_EQ(starts("teddyMusic"), round + 1);
        if (round == 0) {
            music.startFade = false;
            EXPECT_NEAR(secondsUntil([&] { return music.volume == 0; }), 7.0, 0.05);
        } else {
            music.playerCaught = true;
            EXPECT_NEAR(secondsUntil([&] { return music.volume == 0; }), 14.0, 0.05);
            frames(1);
            // startFade was still set when the capture came, so the end of the capture's fade must
            // clear it as well.
            EXPECT_FALSE(music.playerCaught || music.startFade);
        }
        EXPECT_FALSE(music.musicOn);
    }
}

// The faders' one ramp: towards the target from either side, never past it.
TEST(VolumeRamp, MovesTowardsItsTargetAndHoldsThere) {
    // With a last argument of 1 the volume moves by the whole step. From 0.3 towards 0.4 a step of
    // 0.3 would reach 0.6 and is held at 0.4; from 0.1 towards 0 it is held at 0.
    struct Case {
        float from, target, step, after;
        bool there;
    } cases[] = {
        {0, 0.4f, 0.3f, 0.3f, false}, {0.3f, 0.4f, 0.3f, 0.4f, true}, {0.5f, 0, 0.3f, 0.2f, false},
        {0.1f, 0, 0.3f, 0, true},     {0.4f, 0.4f, 0.3f, 0.4f, true},
    };
    for (const Case& c : cases) {
        float volume = c.from;
        // ramp changes volume in place and returns whether the target is reached, which is also
        // true when it starts there.
        EXPECT_EQ(music_fade::ramp(volume, c.target, c.step, 1), c.there) << c.from << " to " << c.target;
        EXPECT_FLOAT_EQ(volume, c.after) << c.from << " to " << c.target;
    }
}

TEST_F(Sounds, TheGoneNoticeShowsForFiveSecondsOnce) {
    GameObject& notice = engine.scene().create("MorglaGoneNormalText1");
    GameObject& picture = engine.scene().create("Picture", &notice);
    picture.addComponent<UiImage>();
    picture.setActive(false);
    auto& gone = notice.addComponent<MorglaGoneText>();
    gone.text.reset(&picture);
    // The second round shows that the notice can be used again and gets its full time again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        frames(3);
        EXPECT_FALSE(picture.activeSelf());
        gone.textOnOff = true;
        frames(1);
        EXPECT_TRUE(picture.activeSelf());
        // The second request comes at about 3 seconds. At 4.9 the picture still shows and at 5.1
        // it is gone; a restarted timer would have kept it until about 8.
        runFor(3);
        gone.textOnOff = true;  // again while showing: the five seconds go on
        runFor(1.9);
        EXPECT_TRUE(picture.activeSelf());
        runFor(0.2);
        EXPECT_FALSE(picture.activeSelf());
        EXPECT_FALSE(gone.textOnOff);
        // A timer left at its old value would cut the next notice short.
        EXPECT_EQ(gone.timer, 0);
    }
}

// The text field names "Notices", the parent of the object that holds the component. Hiding it
// would hide the notice's own object too, so the load must be refused.
TEST_F(Sounds, AGoneNoticeThatWouldHideItselfIsAFaultOfTheScene) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir / "Notice.json", R"({"scene": "Notice", "objects": [
        {"name": "Notices", "children": [
          {"name": "MorglaGoneEasyText1", "components": [{"type": "MorglaGoneText", "text": "Notices"}]}]}]})");
    try {
        engine.loadSceneFile(dir / "Notice.json");
        // Reached only if the load does not throw, which would otherwise let the test pass without
        // a check.
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
        ASSERT_EQ(e.issues().size(), 1u);
        // The issue names the full path of the object with the component, not the one its field
        // points to.
        EXPECT_EQ(e.issues()[0].objectPath, "Notices/MorglaGoneEasyText1");
        EXPECT_NE(e.issues()[0].message.find("text:"), std::string::npos) << e.what();
    }
}

TEST_F(Sounds, AmbienceFadersMoveTheVolumeAndTheLatestRequestWins) {
    auto& ambience = holder<backgroundSound>("BackgroundSound", "backgroundSound", 0.1f);
    AudioSource& source = sourceOf(ambience);
    // The fade goes from 0.1 to 0.4 at 0.3 per second: 0.25 after half a second and 0.4 after
    // another half. The behaviour clears fadeUp itself when it arrives.
    ambience.fadeUp = true;
    runFor(0.5);
    EXPECT_NEAR(source.volume, 0.25f, 0.01f);
    EXPECT_NEAR(secondsUntil([&] { return !ambience.fadeUp; }), 0.5, 0.05);
    EXPECT_FLOAT_EQ(source.volume, 0.4f);
    ambience.fadeDown = true;
    EXPECT_NEAR(secondsUntil([&] { return !ambience.fadeDown; }), 0.4 / 0.3, 0.05);
    EXPECT_EQ(source.volume, 0);
    // A fade down asked for while a fade up runs replaces it, and the other way round.
    ambience.fadeUp = true;
    // Half a second up from silence reaches 0.15, so the fall that replaces it takes 0.5 seconds
    // and not the 1.33 from full volume.
    runFor(0.5);
    ambience.fadeDown = true;
    frames(1);
    EXPECT_FALSE(ambience.fadeUp);
    EXPECT_NEAR(secondsUntil([&] { return !ambience.fadeDown; }), 0.5, 0.05);
    EXPECT_EQ(source.volume, 0);
    ambience.fadeUp = true;
    // Run just to get back to 0.4; the time it returns is not needed.
    secondsUntil([&] { return !ambience.fadeUp; });
    ambience.fadeDown = true;
    runFor(0.5);
    EXPECT_NEAR(source.volume, 0.25f, 0.01f);
    ambience.fadeUp = true;
    // One frame is enough for the newer request to clear the older flag. The way back from 0.25 to
    // 0.4 then takes half a second.
    frames(1);
    EXPECT_FALSE(ambience.fadeDown);
    EXPECT_NEAR(secondsUntil([&] { return !ambience.fadeUp; }), 0.5, 0.05);
    EXPECT_FLOAT_EQ(source.volume, 0.4f);
    // Already quiet: a fade down is over at once.
    auto& quiet = holder<backgroundSound>("Quiet", "vindSound", 0);
    quiet.fadeDown = true;
    frames(1);
    EXPECT_FALSE(quiet.fadeDown);
}

TEST_F(Sounds, TheClickSoundPlaysWhenItIsSet) {
    auto& menu = holder<backgroundSound>("MenuSound", "backgroundMusic", 0.4f);
    Audio::clearRecord();
    menu.buttonClick();
    // Without a clip in knappLjud the click plays nothing and does not fail.
    EXPECT_TRUE(Audio::record().empty());
    menu.knappLjud = SoundAsset{"buttonclick"};
    menu.buttonClick();
    ASSERT_EQ(Audio::record().size(), 1u);
    EXPECT_EQ(Audio::record()[0].clip, "buttonclick");
    EXPECT_TRUE(Audio::record()[0].oneShot);
    // This one-shot is recorded under the name of its object, unlike those of soundEffects, whose
    // source is empty.
    EXPECT_EQ(Audio::record()[0].source, "MenuSound");
}

TEST_F(Sounds, MusicSourcesObeyTheStoredMusicSwitch) {
    // 0 means music on and 1 means off. A missing key reads 0, so music plays until the player
    // turns it off.
    for (int off : {0, 1}) {
        engine.settings().setInt("musikOnOff", off);
        auto& music = holder<stopMusik>("Music" + std::to_string(off), "backgroundMusic", 1);
        EXPECT_EQ(sourceOf(music).isPlaying(), off == 0);
        // With off at 1 the music is already silent, and turning it off again must change neither
        // the setting nor the source.
        music.turnOff();
        EXPECT_EQ(engine.settings().getInt("musikOnOff"), 1);
        EXPECT_FALSE(sourceOf(music).isPlaying());
        music.turnOn();
        EXPECT_EQ(engine.settings().getInt("musikOnOff"), 0);
        EXPECT_TRUE(sourceOf(music).isPlaying());
    }
    auto& play = holder<PlayMusic>("PlayMusic", "escapeMusic", 0.5f);
    EXPECT_TRUE(sourceOf(play).isPlaying()) << "plays when created";
    // Gives the engine a frame time of 1/60 second, which the steps below are measured by.
    frames(1);
    // A call moves the volume by a single step of 0.2 per second times the frame time, about
    // 0.0033, and does not start a fade that runs on.
    play.fadeUp();
    EXPECT_NEAR(sourceOf(play).volume, 0.5f + 0.2f / 60, 1e-5f);
    // One step up and two down leave the volume one step below the 0.5 it began with.
    play.fadeDown();
    play.fadeDown();
    EXPECT_NEAR(sourceOf(play).volume, 0.5f - 0.2f / 60, 1e-5f);
    play.stopAudio();
    EXPECT_FALSE(sourceOf(play).isPlaying());
}

TEST_F(Sounds, TheDayTitleHasItsSound) {
    GameObject& o = engine.scene().create("SoundHolder");
    // The source gets no clip of its own; the sound that plays comes from startText.
    o.addComponent<AudioSource>();
    auto& inBed = o.addComponent<SoundEffectsPlayerInBed>();
    inBed.startText = SoundAsset{"startText"};
    Audio::clearRecord();
    inBed.startTextSound();
    ASSERT_EQ(Audio::record().size(), 1u);
    EXPECT_EQ(Audio::record()[0].clip, "startText");
    EXPECT_EQ(Audio::record()[0].source, "SoundHolder");
}
