// The player's hand: the look-ray, taking items, the one-slot hand with its drop, loading the
// shotgun and the taser, the hint and label timers, and the hand holder's sway.
#include <gtest/gtest.h>

#include <cctype>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/audio/soundEffects.h"
#include "game/common/fieldAccess.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/items/InventoryController.h"
#include "game/items/PickUp.h"
#include "game/items/SeeObjects.h"
#include "game/items/checkShotgun.h"
#include "game/items/dropObjects.h"
#include "game/items/handObjectMoves.h"
#include "game/items/shootGun.h"

using namespace morgla;

namespace {

// Assigns scene objects to reference fields by the field's declared name, as scene data does.
class Wiring : public FieldReader {
  public:
    // The object handed to every reference read through this reader. setRef sets it before the
    // read, so one reader serves one assignment.
    GameObject* target = nullptr;
    // A read error becomes an exception, so a wrongly typed field stops the test at once instead
    // of leaving a half-wired hand.
    void error(const std::string& m) override { throw std::runtime_error(m); }
    // The path argument is ignored and the assignment happens at once, during read(). The target
    // therefore needs no unique path, and it may still be inactive.
    void resolveObject(const std::string&, std::function<void(GameObject*)> assign) override {
        assign(target);
    }
    bool templateExists(const std::string&) override { return true; }
    bool assetExists(const std::string&, const std::string&) override { return true; }
};

// Writes a reference through the class's own field declaration, as loading does. The field must be
// declared under exactly this name, because the looked-up pointer is used unchecked. The path is
// passed only to give read() a string value; Wiring decides what is assigned.
void setRef(Component& c, const std::string& field, GameObject* o) {
    Wiring w;
    w.target = o;
    c.classInfo().field(field)->read(c, json(o->path()), w);
}

// The cast to unsigned char matters because tolower is undefined for negative values, which a
// plain char can hold.
std::string lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// A player's hand in an empty room: the eye at 1.6 m looking along +z, the game controller with
// the hand's state, the hand holder with its models, and one screen object per label, hint and
// button. PickUp and InventoryController share every object whose field names match apart from
// their case (PadlockkeyText / PadlockKeyText), as they do in the house.
class Hand : public ::testing::Test {
  protected:
    Engine e;
    // Plain pointers to objects the scene owns. They are valid while the engine above lives and
    // are not freed here.
    GameObject *rig, *eye, *gc, *holder, *sounds, *krumlo, *dropPoint, *canvas;
    InventoryController* inv;
    PickUp* pick;
    checkShotgun* gun;
    shootGun* shot;
    // Object by field name, filled partly by SetUp and partly by wireAll. shown() and show() read
    // it with at(), so a misspelt name throws instead of quietly adding an empty entry.
    std::map<std::string, GameObject*> shared;  // by lower-case field name

    void SetUp() override {
        addSceneDir(MORGLA_TEST_DIR "/fixtures");
        e.installSystems();
        Scene& s = e.scene();
        rig = &s.create("Rig");
        rig->setActive(false);  // wired first, then started, as a loaded scene is
        eye = &s.create("Eye", rig);
        eye->transform().setPosition({0, 1.6f, 0});
        dropPoint = &s.create("DropPoint", rig);
        dropPoint->transform().setPosition({0, 1.2f, 0.8f});
        canvas = &s.create("Canvas", rig);
        gc = &s.create("GameController", rig);
        inv = &gc->addComponent<InventoryController>();
        gun = &gc->addComponent<checkShotgun>();
        gun->AmmoPicture.reset(&s.create("AmmoPicture", canvas).addComponent<UiImage>());
        gun->OneAmmo = {"ammoOne"};
        gun->TwoAmmo = {"ammoTwo"};
        holder = &s.create("HandHolder", rig);
        pick = &holder->addComponent<PickUp>();
        holder->addComponent<AudioSource>().playOnAwake = false;
        sounds = &s.create("SoundHolder", rig);
        auto& bank = sounds->addComponent<soundEffects>();
        bank.shotgunLoad = {"shotgunLoad"};
        bank.shotgunEmpty = {"shotgunEmpty"};
        bank.pickUpLoaded = {"pickUpLoaded"};
        krumlo = &s.create("KrumloParent", rig);

        // The hand's buttons are real buttons: the hand button presses through SeeObjects.
        for (const char* b :
             {"pickUpButton", "spinnButton", "dropObjectButton", "shootButton", "shootTaserButton"}) {
            // These objects enter the map before wireAll runs. Otherwise wireAll would make bare
            // objects for the same names, without a Button to press.
            GameObject& o = s.create(b, canvas);
            o.addComponent<Button>();
            o.setActive(false);
            shared[lower(b)] = &o;
        }
        auto& see = shared["pickupbutton"]->addComponent<SeeObjects>();
        setRef(see, "handHolder", holder);
        auto& drop = shared["dropobjectbutton"]->addComponent<dropObjects>();
        (void)drop;

        GameObject& shootRay = s.create("shootRay", holder);
        // The ray's object is also registered by hand, so that the field of this name gets the one
        // carrying the shootGun component.
        shot = &shootRay.addComponent<shootGun>();
        shootRay.setActive(false);
        shared["shootray"] = &shootRay;

        // The references that need a particular object are set first. wireAll skips filled fields,
        // so anything left empty here would receive a bare object named after the field.
        setRef(*pick, "gameController", gc);
        setRef(*pick, "Krumlo", krumlo);
        setRef(*pick, "SeeRay", eye);
        setRef(*pick, "soundHolder", sounds);
        setRef(*inv, "PickUpHolder", holder);
        setRef(*inv, "dropPoint", dropPoint);
        // Both components draw from the same map: the first call creates the objects, and the
        // second reuses those whose lower-case names match. That sharing lets a test check a label
        // without asking which component switched it.
        wireAll(*inv);
        wireAll(*pick);

        // The shotgun in the hand is animated.
        GameObject& anim = s.create("ShotgunAnim", shared["shotgun"]);
        // The model must already be in the map, so this comes after wireAll. The clips need no
        // real motion, just names and a length for isPlaying to report on.
        auto& clips = anim.addComponent<Animation>();
        clips.setClips({{"Load", {{"length", 0.5}}}, {"OpenEmpty", {{"length", 0.5}}}});
        pick->oldShotgunAnim.reset(&clips);

        // Drop templates: the items of the tests have their own, with their pick-up tags.
        for (const InventoryController::Item& i : InventoryController::items())
            (inv->*i.drop).name = "HandItem";
        // These names replace the general one given by the loop above, so they have to follow it.
        // The tests tell the dropped copies apart by their names.
        inv->newAvbitare.name = "ItemPliers";
        inv->newcrowbar.name = "ItemCrowbar";
        inv->newshotGun.name = "ItemShotgun";
        inv->newtaserGun.name = "ItemTaser";
        inv->newtaserGunLoaded.name = "ItemTaserLoaded";
        inv->dropForce = 200;
        pick->plockaUppObject = {"plockaUppObject"};
        pick->plockaUppCrowbar = {"plockaUppCrowbar"};

        rig->setActive(true);
        // Two frames let the newly activated components start and settle. The sound record is
        // cleared after that, so played() counts from the beginning of the test body.
        frames(2);
        Audio::clearRecord();
    }

    // Every reference field still empty gets the shared object of its name (made on first use,
    // hidden): hand models under the holder, everything else on the canvas.
    void wireAll(Component& c) {
        // Going through the declared fields means that a reference added to either component later
        // is wired here without a change to this fixture.
        for (const FieldInfo& f : c.classInfo().fields) {
            if (f.type != "object" || !f.isEmpty(c)) continue;
            // A reference to the map's slot, not a copy of the pointer: assigning to it below also
            // stores the new object for the next field of that name.
            GameObject*& o = shared[lower(f.name)];
            if (!o) {
                // The name decides the parent: "CrowbarText" contains Text and goes on the canvas,
                // while "crowbar" contains neither word and goes under the holder.
                bool model =
                    f.name.find("Text") == std::string::npos && f.name.find("Button") == std::string::npos;
                o = &e.scene().create(f.name, model ? holder : canvas);
                o->setActive(false);
            }
            setRef(c, f.name, o);
        }
    }

    // Fixed steps of 1/60 s, so timers and physics advance equally on a fast and a slow machine.
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.frame(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame. 3.1 s gives 186 frames even if the product comes out
    // a hair below 186, where a plain cast would give 185.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // Asks for visibility through the parents as well: an object that is active itself still
    // counts as hidden under a hidden parent.
    bool shown(const std::string& field) { return shared.at(lower(field))->activeInHierarchy(); }
    void show(const std::string& field) { shared.at(lower(field))->setActive(true); }

    // An item lying `distance` metres from the eye in the direction `yaw` (degrees about +y).
    GameObject& place(const std::string& tag, float distance, float yaw = 0, int layer = 8) {
        GameObject& o = e.scene().create(tag + "Item");
        o.setTag(tag);
        o.setLayer(layer);
        Vec3 dir = math::euler(0, yaw, 0) * Vec3{0, 0, 1};
        // The box is 0.4 m wide and its centre lies 0.2 m beyond the wanted distance: for 4.4 m
        // the centre is at 4.6 m. The box is not turned, so this holds for the quarter turns the
        // tests use.
        o.transform().setPosition(eye->transform().position() +
                                  dir * (distance + 0.2f));  // its near face at `distance`
        o.addComponent<BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
        return o;
    }
    // Sets the view's absolute direction, so look(0) returns to +z whatever came before.
    void look(float yaw) { eye->transform().setRotation(math::euler(0, yaw, 0)); }
    // The hand button, as the player presses it.
    void press() {
        // The button is found among the active controls, so a hidden one fails here. The assertion
        // leaves just this helper; the calling test carries on. The two frames after the click
        // give the press time to act.
        Control* c = e.controls().find("pickUpButton");
        ASSERT_NE(c, nullptr) << "the hand button is not shown";
        c->click();
        frames(2);
    }
    // Counts starts since the last clearRecord. Within a test the number adds up over several
    // actions.
    int played(const std::string& clip) {
        int n = 0;
        for (auto& p : Audio::record()) n += p.clip == clip;
        return n;
    }
    GameObject* found(const std::string& name) {
        // Objects already marked for destruction can still be listed, so they are passed over and
        // an item just taken is not mistaken for one lying in the room.
        for (GameObject* o : allObjects())
            if (o->name() == name && !o->pendingDestroy()) return o;
        return nullptr;
    }
    // Takes an empty shotgun from behind the player and turns back to +z, where the view is then
    // free for the shells the test lays out.
    void carryShotgun() {
        place("shotgun", 1.5f, 180);
        look(180);
        frames(2);
        press();
        look(0);
    }
};

TEST_F(Hand, TakingTheCrowbarDropsThePliersAtTheDropPointWithAPush) {
    // A Ref rather than a plain pointer, because it turns false once its object is destroyed. That
    // is how the test later sees that the pliers left the floor.
    Ref<GameObject> pliers = &place("avbitare", 2);
    place("crowbar", 2, 90);
    frames(2);
    EXPECT_TRUE(shown("pickUpButton"));
    EXPECT_TRUE(shown("mittenRing"));
    EXPECT_TRUE(shown("AvbitarTongText"));
    look(90);  // straight from one item to the other: one name at a time
    frames(2);
    EXPECT_TRUE(shown("CrowbarText"));
    EXPECT_FALSE(shown("AvbitarTongText"));
    // Back to the pliers. The frames after the turn matter, since the press acts on what the
    // look-ray last met.
    look(0);
    frames(2);

    press();
    EXPECT_FALSE(pliers);
    EXPECT_TRUE(inv->haveAvbitare);
    EXPECT_TRUE(shown("avbitare"));
    EXPECT_TRUE(shown("dropObjectButton"));
    EXPECT_FALSE(pick->pickUp);
    EXPECT_EQ(played("plockaUppObject"), 1);
    EXPECT_EQ(found("Pliers(Clone)"), nullptr) << "nothing was carried, so nothing fell";

    look(90);
    frames(2);
    EXPECT_TRUE(shown("CrowbarText"));
    press();
    EXPECT_TRUE(inv->havecrowbar);
    EXPECT_FALSE(inv->haveAvbitare);
    EXPECT_TRUE(shown("crowbar"));
    EXPECT_FALSE(shown("avbitare"));
    EXPECT_TRUE(shown("dropObjectButton")) << "the swap keeps the drop button";
    EXPECT_EQ(played("plockaUppCrowbar"), 1);

    GameObject* copy = found("Pliers(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(inv->dropObject.get(), copy);
    ASSERT_NE(inv->objectRB.get(), nullptr);
    EXPECT_EQ(copy->tag(), "avbitare") << "it can be taken again";
    // The drop point hangs under the rig, not under the eye. Its forward axis is still +z here
    // although the player looks along +x.
    EXPECT_GT(inv->objectRB->velocity().z, 1.0f) << "pushed along the drop point's forward axis";
    // Two frames after the press the copy has hardly travelled, so a distance under half a metre
    // shows where it started.
    EXPECT_LT(glm::length(copy->transform().position() - dropPoint->transform().position()), 0.5f);
}

TEST_F(Hand, DroppingWithEmptyHandsMakesNothingAndHidesEveryTextThreeSecondsLater) {
    // With nothing carried the drop button would be hidden, and the click below needs an active
    // control. The texts are raised by hand so that there is something to hide.
    show("dropObjectButton");
    show("NeedCrowbarText");
    show("CrowbarText");
    show("pickUpButton");
    frames(1);
    // Counted after a frame has run, so the comparison below concerns the drop alone.
    size_t before = allObjects().size();
    e.controls().find("dropObjectButton")->click();
    frames(1);
    EXPECT_EQ(allObjects().size(), before);
    EXPECT_FALSE(shown("dropObjectButton"));
    EXPECT_TRUE(inv->textTimerOnOff);
    EXPECT_TRUE(shown("NeedCrowbarText"));
    // The two waits bracket the three seconds. With the frame after the click, 169 frames (about
    // 2.82 s) have passed here and 193 (about 3.22 s) after the next wait.
    seconds(2.8);
    EXPECT_TRUE(shown("NeedCrowbarText"));
    seconds(0.4);
    EXPECT_FALSE(shown("NeedCrowbarText"));
    EXPECT_FALSE(shown("CrowbarText"));
    EXPECT_FALSE(inv->textTimerOnOff);
}

TEST_F(Hand, TheShotgunTakesTwoShellsAndRefusesTheThird) {
    carryShotgun();
    EXPECT_TRUE(inv->haveshotGun);
    EXPECT_TRUE(pick->oldShotgunAnim->isPlaying("OpenEmpty"));
    EXPECT_FALSE(shown("shootButton")) << "an empty gun has no fire button";
    EXPECT_EQ(played("shotgunEmpty"), 1);

    // One loop for both outcomes: shells 1 and 2 are loaded, shell 3 meets a full gun. The state
    // carries over between rounds, so the order is part of the test.
    for (int shell = 1; shell <= 3; ++shell) {
        SCOPED_TRACE(shell);
        Ref<GameObject> s = &place("ammo", 1.5f);
        frames(2);
        EXPECT_TRUE(shown("AmmoText"));
        press();
        EXPECT_FALSE(pick->pickUp);
        EXPECT_TRUE(inv->haveshotGun) << "loading never drops the gun";
        if (shell <= 2) {
            EXPECT_EQ(gun->HowMuchAmmo, shell);
            EXPECT_TRUE(gun->Loaded);
            EXPECT_TRUE(shot->readyToShoot);
            EXPECT_FALSE(s);
            EXPECT_TRUE(shown("shootButton"));
            EXPECT_TRUE(shown("shootRay"));
            EXPECT_TRUE(pick->oldShotgunAnim->isPlaying("Load"));
            // The record is not cleared between rounds, so the number of loading sounds equals the
            // number of shells taken so far.
            EXPECT_EQ(played("shotgunLoad"), shell);
        } else {
            EXPECT_EQ(gun->HowMuchAmmo, 2);
            EXPECT_TRUE(s) << "the third shell stays where it lies";
            EXPECT_TRUE(pick->oldShotgunLoaded);
            EXPECT_TRUE(shown("ShotgunLoadedText"));
            EXPECT_EQ(played("shotgunLoad"), 2);
            seconds(3.1);
            EXPECT_FALSE(shown("ShotgunLoadedText")) << "the hint goes after 3 s";
            // The refused shell still lies 1.5 m ahead. It has to go, or it would compete with the
            // gun that is laid in the same place below.
            destroy(s.get());
        }
    }

    // Dropped and taken again, the gun keeps its shells.
    e.controls().find("dropObjectButton")->click();
    frames(2);
    EXPECT_FALSE(shown("shootButton"));
    EXPECT_FALSE(shown("shootRay"));
    GameObject* dropped = found("Shotgun(Clone)");
    ASSERT_NE(dropped, nullptr);
    // A kinematic body ignores gravity and the push of the drop, so the gun stays where the next
    // line puts it: in the middle of the view, within reach.
    dropped->getComponent<Rigidbody>()->setKinematic(true);
    dropped->transform().setPosition(eye->transform().position() + Vec3{0, 0, 1.5f});
    frames(2);
    press();
    EXPECT_TRUE(inv->haveshotGun);
    EXPECT_TRUE(shown("shootButton"));
    // A loaded gun greets the hand with the Load clip and its own sound, where the empty one at
    // the top of this test played OpenEmpty.
    EXPECT_TRUE(pick->oldShotgunAnim->isPlaying("Load"));
    EXPECT_EQ(played("pickUpLoaded"), 1);
}

TEST_F(Hand, AShellOrADartWithoutItsWeaponShowsItsHintAndStays) {
    struct Case {
        const char* tag;
        const char* hint;
    } cases[] = {{"ammo", "NeedShotgunText"}, {"taserarrow", "NeedtaserGunText"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Nothing has been taken before this point, so the hand is empty in both cases and the
        // press finds an item it may not keep.
        Ref<GameObject> thing = &place(c.tag, 1.5f);
        frames(2);
        press();
        EXPECT_TRUE(shown(c.hint));
        EXPECT_TRUE(thing);
        EXPECT_FALSE(pick->pickUp);
        EXPECT_TRUE(pick->textTimerOnOff);
        EXPECT_EQ(gun->HowMuchAmmo, 0);
        EXPECT_FALSE(pick->havetaserGunArrow);
        seconds(3.1);
        EXPECT_FALSE(shown(c.hint));
        // The refused item is removed and a frame is run, so that the second case does not meet
        // the first one's item in the view.
        destroy(thing.get());
        frames(1);
    }
}

TEST_F(Hand, TheTaserHoldsOneDartAndKeepsItWhenDropped) {
    place("tasergun", 1.5f, 180);
    look(180);
    frames(2);
    press();
    EXPECT_TRUE(inv->havetaserGun);
    EXPECT_FALSE(shown("taserGunArrow"));
    look(0);

    Ref<GameObject> dart = &place("taserarrow", 1.5f);
    frames(2);
    EXPECT_TRUE(shown("taserGunAmmoText"));
    press();
    EXPECT_TRUE(pick->havetaserGunArrow);
    EXPECT_FALSE(dart);
    EXPECT_TRUE(shown("taserGunArrow"));
    EXPECT_TRUE(shown("shootTaserButton"));
    EXPECT_TRUE(shown("shootTaserRay"));
    EXPECT_FALSE(shown("taserGunAmmoText"));

    // The taser is already loaded, so this dart must survive the press, unlike the first one.
    Ref<GameObject> second = &place("taserarrow", 1.5f);
    frames(2);
    press();
    EXPECT_TRUE(second) << "loaded already";
    EXPECT_TRUE(shown("TaserGunLoadedText"));
    // Clears the view: the dropped taser is put at the same distance and must be what the look-ray
    // meets.
    destroy(second.get());

    // Dropped loaded, the copy is the loaded taser; taken again, the dart and the fire controls are back.
    e.controls().find("dropObjectButton")->click();
    frames(2);
    EXPECT_FALSE(shown("shootTaserButton"));
    EXPECT_FALSE(shown("shootTaserRay"));
    ASSERT_NE(found("TaserLoaded(Clone)"), nullptr);
    // Besides checking the choice of copy, this makes sure that no empty taser exists yet, so the
    // one found at the end comes from the second drop.
    EXPECT_EQ(found("Taser(Clone)"), nullptr);
    GameObject* copy = found("TaserLoaded(Clone)");
    copy->getComponent<Rigidbody>()->setKinematic(true);
    copy->transform().setPosition(eye->transform().position() + Vec3{0, 0, 1.5f});
    frames(2);
    press();
    EXPECT_TRUE(inv->havetaserGun);
    EXPECT_TRUE(shown("taserGunArrow"));
    EXPECT_TRUE(shown("shootTaserButton"));
    EXPECT_TRUE(shown("shootTaserRay"));

    // Without its dart it drops as the empty taser.
    pick->havetaserGunArrow = false;
    e.controls().find("dropObjectButton")->click();
    frames(2);
    EXPECT_NE(found("Taser(Clone)"), nullptr);
}

TEST_F(Hand, TheHandReachesFourAndAHalfMetresOnItsOwnLayer) {
    // The distances lie 0.1 m either side of the limit, measured to the item's near face. The
    // third case is well within reach but on another layer.
    struct Case {
        float distance;
        int layer;
        bool seen;
    } cases[] = {{4.4f, 8, true}, {4.6f, 8, false}, {2.0f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " m on layer " + std::to_string(c.layer));
        Ref<GameObject> item = &place("wrench", c.distance, 0, c.layer);
        frames(2);
        EXPECT_EQ(shown("pickUpButton"), c.seen);
        EXPECT_EQ(shown("wrenchText"), c.seen);
        destroy(item.get());
        frames(2);
    }
    // A layer mask has one bit per layer, so layer 8 alone is 1 shifted left by 8, which is 256.
    EXPECT_EQ(pick->layerMask, 256) << "the hand sees layer 8 only";
}

TEST_F(Hand, WhileThePlayerIsHeldTheHandAndTurnButtonsStayHidden) {
    Ref<GameObject> key = &place("safekey", 2);
    // Everything is set by hand, as if the player had pressed the button just before being caught:
    // a turn button showing, a press pending and a hint with its timer running.
    show("spinnButton");
    pick->playerTaken = true;
    pick->pickUp = true;
    pick->textTimerOnOff = true;
    show("NeedShotgunText");
    frames(2);
    EXPECT_FALSE(shown("pickUpButton"));
    EXPECT_FALSE(shown("spinnButton"));
    EXPECT_TRUE(key);
    EXPECT_FALSE(inv->havesafekey);
    seconds(3.1);
    EXPECT_FALSE(shown("NeedShotgunText")) << "the hint timer still runs";

    pick->playerTaken = false;
    frames(2);
    EXPECT_TRUE(inv->havesafekey) << "the press made meanwhile acts once the player is free";
}

TEST_F(Hand, WhatTheFallBacksHide) {
    // Each row names the tag of what is looked at, and which of the four objects survive two
    // frames of it.
    struct Case {
        const char* tag;
        bool button, ring, label, turn;  // still shown afterwards
    } cases[] = {
        {"Untagged", false, false, false, false},
        {"golv", false, false, false, true},
        {"grus", false, false, false, true},
        {"car", false, false, false, true},
        {"smalldoorLocked", false, true, true, true},
        {"kabel", true, true, false, true},  // a use target shows the hand, not a name
        {"somethingElse", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // All four are switched on before each case, so a false in the table means that the hand
        // hid the object, not that it had never been shown.
        for (const char* o : {"pickUpButton", "mittenRing", "handleText", "spinnButton"}) show(o);
        Ref<GameObject> thing = &place(c.tag, 2);
        frames(2);
        EXPECT_EQ(shown("pickUpButton"), c.button);
        EXPECT_EQ(shown("mittenRing"), c.ring);
        EXPECT_EQ(shown("handleText"), c.label);
        EXPECT_EQ(shown("spinnButton"), c.turn);
        destroy(thing.get());
        frames(1);
    }
    // Nothing in sight hides all four.
    for (const char* o : {"pickUpButton", "mittenRing", "handleText", "spinnButton"}) show(o);
    frames(2);
    for (const char* o : {"pickUpButton", "mittenRing", "handleText", "spinnButton"})
        EXPECT_FALSE(shown(o)) << o;
}

TEST_F(Hand, APressWithNothingInSightWaitsForTheNextItem) {
    // Sets the press flag without the button, which is hidden while nothing is in sight. The flag
    // has to outlast the empty frames and be used up by the first item.
    pick->pickUp = true;
    frames(3);
    EXPECT_TRUE(pick->pickUp);
    place("vas", 2);
    frames(2);
    EXPECT_TRUE(inv->havevas);
    EXPECT_TRUE(shown("vas"));
    EXPECT_FALSE(pick->pickUp);
}

TEST_F(Hand, TakingTheSecurityKeyTellsKrumloItIsGone) {
    // Added after SetUp has wired and started the hand. This works because the hand holds the
    // parent object, so the component must be looked up when the key is taken.
    auto& ai = krumlo->addComponent<EnemyAIKrumlo>();
    // Guards the last check: had the flag been false from the start, the final expectation would
    // prove nothing.
    ASSERT_TRUE(ai.haveSecurityKey);
    place("securitykey", 2);
    frames(2);
    press();
    EXPECT_TRUE(inv->havesecurityKey);
    EXPECT_TRUE(shown("securityKey"));
    EXPECT_FALSE(ai.haveSecurityKey);
}

TEST_F(Hand, TheAmmunitionPictureFollowsTheShells) {
    // An empty gun still expects the one-shell picture. The count is written straight into the
    // field, so this covers the picture and not the loading.
    for (auto [shells, sprite] :
         std::vector<std::pair<float, std::string>>{{2, "ammoTwo"}, {1, "ammoOne"}, {0, "ammoOne"}}) {
        gun->HowMuchAmmo = shells;
        frames(1);
        EXPECT_EQ(gun->AmmoPicture->sprite.name, sprite) << shells << " shells";
    }
}

TEST(HandSway, TheHolderKeepsItsPlaceBesideTheEyeAndTrailsTheViewsTurn) {
    Engine e;
    e.installSystems();
    GameObject& view = e.scene().create("View");
    view.transform().setPosition({1, 1.6f, 2});
    GameObject& holder = e.scene().create("Holder");
    // Held inactive until its place, target and speed are set, because the offset is taken from
    // the two positions when the component starts.
    holder.setActive(false);
    holder.transform().setPosition({1, 1.5f, 2.3f});
    auto& sway = holder.addComponent<handObjectMoves>();
    sway.goFollow.reset(&view);
    sway.speed = 10;  // set at creation to 3 whatever the scene says
    holder.setActive(true);
    EXPECT_EQ(sway.speed, 3);
    // The holder's place minus the view's: (1, 1.5, 2.3) - (1, 1.6, 2) = (0, -0.1, 0.3).
    EXPECT_NEAR(glm::length(sway.vectOffset - Vec3{0, -0.1f, 0.3f}), 0, 1e-5);

    view.transform().setPosition({3, 1.6f, 2});
    view.transform().setRotation(math::euler(0, 90, 0));
    e.frame(1.0 / 60);
    // Still 0.3 m in front of the eye and 0.1 m below it, now that the eye looks along +x.
    EXPECT_NEAR(glm::length(holder.transform().position() - Vec3{3.3f, 1.5f, 2}), 0, 1e-5);
    // One frame turns it by speed x frame time of the way: 3/60 of 90 degrees.
    EXPECT_NEAR(math::angle(holder.transform().rotation(), view.transform().rotation()), 90 * (1 - 3.0 / 60),
                0.5);
    // The first frame left 90 x 0.95 = 85.5 degrees. As each further frame removes the same share
    // of the rest, four seconds bring the angle far below half a degree.
    for (int i = 0; i < 240; ++i) e.frame(1.0 / 60);
    EXPECT_LT(math::angle(holder.transform().rotation(), view.transform().rotation()), 0.5);
}

// A plain class to set fields of by name.
class FieldProbe : public Behaviour {
  public:
    bool flag = true;
    float amount = 0;
    Ref<GameObject> other;
    static void declare(ClassDecl<FieldProbe>& d) {
        d.field("flag", &FieldProbe::flag);
        d.field("amount", &FieldProbe::amount);
        d.field("other", &FieldProbe::other, MayBeEmpty);
    }
};
// Registration makes the class known by its name, which is how setFieldOf is asked for it below.
MORGLA_REGISTER(FieldProbe)

TEST(FieldAccess, SetsPlainFieldsOfAnotherBehaviourByName) {
    Engine e;
    GameObject& o = e.scene().create("O");
    auto& p = o.addComponent<FieldProbe>();
    EXPECT_TRUE(setFieldOf(o, "FieldProbe", "flag", false));
    EXPECT_FALSE(p.flag);
    EXPECT_TRUE(setFieldOf(o, "FieldProbe", "amount", 2.5));
    EXPECT_EQ(p.amount, 2.5f);
    // An unknown field or class is an ordinary answer, reported as false. A value that does not
    // suit an existing field is an error and throws.
    EXPECT_FALSE(setFieldOf(o, "FieldProbe", "noSuchField", true));
    EXPECT_FALSE(setFieldOf(o, "NoSuchClass", "flag", true));
    EXPECT_THROW(setFieldOf(o, "FieldProbe", "flag", "yes"), std::invalid_argument);
    // A reference cannot be set this way, not even with the name of an existing object.
    EXPECT_THROW(setFieldOf(o, "FieldProbe", "other", "O"), std::invalid_argument);
}

}  // namespace
