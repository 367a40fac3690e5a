// WorldPalette: how a world looks: its sky, fog and sun, the shape and colours of its ground, the colours of its
// obstacles and scenery. WorldPalette::For(world) (0 the meadows, 1 the canyon).
#pragma once
#include <glm/vec4.hpp>

namespace Skyvane::LevelTool {

struct WorldPalette {
    // sky and fog
    glm::vec4 skyTop, skyHorizon, skyGround, fog, ambientSky, ambientGround;
    float fogStart, fogEnd;
    // sun: colour, intensity, pitch below the horizon and heading (degrees)
    glm::vec4 sun;
    float sunIntensity, sunPitch, sunYaw;
    // ground
    glm::vec4 low, high, steep;
    float groundBase, amplitude, featureSize, pathLow, pathHigh;
    // obstacles (dark and solid) and scenery
    glm::vec4 obstacle, obstacleAlt;
    glm::vec4 leaf, leafAlt, trunk, stone, wallA, wallB, wallC, shrub;

    // The meadows for world 0, the canyon for any other.
    static const WorldPalette& For(int world);
};

}  // namespace Skyvane::LevelTool
