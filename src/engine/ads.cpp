#include "engine/ads.h"

namespace morgla {

namespace {
// The only provider this build ships: it never has an advertisement to show.
class NoAds : public AdProvider {
  public:
    void load() override {}
    bool isReady() const override { return false; }
    void show() override {}
};

std::unique_ptr<AdProvider>& current() {
    static std::unique_ptr<AdProvider> p = std::make_unique<NoAds>();
    return p;
}
}  // namespace

namespace Ads {
AdProvider& provider() {
    return *current();
}
void setProvider(std::unique_ptr<AdProvider> p) {
    current() = p ? std::move(p) : std::make_unique<NoAds>();
}
}  // namespace Ads

}  // namespace morgla
