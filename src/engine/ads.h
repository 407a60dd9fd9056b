// Interstitial advertisements. The game asks for one at some day starts and on the way back to
// the menu; the build ships a provider that never has one ready, so those hooks do nothing.
#pragma once

#include <functional>
#include <memory>

namespace morgla {

class AdProvider {
  public:
    virtual ~AdProvider() = default;
    virtual void load() = 0;
    virtual bool isReady() const = 0;
    // Shows the loaded advertisement; `closed` is called when the player closes it.
    virtual void show() = 0;
    std::function<void()> closed;
};

namespace Ads {
AdProvider& provider();
// Replaces the provider (tests install their own).
void setProvider(std::unique_ptr<AdProvider> p);
}  // namespace Ads

}  // namespace morgla
