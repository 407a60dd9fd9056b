// The falling noise makers: objects that are heard when they land. Each member is a class with its
// field list and a `NoiseKind` row saying which floors it fires on, whom it serves, how it tells
// them, whether it plays its sound, and what it does afterwards. The mechanism runs the common
// routine: the floor check, the alert, the sound, the marker of each enemy served, then the row's
// after-effects. The fields a member declares say which optional parts it has (`ObjectLjud`,
// `touchGround`, `haveMakedSound`, `notMore`, Krumlo's marker and places, `objectResetPos` for a
// "resetfloor" that puts the fallen object back); an `ObjectLjud` that is a list plays one of its
// clips, chosen at random.
#pragma once

#include <string>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "game/enemies/noiseMaker.h"

namespace morgla {

struct NoiseKind {
    enum class Serves {
        Morgla,      // Morgla alone, her marker at the member's own place
        Krumlo,      // Krumlo alone, his marker (from `spawnObject`) at the member's own place
        BothInPlay,  // each enemy in play; both markers always, at `MorglaSP` and `KrumloSP`
    };
    const char* tag = "golv";        // the floor it fires on
    const char* otherTag = nullptr;  // a second floor it fires on
    Serves serves = Serves::Morgla;
    noise::Alert alert = noise::Alert::Full;
    bool windSound = false;         // a "golvVind" floor only plays the sound
    bool ownTriggerOff = false;     // its own trigger is switched off at the noise
    bool ownBodyKinematic = false;  // the body it belongs to is held still at the noise
    float restAfter = 0;            // `ParentObject` laid to rest this long after the noise
    bool restAllColliders = false;  // ... with every one of its colliders off
    float passThroughAfter = 0;     // `haveMakedSound` this long after; then the player passes
    float destroyParentAfter = 0;   // `ParentObject` destroyed this long after the noise
    float destroySelfAfter = 0;     // the member's own object destroyed this long after the noise
};

template <class D>
class NoiseMaker : public Behaviour {
  public:
    void awake() override {
        D& d = self();
        if constexpr (requires { d.Morgla; })
            if (!d.Morgla) d.Morgla.reset(find("MorglaParent"));
        if constexpr (requires { d.Krumlo; })
            if (!d.Krumlo) d.Krumlo.reset(find("KrumloParent"));
        if constexpr (requires { d.objectResetPos; })
            if (!d.objectResetPos) d.objectResetPos.reset(find("ObjectResetPoint"));
    }

    void onTriggerEnter(Collider& other) override {
        D& d = self();
        const GameObject& hit = other.gameObject();
        if constexpr (requires { d.haveMakedSound; }) {
            if (hit.compareTag("Player")) {
                if (d.haveMakedSound) letThrough(other);
                return;
            }
        }
        if constexpr (requires { d.objectResetPos; }) {
            // Fallen out of the house: back at the reset point, unheard.
            if (hit.compareTag("resetfloor")) {
                if (d.ParentObject && d.objectResetPos)
                    d.ParentObject->transform().setPosition(d.objectResetPos->transform().position());
                return;
            }
        }
        if (D::kind.windSound && hit.compareTag("golvVind")) {
            playSound();
            return;
        }
        if (!firesOn(hit)) return;
        if constexpr (requires { d.touchGround; }) {
            if (d.touchGround) return;
            d.touchGround = true;
        }
        serve();
        playSound();
        startRoutine(afterNoise());
    }

  private:
    D& self() { return static_cast<D&>(*this); }

    static bool firesOn(const GameObject& hit) {
        if (hit.compareTag(D::kind.tag)) return true;
        if constexpr (D::kind.otherTag != nullptr)
            return hit.compareTag(D::kind.otherTag);
        else
            return false;
    }

    void serve() {
        D& d = self();
        const Transform& at = transform();
        using S = NoiseKind::Serves;
        if constexpr (D::kind.serves == S::Morgla) {
            noise::alert(d.Morgla.get(), D::kind.alert);
            startRoutine(
                noise::placeMarker(d.spawnObject, noise::kMorglaMarker, at.position(), at.rotation()));
        } else if constexpr (D::kind.serves == S::Krumlo) {
            noise::alert(d.Krumlo.get(), D::kind.alert);
            startRoutine(
                noise::placeMarker(d.spawnObject, noise::kKrumloMarker, at.position(), at.rotation()));
        } else {
            if (noise::morglaInPlay()) noise::alert(d.Morgla.get(), D::kind.alert);
            if (noise::krumloInPlay()) noise::alert(d.Krumlo.get(), D::kind.alert);
            startRoutine(marker(d.spawnObject, noise::kMorglaMarker, d.MorglaSP.get()));
            startRoutine(marker(d.spawnObjectKrumlo, noise::kKrumloMarker, d.KrumloSP.get()));
        }
    }

    // A marker at a place of its own (the member's when the place is missing).
    Routine marker(const TemplateRef& tpl, const char* name, GameObject* place) {
        const Transform& at = place ? place->transform() : transform();
        return noise::placeMarker(tpl, name, at.position(), at.rotation());
    }

    void playSound() {
        D& d = self();
        if constexpr (requires { d.ObjectLjud.size(); }) {
            if (!d.ObjectLjud.empty())
                noise::playOnce(gameObject(),
                                d.ObjectLjud[Random::range(0, static_cast<int>(d.ObjectLjud.size()))]);
        } else if constexpr (requires { d.ObjectLjud; }) {
            noise::playOnce(gameObject(), d.ObjectLjud);
        }
    }

    // The fallen object's collider stops meeting the player's body.
    void letThrough(Collider& player) {
        if (!self().ParentObject) return;
        if (auto* c = self().ParentObject->template getComponent<Collider>())
            Physics::ignoreCollision(*c, player, true);
    }

    Routine afterNoise() {
        constexpr NoiseKind k = D::kind;
        D& d = self();
        if (k.ownTriggerOff)
            if (auto* own = getComponent<Collider>()) own->setEnabled(false);
        if (k.ownBodyKinematic) {
            Rigidbody* body = getComponent<Rigidbody>();
            if (!body) body = gameObject().template getComponentInParent<Rigidbody>();
            if (body) body->setKinematic(true);
        }
        // The timed steps, in the order of their times after the noise.
        float waited = 0;
        auto until = [&](float t) {
            const float rest = t - waited;
            waited = t;
            return Wait(rest > 0 ? rest : 0);
        };
        if constexpr (requires { d.haveMakedSound; }) {
            co_await until(k.passThroughAfter);
            d.haveMakedSound = true;
        }
        if constexpr (requires { d.ParentObject; }) {
            if (k.restAfter > 0) {
                co_await until(k.restAfter);
                bool rename = true;
                if constexpr (requires { d.notMore; }) {
                    rename = !d.notMore;
                    d.notMore = true;
                }
                noise::laidToRest(d.ParentObject.get(), k.restAllColliders, rename);
            }
            if (k.destroyParentAfter > 0) {
                co_await until(k.destroyParentAfter);
                if (d.ParentObject) destroy(d.ParentObject.get());
            }
        }
        if (k.destroySelfAfter > 0) {
            co_await until(k.destroySelfAfter);
            destroy(&gameObject());
        }
    }
};

}  // namespace morgla
