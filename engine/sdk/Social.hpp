// Social: the process-wide social back end, what game code calls.
// A LocalSocialService until the platform sets another with Social::SetService.
#pragma once
#include <memory>

#include "engine/sdk/SocialService.hpp"

namespace Skyvane::Engine {

class Social {
public:
    static SocialService& Service();
    // Replaces the back end; nullptr goes back to a fresh LocalSocialService.
    static void SetService(std::unique_ptr<SocialService> service);
};

}  // namespace Skyvane::Engine
