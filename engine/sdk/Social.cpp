/*
 * Owns the current social service, created on first use; a null replacement becomes a
 * LocalSocialService, so Service can dereference without a check.
 */
#include "engine/sdk/Social.hpp"

#include "engine/sdk/LocalSocialService.hpp"

namespace Skyvane::Engine {
namespace {
std::unique_ptr<SocialService>& current() {
    static std::unique_ptr<SocialService> service = std::make_unique<LocalSocialService>();
    return service;
}
}  // namespace

// Valid until the next SetService, which destroys the old service.
SocialService& Social::Service() { return *current(); }

void Social::SetService(std::unique_ptr<SocialService> service) {
    current() = service ? std::move(service) : std::make_unique<LocalSocialService>();
}

}  // namespace Skyvane::Engine
