// The hand in the real house: every kind of item of every placement set can be seen from a place
// where the player can stand and taken with the hand button (the carried one dropping as its
// template with a push), the weapons load there, and the hand's labels and hints have words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/audio/soundEffects.h"
#include "game/items/InventoryController.h"
#include "game/items/PickUp.h"
#include "game/items/checkShotgun.h"
#include "game/items/shootGun.h"

using namespace morgla;

namespace {

constexpr const char* kEye = "Player/CameraShakeAnim/PlayerCam/Main Camera";
constexpr float kBodyRadius = 0.45f;
// The body's height, its centre above the floor and the eye above the centre, as the crouch
// button sets them.
struct Posture {
    float height, centre, eye;
};
constexpr Posture kStanding{2.4f, 1.2f, 1.356f}, kCrouched{1.3f, 0.65f, 0.506f};
const std::set<std::string> kFloorTags = {"golv", "matta", "concrete", "grus", "golvVind", "balkong"};

// Every kind of item the sets place: its pick-up tag, the hand model it shows (the inventory's
// field name; empty: it loads a weapon instead) and the name label shown while it is in sight.
struct Kind {
    const char* tag;
    const char* model;
    const char* label;
};
const std::vector<Kind> kKinds = {
    {"avbitare", "avbitare", "AvbitarTongText"},
    {"doorLock", "doorlock", "DoorLockText"},
    {"crowbar", "crowbar", "CrowbarText"},
    {"safekey", "safekey", "SafeKeyText"},
    {"padlockkey", "padlockkey", "PadlockKeyText"},
    {"handle", "handle", "handleText"},
    {"sparkplug", "sparkPlug", "sparkPlugText"},
    {"boatkey", "boatKey", "boatKeyText"},
    {"gascan", "gasCan", "gasCanText"},
    {"doorburwheel", "burWheel", "burWheelText"},
    {"boatratt", "boatRatt", "boatRattText"},
    {"weaponkey", "weaponKey", "weaponKeyText"},
    {"securitykey", "securityKey", "securityKeyText"},
    {"wrench", "wrench", "wrenchText"},
    {"specialkey", "specialKey", "specialKeyText"},
    {"vas", "vas", ""},
    // The weapons come last, each followed by its loads, so that the loads find their weapon.
    {"shotgun", "shotGun", "shotGunText"},
    {"ammo", "", "ammoText"},
    {"tasergun", "taserGun", "taserGunText"},
    {"taserarrow", "", "taserGunAmmoText"},
};

const Kind* kindOf(const std::string& tag) {
    for (const Kind& k : kKinds)
        if (tag == k.tag) return &k;
    return nullptr;
}

const InventoryController::Item& row(const std::string& model) {
    for (const InventoryController::Item& i : InventoryController::items())
        if (model == i.name) return i;
    throw std::runtime_error("no item row " + model);
}

// The house loaded and set up for the hand alone: the day start is kept from running (it would
// pick a set of its own and hold the player in bed), and nothing but the hand's own behaviours
// moves the player or his view (the test places him and aims the eye itself).
class HouseHand {
  public:
    HouseHand() {
        engine.installSystems();
        engine.loadScene("Scene");
        Scene& s = engine.scene();
        if (GameObject* day = s.byPath("DayCounter"))
            if (Component* c = day->getComponent("startNewDay")) c->setEnabled(false);
        player = s.byPath("Player");
        eye = s.byPath(kEye);
        gc = s.byPath("GameController");
        if (!player || !eye || !gc)
            throw std::runtime_error("the house lacks the player, his eye or GameController");
        for (GameObject* o : s.ordered())
            if (o == player || o->transform().isChildOf(&player->transform()))
                for (const auto& c : o->components())
                    if (auto* b = dynamic_cast<Behaviour*>(c.get());
                        b && !dynamic_cast<PickUp*>(b) && !dynamic_cast<soundEffects*>(b))
                        b->setEnabled(
                            false);  // the shared sound bank stays: the shotgun's pick-up plays on it
        player->setActive(true);
        inv = gc->getComponent<InventoryController>();
        gun = gc->getComponent<checkShotgun>();
        pick = s.byPath(std::string(kEye) + "/HandHolder")->getComponent<PickUp>();
        if (!inv || !gun || !pick) throw std::runtime_error("the hand's behaviours are not wired");
        frames(2);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    GameObject* named(const std::string& name) {
        for (GameObject* o : engine.scene().ordered())
            if (o->name() == name && !o->pendingDestroy()) return o;
        return nullptr;
    }
    bool shown(const std::string& name) {
        GameObject* o = named(name);
        return o && o->activeInHierarchy();
    }

    // The items of placement set n, its parts switched on.
    std::vector<GameObject*> activateSet(int n) {
        std::vector<GameObject*> items;
        std::string prefix = "OP" + std::to_string(n);
        for (GameObject* o : engine.scene().ordered()) {
            const std::string& name = o->name();
            if (name != prefix && name.rfind(prefix + "_", 0) != 0) continue;
            o->setActive(true);
            for (GameObject* c : o->children())
                if (c->getComponent<Rigidbody>()) items.push_back(c);
        }
        return items;
    }

    // Stands the player, upright or crouched, where his eye sees `item` (nothing else first along
    // the look-ray), on floor he could stand on, and aims the eye at it. What holds the item back
    // is first done as the player will do it: things in the way that open (drawers, cabinet and
    // locker doors, the safe, the grate, lids) are opened, the chained box is cut down, the well's
    // bucket is wound up. Returns what is in the way when no place sees it.
    std::string standBefore(GameObject& item) {
        for (Transform* t = &item.transform(); t; t = t->parent()) {
            const std::string& name = t->gameObject().name();
            if (name == "BoxLockVind") cutDown(t->gameObject());
            if (name == "Bucket") windUp(t->gameObject());
        }
        std::map<GameObject*, int> obstacles;
        for (int round = 0; round < 4; ++round) {
            obstacles.clear();
            Vec3 target = item.transform().position();
            for (Posture p : {kStanding, kCrouched})
                for (float dist : {1.0f, 1.4f, 2.0f, 2.6f, 3.2f})
                    for (int a = 0; a < 360; a += 30)
                        for (float start : {0.4f, 2.2f}) {
                            Vec3 at = target + Vec3{dist * std::sin(glm::radians(float(a))), 0,
                                                    dist * std::cos(glm::radians(float(a)))};
                            float floorY;
                            if (!standingFloor(at, target.y + start, p, floorY)) continue;
                            Vec3 eyeAt{at.x, floorY + p.centre + p.eye, at.z};
                            Vec3 dir = target - eyeAt;
                            Physics::RaycastHit hit;
                            if (!Physics::raycast(eyeAt, dir, hit, PickUp::kReach, 256)) continue;
                            if (hit.object == &item) {
                                player->getComponent<CharacterBody>()->setHeight(p.height);
                                player->transform().setPosition({at.x, floorY + p.centre, at.z});
                                player->transform().setRotation(
                                    math::euler(0, glm::degrees(std::atan2(dir.x, dir.z)), 0));
                                eye->transform().setPosition(eyeAt);
                                eye->transform().setRotation(math::lookRotation(dir));
                                return "";
                            }
                            ++obstacles[hit.object];
                        }
            bool opened = false;
            for (auto& [o, _] : obstacles) opened |= open(*o);
            if (!opened) break;
            frames(150);  // the clips run
        }
        if (obstacles.empty()) return "no place to stand within reach";
        std::vector<std::pair<int, std::string>> worst;
        for (auto& [o, n] : obstacles) worst.push_back({-n, o->path()});
        std::sort(worst.begin(), worst.end());
        std::string out = "in the way:";
        for (size_t i = 0; i < worst.size() && i < 3; ++i)
            out += " " + worst[i].second + " (" + std::to_string(-worst[i].first) + ")";
        return out;
    }

    // Cutting both chains lets the box fall to the floor.
    void cutDown(GameObject& box) {
        Rigidbody* body = box.getComponent<Rigidbody>();
        if (!body || !body->isKinematic()) return;
        for (GameObject* o : engine.scene().ordered())
            if (o->tag() == "chain" && o->activeInHierarchy())
                if (auto* c = o->getComponent<BoxCollider>()) c->setEnabled(false);
        body->setKinematic(false);
        frames(120);
    }

    // The winch winds the rope up until its end meets the stop at the top of the well.
    void windUp(GameObject& bucket) {
        GameObject* rope = bucket.transform().parent() ? &bucket.transform().parent()->gameObject() : nullptr;
        GameObject* end = named("RopeEnd");
        GameObject* stop = named("StopRopeTrigger");
        if (!rope || !end || !stop) throw std::runtime_error("the well lacks its rope, rope end or stop");
        float rise = stop->transform().position().y - end->transform().position().y;
        if (rise <= 0) return;
        rope->transform().setPosition(rope->transform().position() + Vec3{0, rise, 0});
        frames(2);
    }

    // Plays the opening clip of the thing `o` belongs to, if it has one and it is not open yet.
    bool open(GameObject& o) {
        for (Transform* t = &o.transform(); t; t = t->parent()) {
            Animation* anim = t->gameObject().getComponent<Animation>();
            if (!anim) continue;
            for (const std::string& clip : anim->clipNames()) {
                std::string low = clip;
                for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (low.find("open") == std::string::npos || opened_.count(anim)) continue;
                opened_.insert(anim);
                anim->play(clip);
                return true;
            }
        }
        return false;
    }

    // Floor under `at` that the player's body can stand on in posture `p`: a floor-tagged surface
    // found looking down from `fromY`, with room for the body (no wall within its radius from the
    // knee to the eye, nothing over the head, nothing between the eye and the floor).
    bool standingFloor(Vec3 at, float fromY, const Posture& p, float& floorY) {
        Physics::RaycastHit down;
        if (!Physics::raycast({at.x, fromY, at.z}, {0, -1, 0}, down, 6.0f, 256)) return false;
        if (!kFloorTags.count(down.object->tag())) return false;
        floorY = down.point.y;
        float eyeY = floorY + p.centre + p.eye;
        Physics::RaycastHit ground;
        if (!Physics::linecast({at.x, eyeY, at.z}, {at.x, floorY - 0.05f, at.z}, ground, 256) ||
            std::abs(ground.point.y - floorY) > 0.05f)
            return false;
        if (Physics::linecast({at.x, floorY + 0.3f, at.z}, {at.x, floorY + p.height + 0.05f, at.z}, 256))
            return false;
        for (float h : {0.4f, p.centre, eyeY - floorY})
            for (Vec3 d : {Vec3{1, 0, 0}, Vec3{0, 0, 1}}) {
                Vec3 c{at.x, floorY + h, at.z};
                if (Physics::linecast(c - d * kBodyRadius, c + d * kBodyRadius, 256) ||
                    Physics::linecast(c + d * kBodyRadius, c - d * kBodyRadius, 256))
                    return false;
            }
        return true;
    }

    // The hand button, as the player presses it.
    bool pressHand() {
        Control* c = engine.controls().find("HandButton");
        if (!c || !shown("HandButton")) return false;
        c->click();
        frames(2);
        return true;
    }

    // Looks at `item` from where the player can stand and presses the hand button.
    void take(GameObject& item) {
        std::string problem = standBefore(item);
        ASSERT_EQ(problem, "") << item.path() << " cannot be seen";
        frames(2);
        ASSERT_TRUE(pressHand()) << item.path() << ": the hand button is not shown";
    }
    // The first item of a kind among `items` that is still in the house.
    GameObject& ofSet(const std::vector<Ref<GameObject>>& items, const std::string& tag) {
        for (const Ref<GameObject>& o : items)
            if (o && o->tag() == tag) return *o;
        throw std::runtime_error("the set has no " + tag + " left");
    }

    Engine engine;
    GameObject *player = nullptr, *eye = nullptr, *gc = nullptr;
    InventoryController* inv = nullptr;
    checkShotgun* gun = nullptr;
    PickUp* pick = nullptr;

  private:
    std::set<Animation*> opened_;
};

}  // namespace

// Every kind in every set: seen, named, taken (or loaded into its weapon), and the item carried
// before falls at the drop point as a copy of its template, pushed along the drop point's axis.
TEST(HouseItems, EveryKindOfEverySetCanBeTakenWithTheHandButton) {
    for (int set = 1; set <= 5; ++set) {
        SCOPED_TRACE("set " + std::to_string(set));
        HouseHand h;
        std::vector<GameObject*> items = h.activateSet(set);
        std::stable_sort(items.begin(), items.end(), [](GameObject* a, GameObject* b) {
            return kindOf(a->tag()) - kKinds.data() < kindOf(b->tag()) - kKinds.data();
        });
        ASSERT_EQ(items.size(), 21u) << "every kind once, shells twice";
        h.frames(2);
        const Kind* carried = nullptr;
        int shells = 0;
        for (GameObject* item : items) {
            const Kind* kind = kindOf(item->tag());
            ASSERT_NE(kind, nullptr) << item->path() << " has no pick-up tag";
            SCOPED_TRACE(item->path());
            Ref<GameObject> it = item;
            std::string problem = h.standBefore(*item);
            if (!problem.empty()) {
                ADD_FAILURE() << "cannot be seen: " << problem;
                continue;
            }
            h.frames(2);
            EXPECT_TRUE(h.shown("HandButton"));
            EXPECT_TRUE(h.shown("MittenRing"));
            if (*kind->label) {
                EXPECT_TRUE(h.shown(kind->label)) << kind->label;
            }
            Vec3 dropAt = h.named("DropPoint")->transform().position();
            Vec3 dropAxis = h.named("DropPoint")->transform().forward();
            ASSERT_TRUE(h.pressHand()) << "the hand button is not shown";
            EXPECT_FALSE(it) << "the item stays in the house";

            if (!*kind->model) {  // a load: the weapon stays in the hand
                if (std::string(kind->tag) == "ammo") {
                    EXPECT_EQ(h.gun->HowMuchAmmo, ++shells);
                    EXPECT_TRUE(h.shown("ShootButton"));
                } else {
                    EXPECT_TRUE(h.pick->havetaserGunArrow);
                    EXPECT_TRUE(h.pick->taserGunArrow->activeInHierarchy());
                    EXPECT_TRUE(h.shown("ShootTaserButton"));
                }
                EXPECT_TRUE(h.inv->*row(carried->model).flag);
                continue;
            }
            const InventoryController::Item& now = row(kind->model);
            EXPECT_TRUE(h.inv->*now.flag);
            EXPECT_TRUE((h.inv->*now.model)->activeInHierarchy()) << "the hand model is not shown";
            EXPECT_TRUE(h.shown("DropButton"));
            if (carried) {
                const InventoryController::Item& before = row(carried->model);
                EXPECT_FALSE(h.inv->*before.flag);
                EXPECT_FALSE((h.inv->*before.model)->activeInHierarchy());
                GameObject* copy = h.inv->dropObject.get();
                ASSERT_NE(copy, nullptr) << carried->tag << " was not dropped";
                EXPECT_EQ(copy->name(), (h.inv->*before.drop).name + "(Clone)");
                EXPECT_EQ(copy->tag(), carried->tag) << "the dropped copy can be taken again";
                EXPECT_LT(glm::distance(copy->transform().position(), dropAt), 0.8f);
                ASSERT_NE(h.inv->objectRB.get(), nullptr);
                // Pushed away from the player (falling alone moves it straight down; what it meets at
                // once, a table or a wall, may slow it).
                Vec3 v = h.inv->objectRB->velocity(), flat = glm::normalize(Vec3{dropAxis.x, 0, dropAxis.z});
                EXPECT_GT(glm::dot(Vec3{v.x, 0, v.z}, flat), 0.02f) << "not pushed";
                destroy(copy);  // out of the way of the next look
            }
            carried = kind;
        }
        EXPECT_EQ(shells, 2);
    }
}

// The shotgun holds two shells: a third (one of the weapon locker's extra shells) stays where it
// lies and the loaded hint shows for 3 s; the taser holds one dart.
TEST(HouseItems, TheWeaponsLoadFromTheHouseUpToWhatTheyHold) {
    HouseHand h;
    std::vector<Ref<GameObject>> items;
    for (GameObject* o : h.activateSet(1)) items.emplace_back(o);
    h.frames(2);
    h.take(h.ofSet(items, "shotgun"));
    EXPECT_TRUE(h.inv->haveshotGun);
    EXPECT_TRUE(h.pick->oldShotgunAnim->isPlaying("OpenEmpty"));
    EXPECT_FALSE(h.shown("ShootButton")) << "an empty gun has no fire button";
    for (int shell = 1; shell <= 2; ++shell) {
        h.take(h.ofSet(items, "ammo"));  // the first one left
        EXPECT_EQ(h.gun->HowMuchAmmo, shell);
        EXPECT_TRUE(h.pick->oldShotgunAnim->isPlaying("Load"));
    }
    EXPECT_TRUE(h.gun->Loaded);
    EXPECT_TRUE(h.shown("ShootButton"));
    EXPECT_TRUE(h.named("ShootRay")->getComponent<shootGun>()->readyToShoot);
    EXPECT_EQ(h.named("AmmoPicture")->getComponent<UiImage>()->sprite.name, "ammoTwo");

    GameObject* third = h.named("ExtraAmmo1");
    ASSERT_NE(third, nullptr);
    third->setActive(true);
    Ref<GameObject> kept = third;
    h.take(*third);
    EXPECT_TRUE(kept) << "the third shell stays";
    EXPECT_EQ(h.gun->HowMuchAmmo, 2);
    EXPECT_TRUE(h.shown("shotgunLoadedText"));
    EXPECT_TRUE(h.inv->haveshotGun);
    h.frames(3 * 60 + 10);
    EXPECT_FALSE(h.shown("shotgunLoadedText")) << "the hint goes after 3 s";

    h.take(h.ofSet(items, "tasergun"));
    EXPECT_FALSE(h.pick->taserGunArrow->activeInHierarchy());
    h.take(h.ofSet(items, "taserarrow"));
    EXPECT_TRUE(h.pick->havetaserGunArrow);
    EXPECT_TRUE(h.pick->taserGunArrow->activeInHierarchy());
    EXPECT_TRUE(h.shown("ShootTaserButton"));
    // A second dart: the chained box's, which falls out when its chains are cut.
    GameObject* nos = h.named("NOS");
    ASSERT_NE(nos, nullptr);
    nos->setActive(true);
    GameObject* dart = nullptr;
    for (GameObject* c : nos->children())
        if (c->tag() == "taserarrow") dart = c;
    ASSERT_NE(dart, nullptr);
    Ref<GameObject> second = dart;
    h.take(*dart);
    EXPECT_TRUE(second) << "the taser holds one dart";
    EXPECT_TRUE(h.shown("TaserGunLoadedText"));
}

// Every name label and hint the hand's two classes show or hide is a text of the HUD with words a
// player can read, hidden at the start, and where the two classes name the same text (whatever
// the case of the field's name) they hold the same object.
TEST(HouseItems, EveryLabelAndHintOfTheHandIsAHiddenTextWithWords) {
    HouseHand h;
    std::map<std::string, GameObject*> byName;  // lower-case field name -> object
    for (Component* c : std::initializer_list<Component*>{h.inv, h.pick}) {
        for (const FieldInfo& f : c->classInfo().fields) {
            if (f.type != "object" || f.name.find("Text") == std::string::npos) continue;
            SCOPED_TRACE(c->className() + "." + f.name);
            json path = f.write(*c);
            if (path.is_null()) {
                // Only the hints of the uses on locks and machines may wait for their own step.
                EXPECT_TRUE(dynamic_cast<PickUp*>(c) && f.name.rfind("Need", 0) == 0) << "not wired";
                continue;
            }
            GameObject* o = h.engine.scene().byPath(path.get<std::string>());
            ASSERT_NE(o, nullptr) << path;
            GameObject* group = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr;
            ASSERT_NE(group, nullptr);
            EXPECT_TRUE(group->name() == "Labels" || group->name() == "Hints") << path;
            EXPECT_FALSE(o->activeSelf()) << path << " shows at the start";
            Text* t = o->getComponent<Text>();
            ASSERT_NE(t, nullptr) << path;
            int letters = 0;
            for (char ch : t->text) letters += std::isalpha(static_cast<unsigned char>(ch)) != 0;
            EXPECT_GE(letters, 4) << path << ": \"" << t->text << "\"";
            EXPECT_GE(t->fontSize, 20) << path;
            std::string low = f.name;
            for (char& ch : low) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            auto [it, fresh] = byName.emplace(low, o);
            if (!fresh) {
                EXPECT_EQ(it->second, o) << "the two classes hold different objects";
            }
        }
    }
    EXPECT_GE(byName.size(), 40u) << "the labels and hints of both classes";
}

// Pressed against a wall or a closed door, the player drops each kind of item he can carry: the
// copy lands on his side, on the floor of his room, never in the next room.
TEST(HouseItems, ADropAgainstAWallOrAClosedDoorStaysOnThePlayersSide) {
    HouseHand h;
    constexpr float kFloor = 3.5f;  // the upper floor
    GameObject* door = h.engine.scene().byPath("House/Upper/PlayerBedroom/BedroomDoor/Door");
    ASSERT_NE(door, nullptr);
    door->transform().setLocalRotation(Quat{1, 0, 0, 0});  // shut in its frame
    door->setTag("innerdoorClosed");
    struct Spot {
        const char* what;
        float z, face;  // the wall or the shut leaf: its face towards the bedroom, at x = face
    } spots[] = {{"the wall to the upper hall", 1.2f, 6.9f}, {"the shut bedroom door", 3.0f, 6.97f}};
    for (const Spot& s : spots) {
        for (const InventoryController::Item& item : InventoryController::items()) {
            SCOPED_TRACE(std::string(s.what) + ", " + item.name);
            const Vec3 body{s.face - kBodyRadius - 0.01f, kFloor + kStanding.centre, s.z};
            h.player->transform().setPosition(body);
            h.eye->transform().setPosition(body + Vec3{0, kStanding.eye, 0});
            h.eye->transform().setRotation(math::lookRotation(Vec3{1, -0.1f, 0}));
            h.frames(1);
            h.inv->*item.flag = true;
            (h.inv->*item.model)->setActive(true);
            h.inv->CheckInventory();
            GameObject* copy = h.inv->dropObject.get();
            ASSERT_NE(copy, nullptr);
            h.frames(120);
            const Vec3 at = copy->transform().position();
            EXPECT_LT(at.x, s.face) << "beyond it, at " << at.x;
            EXPECT_GT(at.y, kFloor - 0.05f) << "under the floor";
            EXPECT_LT(at.y, kFloor + 1.5f) << "not fallen";
            destroy(copy);
            h.frames(1);
        }
    }
}

// Nothing opened, every item that lies in a holder (a drawer, the piano under its lid, the clock
// behind its hatch, the chained box, a cabinet, a wardrobe, the safe: something that opens is the
// first thing met on some way out from the item) is out of sight of the hand's ray from every
// place the player can stand around it, aimed at its middle or a little beside it.
TEST(HouseItems, NothingInAShutHolderIsInSightBeforeItOpens) {
    const std::vector<Vec3> ways = [] {
        std::vector<Vec3> out;
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y)
                for (int z = -1; z <= 1; ++z)
                    if (x || y || z) out.push_back(glm::normalize(Vec3{float(x), float(y), float(z)}));
        return out;
    }();
    // What opens: an object, one of its parents or one of its children (the chained box's lid) with
    // an opening clip, other than a room door.
    auto opens = [](GameObject* o) {
        std::vector<Transform*> around;
        for (GameObject* c : o->children()) around.push_back(&c->transform());
        for (Transform* t = &o->transform(); t; t = t->parent()) around.push_back(t);
        for (Transform* t : around) {
            if (t->gameObject().tag().rfind("innerdoor", 0) == 0) return false;
            if (Animation* anim = t->gameObject().getComponent<Animation>())
                for (const std::string& clip : anim->clipNames()) {
                    std::string low = clip;
                    for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    if (low.find("open") != std::string::npos) return true;
                }
        }
        return false;
    };
    const Vec3 beside[] = {{0, 0, 0},     {0.04f, 0, 0}, {-0.04f, 0, 0},
                           {0, 0.03f, 0}, {0, 0, 0.04f}, {0, 0, -0.04f}};
    std::set<std::string> holders;
    for (int set = 1; set <= 5; ++set) {
        SCOPED_TRACE("set " + std::to_string(set));
        HouseHand h;
        std::vector<GameObject*> items = h.activateSet(set);
        h.frames(2);
        for (GameObject* item : items) {
            const Vec3 middle = item->transform().position();
            GameObject* holder = nullptr;
            for (Vec3 w : ways) {
                Physics::RaycastHit hit;
                if (!holder && Physics::raycast(middle + Vec3{0, 0.02f, 0}, w, hit, 0.6f, 256) &&
                    opens(hit.object))
                    holder = hit.object;
            }
            if (!holder) continue;
            holders.insert(holder->path());
            SCOPED_TRACE(item->path() + " in " + holder->path());
            int looks = 0;
            std::string seenFrom;
            for (Posture p : {kStanding, kCrouched})
                for (float dist : {0.8f, 1.2f, 1.6f, 2.2f, 2.8f, 3.4f})
                    for (int a = 0; a < 360; a += 15)
                        for (float start : {0.4f, 2.2f}) {
                            Vec3 at = middle + Vec3{dist * std::sin(glm::radians(float(a))), 0,
                                                    dist * std::cos(glm::radians(float(a)))};
                            float floorY;
                            if (!h.standingFloor(at, middle.y + start, p, floorY)) continue;
                            Vec3 eye{at.x, floorY + p.centre + p.eye, at.z};
                            for (Vec3 b : beside) {
                                Physics::RaycastHit hit;
                                ++looks;
                                if (seenFrom.empty() &&
                                    Physics::raycast(eye, middle + b - eye, hit, PickUp::kReach, 256) &&
                                    hit.object == item)
                                    seenFrom = std::to_string(eye.x) + ", " + std::to_string(eye.y) + ", " +
                                               std::to_string(eye.z);
                            }
                        }
            EXPECT_EQ(seenFrom, "") << "in sight";
            EXPECT_GT(looks, 0) << "no place to stand around it";
        }
    }
    for (const char* h : {"PianoLucka", "KlockLucka", "BoxLockVind", "Drawer"}) {
        bool found = false;
        for (const std::string& p : holders) found |= p.find(h) != std::string::npos;
        EXPECT_TRUE(found) << "no item was found in a " << h;
    }
}
